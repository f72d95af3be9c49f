// Clears the window 计算受理费 many times in one process and prints the resident memory before and
// after, in KiB, so that clear_memory.sh can tell whether anything piles up.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "ui/testing/test_probe.h"

namespace {
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    const int clears = argc > 1 ? std::atoi(argv[1]) : 1000;
    auto backend = ui::MakeBackend();
    const auto probeOwner = ui::MakeProbe(*backend);
    ui::TestProbe& probe = *probeOwner;
    计算受理费 window(std::move(backend));
    window.Show();
    probe.ProcessEvents();
    // Warm-up: fonts, style and caches come with the first few windows.
    for (int i = 0; i < 50; ++i) {
        window.清空按钮_Click();
        probe.ProcessEvents();
    }
    const long before = ResidentKiB();
    for (int i = 0; i < clears; ++i) {
        window.清空按钮_Click();
        probe.ProcessEvents();
    }
    const long after = ResidentKiB();
    std::printf("%ld %ld %d\n", before, after, probe.TopLevelWindows());
    return 0;
}
