// The part of Google Benchmark's interface that fee_bench uses (State, DoNotOptimize, ClobberMemory,
// BENCHMARK), for the Windows build, which has no Google Benchmark: fee_bench's source stays one file.
// It times and prints; it offers nothing else (no arguments, counters, fixtures or JSON).
#pragma once

#include <cstdint>

namespace benchmark {

class State {
public:
    explicit State(std::int64_t iterations) : m_iterations(iterations) {}

    struct [[maybe_unused]] Value {};  // so that for (auto _ : state) is not an unused variable
    class Iterator {
    public:
        explicit Iterator(std::int64_t left) : m_left(left) {}
        Value operator*() const { return {}; }
        Iterator& operator++() {
            --m_left;
            return *this;
        }
        bool operator!=(const Iterator&) const { return m_left != 0; }

    private:
        std::int64_t m_left;
    };
    Iterator begin() { return Iterator(m_iterations); }
    Iterator end() { return Iterator(0); }
    std::int64_t iterations() const { return m_iterations; }

private:
    std::int64_t m_iterations;
};

template <class T>
inline void DoNotOptimize(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

inline void ClobberMemory() {
    asm volatile("" : : : "memory");
}

using Function = void (*)(State&);
int Register(const char* name, Function function);

}  // namespace benchmark

#define SLF_BENCHMARK_CONCAT2(a, b) a##b
#define SLF_BENCHMARK_CONCAT(a, b) SLF_BENCHMARK_CONCAT2(a, b)
#define BENCHMARK(function)                                                         \
    [[maybe_unused]] static const int SLF_BENCHMARK_CONCAT(registered_, __LINE__) = \
        ::benchmark::Register(#function, function)
