// A soak of the real window 计算受理费: the storm test's mix of user actions, seeded, with the resident
// memory printed at checkpoints and, on Windows, the windows (less the loaded window's own tooltip
// control), fonts and brushes the backend holds by its own handles. It checks no behaviour (the storm
// test does) and asserts no figure (soak.sh reads them).
// Usage: soak_bench [ACTIONS [SEED]] (SLF_SOAK_KIND, SLF_SOAK_EVERY: see below); one line per checkpoint:
// actions, resident KiB, heap KiB in use, windows, fonts, brushes, error reports so far (-1 for what the
// platform cannot count).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// psapi.h needs the types of windows.h.
#include <psapi.h>

#include "ui/testing/win32/win32_probe.h"
#else
#include <malloc.h>

#include <fstream>
#endif

#include "app/main_window.h"
#include "tests/user_actions.h"
#include "ui/testing/error_recorder.h"
#include "ui/testing/test_probe.h"

namespace {

long ResidentKiB() {
#ifdef _WIN32
    // Under Wine the working set is the host process's resident set.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
#else
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
#endif
}

// The heap in use, in KiB: what separates a leak from memory the allocator merely keeps. -1 where unknown.
long HeapInUseKiB() {
#if defined(_WIN32)
    // Every heap of the process, the C runtime's and the system controls' alike, block by block.
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    if (count == 0 || count > 64) return -1;
    unsigned long long busy = 0;
    for (DWORD i = 0; i < count; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return static_cast<long>(busy / 1024);
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

// The storm test's action mix, without its checks.
class Soak {
public:
    explicit Soak(unsigned seed) : Soak(seed, ui::MakeBackend()) {}
    Soak(unsigned seed, std::unique_ptr<ui::Backend> backend)
        : m_backend(*backend),
          m_window(std::move(backend)),
          m_probeOwner(ui::MakeProbe(m_backend)),
          m_probe(*m_probeOwner),
          m_actions(m_window, m_probe, seed) {
        m_recorder.Attach(m_window);
        m_window.Show();
        m_probe.ProcessEvents();
    }

    void Step() {
        // One kind only, to find which one grows (SLF_SOAK_KIND, in the order of UserActions::Kind).
        m_actions.Do(m_onlyKind >= 0 ? static_cast<UserActions::Kind>(m_onlyKind) : m_actions.PickKind());
        // The recorder keeps reports until taken; taken at once, they are not counted as growth.
        m_reports += static_cast<long>(m_recorder.Take().size());
    }

    void PrintCheckpoint(int actions) {
        int windows = -1, fonts = -1, brushes = -1;
#ifdef _WIN32
        const auto& backend = dynamic_cast<ui::win32::Win32Backend&>(m_backend);
        const ui::win32::OwnHandles handles = ui::win32::Win32Probe::Handles(backend);
        // The loaded window's tooltip control comes with the pointer's first move over a box after a
        // load, and goes with the window: counted, it would come and go with the mix of actions.
        windows = static_cast<int>(handles.windows.size()) -
                  (ui::win32::Win32Probe::ToolTipHandle(backend) ? 1 : 0);
        fonts = static_cast<int>(handles.fonts.size());
        brushes = static_cast<int>(handles.brushes.size());
#endif
        std::printf("%d %ld %ld %d %d %d %ld\n", actions, ResidentKiB(), HeapInUseKiB(), windows, fonts,
                    brushes, m_reports);
        std::fflush(stdout);
    }

private:
    ui::ErrorRecorder m_recorder;
    ui::Backend& m_backend;  // owned by the window
    计算受理费 m_window;
    std::unique_ptr<ui::TestProbe> m_probeOwner;
    ui::TestProbe& m_probe;
    UserActions m_actions;
    long m_reports = 0;
    int m_onlyKind = std::getenv("SLF_SOAK_KIND") ? std::atoi(std::getenv("SLF_SOAK_KIND")) : -1;
};

}  // namespace

int main(int argc, char** argv) {
    const int actions = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261218u;
    const std::vector<int> checkpoints = {100,  500,   1000,  2000,  3000,  5000,
                                          7500, 10000, 20000, 30000, 50000, 100000};
    // A checkpoint every SLF_SOAK_EVERY actions as well, to see where a step in the curve comes from.
    const int every = std::getenv("SLF_SOAK_EVERY") ? std::atoi(std::getenv("SLF_SOAK_EVERY")) : 0;
    Soak soak(seed);
    for (int i = 1; i <= actions; ++i) {
        soak.Step();
        if (i == actions || (every > 0 && i % every == 0) ||
            std::find(checkpoints.begin(), checkpoints.end(), i) != checkpoints.end())
            soak.PrintCheckpoint(i);
    }
    return 0;
}
