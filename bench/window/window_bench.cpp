// Time of one Clear of the window 计算受理费 (unload, load with Form_Load, show) on the Qt backend, beside
// the same widgets rebuilt by plain Qt (bare_widgets.h). Run with QT_QPA_PLATFORM=offscreen; compare the
// medians of the two from one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <memory>

#include "app/main_window.h"
#include "bench/window/bare_widgets.h"
#include "ui/testing/backend_stand_in.h"
#include "ui/testing/test_probe.h"

namespace {

void BM_Clear(benchmark::State& state) {
    auto backend = ui::MakeBackend();
    const auto probeOwner = ui::MakeProbe(*backend);
    ui::TestProbe& probe = *probeOwner;
    auto counting = std::make_unique<ui::BackendStandIn>(std::move(backend));
    const ui::BackendStandIn& loads = *counting;
    计算受理费 window(std::move(counting));
    window.Show();
    probe.ProcessEvents();
    for (auto _ : state) {
        window.清空按钮_Click();
        // The old widgets go at the next turn of the loop, as they would in the program.
        probe.ProcessEvents();
    }
    state.counters["loads"] = loads.Builds();
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same turn of the loop as the probe's, so that both benchmarks paint and delete alike.
void TurnLoop() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_BareRebuild(benchmark::State& state) {
    QWidget* top = bare::BuildWindow();
    bare::ShowWindow(top);
    TurnLoop();
    for (auto _ : state) {
        top->hide();
        top->deleteLater();
        top = bare::BuildWindow();
        bare::ShowWindow(top);
        TurnLoop();
    }
    delete top;
    TurnLoop();
}
BENCHMARK(BM_BareRebuild)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The backend makes the application that both share. Fonts and style are loaded once per process:
    // a warm-up of both, so that neither pays that for the other.
    {
        auto backend = ui::MakeBackend();
        const auto probeOwner = ui::MakeProbe(*backend);
        ui::TestProbe& probe = *probeOwner;
        bare::PrepareFonts();
        计算受理费 window(std::move(backend));
        window.Show();
        probe.ProcessEvents();
        window.清空按钮_Click();
        probe.ProcessEvents();
        QWidget* top = bare::BuildWindow();
        bare::ShowWindow(top);
        TurnLoop();
        delete top;
        TurnLoop();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
