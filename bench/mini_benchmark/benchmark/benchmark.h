// The part of Google Benchmark's interface that fee_bench uses (State with range and SetLabel,
// DoNotOptimize, ClobberMemory, BENCHMARK with DenseRange), for the Windows build, which has no Google
// Benchmark: fee_bench's source stays one file. It times and prints; it offers nothing else (no
// counters, fixtures or JSON).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace benchmark {

class State {
public:
    State(std::int64_t iterations, std::int64_t argument) : m_iterations(iterations), m_argument(argument) {}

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
    std::int64_t range(int) const { return m_argument; }
    void SetLabel(const std::string& label) { m_label = label; }
    const std::string& Label() const { return m_label; }

private:
    std::int64_t m_iterations;
    std::int64_t m_argument;
    std::string m_label;
};

template <class T>
inline void DoNotOptimize(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

inline void ClobberMemory() {
    asm volatile("" : : : "memory");
}

using Function = void (*)(State&);

// One registered benchmark; with arguments, one benchmark per argument, named NAME/ARGUMENT.
class Benchmark {
public:
    Benchmark(const char* name, Function function) : name(name), function(function) {}
    Benchmark* DenseRange(std::int64_t start, std::int64_t limit) {
        for (std::int64_t a = start; a <= limit; ++a) arguments.push_back(a);
        return this;
    }

    std::string name;
    Function function;
    std::vector<std::int64_t> arguments;
};

Benchmark* Register(const char* name, Function function);

}  // namespace benchmark

#define SLF_BENCHMARK_CONCAT2(a, b) a##b
#define SLF_BENCHMARK_CONCAT(a, b) SLF_BENCHMARK_CONCAT2(a, b)
#define BENCHMARK(function)                                                                       \
    [[maybe_unused]] static ::benchmark::Benchmark* SLF_BENCHMARK_CONCAT(registered_, __LINE__) = \
        ::benchmark::Register(#function, function)
