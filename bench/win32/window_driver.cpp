// Drives the Windows program and the bare baseline from outside, as a user's clicks would, and times them:
// process start to first frame, and a Clear (a click on 清空) to the rebuilt window's first frame; then the
// working set after start and after many Clears. Neither program is told anything.
//
// A frame is what the screen shows of the window's client area, read back from the screen. The first
// frame is the first read that already equals the picture the window settles on (unchanged for
// kSettledMs), so what is timed is the moment the complete window reached the screen.
//
// window_driver PROGRAM BARE [RUNS [CLEARS_PER_RUN [MEMORY_CLEARS]]]
// window_driver --cost PROGRAM BARE [ROUNDS [CLEARS_PER_ROUND]]
//   only the program's own work of a Clear: each round starts each program once, alternating, and times
//   CLEARS_PER_ROUND clicks in a row, each sent and its new window painted before the next, as in the
//   memory pass. No screen is read: quicker and steadier than the frames, and blind to the screen's part.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kCaption[] = L"计算受理费";
constexpr double kSettledMs = 400;
constexpr double kGiveUpMs = 20000;
// How long one read of the screen takes: a frame is seen up to one read after it reached the screen.
double readMs = 0;
long reads = 0;

double Now() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMs;
}

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "window_driver: %s (error %lu)\n", what, GetLastError());
    std::exit(1);
}

struct Find {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindTop(HWND window, LPARAM param) {
    auto* f = reinterpret_cast<Find*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[32] = {};
    if (owner == f->pid && IsWindowVisible(window) && GetWindowTextW(window, text, 32) &&
        std::wstring(text) == kCaption) {
        f->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND TopOf(DWORD pid) {
    Find find{pid, nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

struct Children {
    HWND clear = nullptr;
    std::vector<HWND> edits;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
    auto* c = reinterpret_cast<Children*>(param);
    wchar_t cls[32] = {}, text[32] = {};
    GetClassNameW(window, cls, 32);
    GetWindowTextW(window, text, 32);
    if (lstrcmpiW(cls, L"Button") == 0 && std::wstring(text) == L"清空") c->clear = window;
    if (lstrcmpiW(cls, L"Edit") == 0) c->edits.push_back(window);
    return TRUE;
}

Children ChildrenOf(HWND top) {
    Children children;
    EnumChildWindows(top, FindChild, reinterpret_cast<LPARAM>(&children));
    if (!children.clear) Die("no button 清空");
    return children;
}

// Reads a rectangle of the screen back and hashes it.
class Screen {
public:
    explicit Screen(RECT area) : m_area(area) {
        m_screen = GetDC(nullptr);
        m_memory = CreateCompatibleDC(m_screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = Width();
        info.bmiHeader.biHeight = -Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap =
            CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        if (!m_bitmap) Die("CreateDIBSection");
        m_old = SelectObject(m_memory, m_bitmap);
    }
    ~Screen() {
        SelectObject(m_memory, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_memory);
        ReleaseDC(nullptr, m_screen);
    }
    std::uint64_t Read() {
        const double start = Now();
        if (!BitBlt(m_memory, 0, 0, Width(), Height(), m_screen, m_area.left, m_area.top, SRCCOPY))
            Die("BitBlt");
        GdiFlush();
        std::uint64_t hash = 1469598103934665603ull;
        const std::size_t words = static_cast<std::size_t>(Width()) * Height();
        for (std::size_t i = 0; i < words; ++i) hash = (hash ^ m_bits[i]) * 1099511628211ull;
        readMs += Now() - start;
        ++reads;
        return hash;
    }

private:
    int Width() const { return m_area.right - m_area.left; }
    int Height() const { return m_area.bottom - m_area.top; }
    RECT m_area;
    HDC m_screen, m_memory;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    std::uint32_t* m_bits = nullptr;
};

RECT ClientOnScreen(HWND top) {
    RECT client;
    GetClientRect(top, &client);
    POINT corner{0, 0};
    ClientToScreen(top, &corner);
    OffsetRect(&client, corner.x, corner.y);
    return client;
}

// Reads the screen until it has not changed for kSettledMs; returns the time of the first read that shows
// the settled picture, which must differ from `before`.
double FirstSettledFrame(Screen& screen, std::uint64_t before, std::uint64_t* settled = nullptr) {
    std::vector<std::pair<double, std::uint64_t>> reads;
    const double start = Now();
    double changed = start;
    for (;;) {
        const std::uint64_t hash = screen.Read();
        const double t = Now();
        if (reads.empty() || reads.back().second != hash) changed = t;
        reads.emplace_back(t, hash);
        if (hash != before && t - changed >= kSettledMs) break;
        if (t - start > kGiveUpMs) Die("the window never settled on a new picture");
    }
    if (settled) *settled = reads.back().second;
    for (const auto& [t, hash] : reads)
        if (hash == reads.back().second) return t;
    return reads.back().first;
}

struct Run {
    PROCESS_INFORMATION process{};
    HWND top = nullptr;
    double shown = 0, frame = 0;  // ms from just before CreateProcessW
    std::uint64_t picture = 0;    // the settled first frame's hash
};

Run Start(const std::wstring& exe) {
    // Off the window, which would otherwise start with the control under the pointer hot.
    SetCursorPos(0, 0);
    Run run;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring line = L"\"" + exe + L"\"";
    const double t0 = Now();
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &run.process))
        Die("CreateProcessW");
    while (!(run.top = TopOf(run.process.dwProcessId))) {
        if (WaitForSingleObject(run.process.hProcess, 0) == WAIT_OBJECT_0) Die("the program ended at once");
        if (Now() - t0 > kGiveUpMs) Die("no window");
        Sleep(0);
    }
    run.shown = Now() - t0;
    Screen screen(ClientOnScreen(run.top));
    run.frame = FirstSettledFrame(screen, 0, &run.picture) - t0;
    return run;
}

void Stop(Run& run) {
    if (HWND top = TopOf(run.process.dwProcessId)) PostMessageW(top, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(run.process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(run.process.hProcess, 1);
    CloseHandle(run.process.hThread);
    CloseHandle(run.process.hProcess);
}

// Types into the text boxes, so that the rebuilt window, which has them empty, shows as a change.
// A user clicks 清空 with the pointer on it; the rebuilt window has 清空 under the pointer too, and no box
// that the pointer's arrival would make a tooltip for.
void PointerOn(HWND button) {
    RECT box;
    if (!GetWindowRect(button, &box)) Die("GetWindowRect");
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

double TimedClear(Run& run) {
    HWND top = TopOf(run.process.dwProcessId);
    Children children = ChildrenOf(top);
    Screen screen(ClientOnScreen(top));
    PointerOn(children.clear);
    for (HWND edit : children.edits) SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"123456"));
    const std::uint64_t filled = [&] {
        std::uint64_t last = screen.Read();
        for (double since = Now(); Now() - since < kSettledMs;) {
            const std::uint64_t hash = screen.Read();
            if (hash != last) since = Now(), last = hash;
        }
        return last;
    }();
    const double t0 = Now();
    PostMessageW(children.clear, BM_CLICK, 0, 0);
    return FirstSettledFrame(screen, filled) - t0;
}

SIZE_T WorkingSetKiB(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) Die("GetProcessMemoryInfo");
    return counters.WorkingSetSize / 1024;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> shown, frame, clear;
    SIZE_T started = 0, cleared = 0;
};

void Print(const char* name, const Figures& f) {
    std::printf(
        "%-10s shown %7.1f  first frame %7.1f (%.1f-%.1f)  Clear %6.1f (%.1f-%.1f) ms;"
        "  working set %lu KiB after start, %lu KiB after the Clears\n",
        name, Median(f.shown), Median(f.frame), *std::min_element(f.frame.begin(), f.frame.end()),
        *std::max_element(f.frame.begin(), f.frame.end()), Median(f.clear),
        *std::min_element(f.clear.begin(), f.clear.end()), *std::max_element(f.clear.begin(), f.clear.end()),
        static_cast<unsigned long>(f.started), static_cast<unsigned long>(f.cleared));
}

// Milliseconds per Clear of a run of count Clears sent in a row.
double ClearsInARow(Run& run, int count) {
    const double t0 = Now();
    for (int i = 0; i < count; ++i) {
        HWND top = TopOf(run.process.dwProcessId);
        if (!top) Die("no window during the Clears");
        const HWND clear = ChildrenOf(top).clear;
        PointerOn(clear);
        SendMessageW(clear, BM_CLICK, 0, 0);
        if (HWND fresh = TopOf(run.process.dwProcessId))
            RedrawWindow(fresh, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return (Now() - t0) / count;
}

void ClearMany(Run& run, int count) {
    ClearsInARow(run, count);
    Sleep(1000);
}

int Cost(const std::wstring (&exes)[2], int rounds, int clears) {
    std::vector<double> perClear[2];
    for (const auto& exe : exes) {
        Run warm = Start(exe);
        ClearsInARow(warm, clears);
        Stop(warm);
    }
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i % 2) ? 1 - k : k;
            Run run = Start(exes[which]);
            perClear[which].push_back(ClearsInARow(run, clears));
            Stop(run);
        }
    }
    std::printf(
        "window_driver --cost: %d rounds of %d Clears in a row of each, interleaved; medians (min-max)\n",
        rounds, clears);
    const char* names[2] = {"program", "bare"};
    for (int k = 0; k < 2; ++k)
        std::printf("%-10s Clear %6.2f (%.2f-%.2f) ms\n", names[k], Median(perClear[k]),
                    *std::min_element(perClear[k].begin(), perClear[k].end()),
                    *std::max_element(perClear[k].begin(), perClear[k].end()));
    std::printf("ratio      Clear %.3f\n", Median(perClear[0]) / Median(perClear[1]));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 4 && std::wstring(argv[1]) == L"--cost") {
        const std::wstring exes[2] = {argv[2], argv[3]};
        return Cost(exes, argc > 4 ? _wtoi(argv[4]) : 10, argc > 5 ? _wtoi(argv[5]) : 100);
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: window_driver [--cost] PROGRAM BARE [RUNS [CLEARS_PER_RUN [MEMORY_CLEARS]]]\n");
        return 2;
    }
    const std::wstring exes[2] = {argv[1], argv[2]};
    const int runs = argc > 3 ? _wtoi(argv[3]) : 10;
    const int clears = argc > 4 ? _wtoi(argv[4]) : 5;
    const int memoryClears = argc > 5 ? _wtoi(argv[5]) : 1000;
    Figures figures[2];
    std::vector<std::uint64_t> pictures;  // of every recorded start of both

    for (const auto& exe : exes) {  // unrecorded: the files are read once, the prefix's services start
        Run warm = Start(exe);
        Stop(warm);
    }
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i % 2) ? 1 - k : k;
            Run run = Start(exes[which]);
            figures[which].shown.push_back(run.shown);
            figures[which].frame.push_back(run.frame);
            if (std::find(pictures.begin(), pictures.end(), run.picture) == pictures.end())
                pictures.push_back(run.picture);
            for (int c = 0; c < clears; ++c) figures[which].clear.push_back(TimedClear(run));
            Stop(run);
        }
    }
    for (int k = 0; k < 2; ++k) {
        Run run = Start(exes[k]);
        Sleep(1000);
        figures[k].started = WorkingSetKiB(run.process.hProcess);
        ClearMany(run, memoryClears);
        figures[k].cleared = WorkingSetKiB(run.process.hProcess);
        Stop(run);
    }
    std::printf(
        "window_driver: %d starts of each, interleaved, %d timed Clears per start, %d Clears for memory;"
        " medians (min-max)\n",
        runs, clears, memoryClears);
    std::printf("one read of the screen takes %.2f ms on average\n", readMs / static_cast<double>(reads));
    std::printf("settled first frames: %zu different picture(s) over the starts of both\n", pictures.size());
    Print("program", figures[0]);
    Print("bare", figures[1]);
    std::printf(
        "ratio      first frame %.2f  Clear %.2f  working set %.2f after start, %.2f after the Clears\n",
        Median(figures[0].frame) / Median(figures[1].frame),
        Median(figures[0].clear) / Median(figures[1].clear),
        static_cast<double>(figures[0].started) / static_cast<double>(figures[1].started),
        static_cast<double>(figures[0].cleared) / static_cast<double>(figures[1].cleared));
    return 0;
}
