// Time of one Clear of the window 计算受理费 (unload, load with Form_Load, show) on the Qt backend.
// Run with QT_QPA_PLATFORM=offscreen; the median over the repetitions is the figure to compare.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/main_window.h"
#include "ui/test_probe.h"

namespace {

void BM_Clear(benchmark::State& state) {
    auto backend = ui::MakeBackend();
    ui::TestProbe& probe = ui::ProbeOf(*backend);
    计算受理费 window(std::move(backend));
    window.Show();
    probe.ProcessEvents();
    for (auto _ : state) {
        window.清空按钮_Click();
        // The old widgets go at the next turn of the loop, as they would in the program.
        probe.ProcessEvents();
    }
    state.counters["loads"] = window.Loads();
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
