// The timer behind benchmark.h: each benchmark is run for about --benchmark_min_time seconds per
// repetition, repetitions of all benchmarks in a shuffled order, and the median, mean and spread of the
// time per iteration are printed as Google Benchmark's aggregates are. Flags: --benchmark_repetitions=N,
// --benchmark_min_time=S, --benchmark_filter=REGEX; others Google Benchmark takes are accepted and ignored.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/benchmark.h"

namespace benchmark {
namespace {

// The registered benchmarks are turned into entries, one for each argument or a single one where
// there is none, and the filter picks those to run. Each chosen entry is first run with growing
// counts until one run lasts long enough, and that count is kept for its measured repetitions. The
// repetitions of all chosen entries then run in one shuffled sequence, each adding a time per
// iteration to its entry, and the statistics are printed in the order of registration. The
// BENCHMARK macro registers from static initialisers, so the list is filled before main reads it.
struct Entry {
    std::string name;
    Function function;
    std::int64_t argument = 0;
    std::int64_t iterations = 0;  // per repetition, fixed by the first
    std::vector<double> nanoseconds;
    std::string label;
};

// A local static is made at the first call, so the list exists whichever static initialiser
// registers first.
std::vector<Benchmark*>& Registered() {
    static std::vector<Benchmark*> registered;
    return registered;
}

double Seconds(Entry& entry, std::int64_t iterations) {
    State state(iterations, entry.argument);
    // The clock spans the whole call, so what a benchmark does before its loop is counted too and
    // is spread over the iterations.
    const auto start = std::chrono::steady_clock::now();
    entry.function(state);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    entry.label = state.Label();
    return seconds;
}

// Grows the count tenfold, then to the time wanted, as Google Benchmark does.
std::int64_t IterationsFor(Entry& entry, double minTime) {
    std::int64_t iterations = 1;
    for (;;) {
        const double seconds = Seconds(entry, iterations);
        // The upper limit ends the growth for a function too quick to reach the time wanted.
        if (seconds >= minTime || iterations >= 1'000'000'000) return iterations;
        // With 0.5 s wanted, one iteration of 0.01 s is below a tenth of that, so 10 are tried
        // next; if they take 0.1 s, the factor is 0.5 * 1.4 / 0.1 = 7, and 70 should take about
        // 0.7 s.
        const double factor = seconds > minTime / 10 ? minTime * 1.4 / seconds : 10;
        iterations = static_cast<std::int64_t>(std::max(1.0, std::ceil(iterations * factor)));
    }
}

// Empty means another flag or one without a value, so the caller keeps its default for both. The
// test for '=' keeps a longer flag with the same beginning from matching.
std::string_view FlagValue(std::string_view argument, std::string_view name) {
    if (argument.substr(0, name.size()) != name || argument.size() <= name.size() ||
        argument[name.size()] != '=')
        return {};
    return argument.substr(name.size() + 1);
}

}  // namespace

// The pointer returned is the one in the list, so arguments added by a chained DenseRange reach
// main.
Benchmark* Register(const char* name, Function function) {
    Registered().push_back(new Benchmark(name, function));  // lives as long as the process
    return Registered().back();
}

}  // namespace benchmark

int main(int argc, char** argv) {
    int repetitions = 1;
    double minTime = 0.5;
    std::string filter = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // At least one repetition, even where atoi yields 0, since the median needs a time to
        // index.
        if (const auto v = benchmark::FlagValue(argument, "--benchmark_repetitions"); !v.empty())
            repetitions = std::max(1, std::atoi(std::string(v).c_str()));
        else if (const auto t = benchmark::FlagValue(argument, "--benchmark_min_time"); !t.empty())
            minTime = std::atof(std::string(t).c_str());
        else if (const auto f = benchmark::FlagValue(argument, "--benchmark_filter"); !f.empty())
            filter = f;
    }
    const std::regex pattern(filter);
    std::vector<benchmark::Entry> entries;
    for (const benchmark::Benchmark* registered : benchmark::Registered()) {
        if (registered->arguments.empty())
            entries.push_back({registered->name, registered->function, 0, 0, {}, {}});
        for (const std::int64_t argument : registered->arguments)
            entries.push_back({registered->name + "/" + std::to_string(argument),
                               registered->function,
                               argument,
                               0,
                               {},
                               {}});
    }
    // These point into entries, which must not grow from here on.
    std::vector<benchmark::Entry*> chosen;
    for (auto& entry : entries)
        if (std::regex_search(entry.name, pattern)) chosen.push_back(&entry);

    // Shuffling spreads a slow drift in the machine's speed over the benchmarks instead of leaving
    // it on one.
    std::vector<benchmark::Entry*> order;
    for (auto* entry : chosen) {
        entry->iterations = benchmark::IterationsFor(*entry, minTime);
        for (int r = 0; r < repetitions; ++r) order.push_back(entry);
    }
    std::shuffle(order.begin(), order.end(), std::mt19937(20261218));
    for (auto* entry : order)
        entry->nanoseconds.push_back(benchmark::Seconds(*entry, entry->iterations) * 1e9 /
                                     static_cast<double>(entry->iterations));

    std::printf("%-40s %13s %13s\n", "Benchmark", "Time", "Iterations");
    for (auto* entry : chosen) {
        std::vector<double> times = entry->nanoseconds;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        // Four sorted times give the mean of times[1] and times[2], three give times[1].
        const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        double mean = 0;
        for (double t : times) mean += t;
        mean /= static_cast<double>(n);
        double variance = 0;
        for (double t : times) variance += (t - mean) * (t - mean);
        // The sample deviation divides by n - 1, so a single repetition is given 0.
        const double deviation = n > 1 ? std::sqrt(variance / static_cast<double>(n - 1)) : 0;
        const long long iterations = static_cast<long long>(entry->iterations);
        const char* label = entry->label.c_str();
        std::printf("%-40s %10.1f ns %13lld %s\n", (entry->name + "_mean").c_str(), mean, iterations, label);
        std::printf("%-40s %10.1f ns %13lld %s\n", (entry->name + "_median").c_str(), median, iterations,
                    label);
        std::printf("%-40s %10.1f ns %13lld %s\n", (entry->name + "_stddev").c_str(), deviation, iterations,
                    label);
    }
    return 0;
}
