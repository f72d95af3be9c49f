// What only the Win32 backend can show: that unloading gives every window, font and brush back to the
// system, that the fonts are the ones asked for, that no exception unwinds through a window procedure
// and each one reaches the report, and the narrow copy of a text in code page 936.
#include "ui/win32/win32_backend.h"

#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/other_fees_window.h"
#include "tests/shown_window.h"
#include "ui/platform.h"
#include "ui/testing/message_box_probe.h"
#include "ui/testing/win32/win32_probe.h"

namespace {

using ui::ControlId;
using ui::win32::OwnHandles;
using ui::win32::Win32Backend;
using ui::win32::Win32Probe;

// Every window of this thread, children included, found by the system and not by the backend.
int WindowsOfThisThread() {
    struct Counter {
        static BOOL CALLBACK Child(HWND, LPARAM count) {
            ++*reinterpret_cast<int*>(count);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND window, LPARAM count) {
            ++*reinterpret_cast<int*>(count);
            EnumChildWindows(window, Child, count);
            return TRUE;
        }
    };
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), Counter::Top, reinterpret_cast<LPARAM>(&count));
    return count;
}

class Win32BackendTest : public ::testing::Test {
protected:
    ShownWindow<> m_shown;
    Win32Backend& m_backend = m_shown.Backend<Win32Backend>();
};

TEST_F(Win32BackendTest, ClearsGiveBackEveryWindowFontAndBrush) {
    const OwnHandles first = Win32Probe::Handles(m_backend);
    ASSERT_FALSE(first.windows.empty());
    // One font for each of the three designed fonts, and the one background brush.
    EXPECT_EQ(first.fonts.size(), 3u);
    EXPECT_EQ(first.brushes.size(), 1u);
    const int systemWindows = WindowsOfThisThread();

    for (int i = 0; i < 1000; ++i) {
        const OwnHandles before = Win32Probe::Handles(m_backend);
        m_shown.ClickOn("清空按钮");
        const OwnHandles after = Win32Probe::Handles(m_backend);
        ASSERT_EQ(after.windows.size(), first.windows.size()) << "clear " << i;
        ASSERT_EQ(after.fonts.size(), first.fonts.size()) << "clear " << i;
        ASSERT_EQ(after.brushes.size(), first.brushes.size()) << "clear " << i;
        ASSERT_EQ(WindowsOfThisThread(), systemWindows) << "clear " << i;
        // What the old window held is gone for the system too, not only forgotten by the backend.
        for (HWND window : before.windows) ASSERT_FALSE(IsWindow(window)) << "clear " << i;
        for (HFONT font : before.fonts) ASSERT_EQ(GetObjectType(font), 0u) << "clear " << i;
        for (HBRUSH brush : before.brushes) ASSERT_EQ(GetObjectType(brush), 0u) << "clear " << i;
        for (HWND window : after.windows) ASSERT_TRUE(IsWindow(window)) << "clear " << i;
        for (HFONT font : after.fonts)
            ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << "clear " << i;
    }
    EXPECT_EQ(m_shown.Loads(), 1001);
    EXPECT_TRUE(m_shown.Reports().empty());
}

// Clear costs what a bare window does: a load makes no tooltip control; the pointer's first move over a
// box makes the one for all boxes, and it goes with its window.
TEST_F(Win32BackendTest, TheToolTipControlIsMadeAtTheFirstHoverAndGoesWithItsWindow) {
    EXPECT_EQ(Win32Probe::ToolTipHandle(m_backend), nullptr);
    const std::size_t loaded = Win32Probe::Handles(m_backend).windows.size();
    EXPECT_TRUE(m_shown.Probe().HoverToolTip(m_shown.Id("受理费减半")).has_value());
    HWND tip = Win32Probe::ToolTipHandle(m_backend);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Win32Probe::Handles(m_backend).windows.size(), loaded + 1);
    EXPECT_EQ(m_shown.Probe().HoverToolTip(m_shown.Id("受理费")), std::nullopt);
    EXPECT_TRUE(m_shown.Probe().HoverToolTip(m_shown.Id("受理费减半")).has_value());
    EXPECT_EQ(Win32Probe::ToolTipHandle(m_backend), tip);

    // Clicked as a user clicks, with the pointer on 清空, which the new window has under it too.
    RECT button;
    GetWindowRect(Win32Probe::ControlHandle(m_backend, m_shown.Id("清空按钮")), &button);
    SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    m_shown.ClickOn("清空按钮");
    m_shown.Settle();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(Win32Probe::ToolTipHandle(m_backend), nullptr);
    EXPECT_EQ(Win32Probe::Handles(m_backend).windows.size(), loaded);
    EXPECT_TRUE(m_shown.Probe().HoverToolTip(m_shown.Id("受理费减半")).has_value());
    EXPECT_NE(Win32Probe::ToolTipHandle(m_backend), nullptr);
    EXPECT_TRUE(m_shown.Reports().empty());
}

TEST_F(Win32BackendTest, ClosingGivesBackEverything) {
    const OwnHandles held = Win32Probe::Handles(m_backend);
    m_shown.Probe().CloseByFrame();
    m_shown.Settle();
    EXPECT_FALSE(m_shown.W().Loaded());
    const OwnHandles after = Win32Probe::Handles(m_backend);
    EXPECT_TRUE(after.windows.empty());
    EXPECT_TRUE(after.fonts.empty());
    EXPECT_TRUE(after.brushes.empty());
    for (HWND window : held.windows) EXPECT_FALSE(IsWindow(window));
    for (HFONT font : held.fonts) EXPECT_EQ(GetObjectType(font), 0u);
    for (HBRUSH brush : held.brushes) EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST_F(Win32BackendTest, FontsAreSongGb2312AtTheirDesignedSizes) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    struct Row {
        const char* control;
        int points2;  // twice the size in points, so that 10.5 is whole
        LONG weight;
    };
    const Row rows[] = {
        {"Label49", 24, FW_BOLD},   {"Label48", 21, FW_BOLD},    {"Label47", 21, FW_BOLD},
        {"Label10", 18, FW_NORMAL}, {"主页", 18, FW_NORMAL},     {"Label7", 18, FW_NORMAL},
        {"标的额", 18, FW_NORMAL},  {"计算按钮", 18, FW_NORMAL}, {"法条依据按钮", 18, FW_NORMAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        HWND window = Win32Probe::ControlHandle(m_backend, m_shown.W().Id(row.control));
        auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW asked{};
        ASSERT_NE(GetObjectW(font, sizeof(asked), &asked), 0);
        EXPECT_STREQ(asked.lfFaceName, L"宋体");
        EXPECT_EQ(asked.lfCharSet, GB2312_CHARSET);
        EXPECT_EQ(asked.lfHeight, -MulDiv(row.points2, dpi, 144));
        EXPECT_EQ(asked.lfWeight, row.weight);
        EXPECT_FALSE(asked.lfItalic || asked.lfUnderline || asked.lfStrikeOut);

        // The system really has a face for it that can show GB2312.
        HGDIOBJ old = SelectObject(screen, font);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(screen, &metrics));
        EXPECT_EQ(metrics.tmCharSet, GB2312_CHARSET);
        SIZE wide{};
        ASSERT_TRUE(GetTextExtentPoint32W(screen, L"计", 1, &wide));
        // A full-width character is one em wide: the placement of the link over the notice rests on it.
        EXPECT_NEAR(wide.cx, -asked.lfHeight, 1);
        SelectObject(screen, old);
    }
    ReleaseDC(nullptr, screen);
}

// What a sink throws, of a type the window layer would never catch.
struct Thrown {
    std::string from;
};

// A sink that throws from every event, after an optional step of its own.
class ThrowingSink final : public ui::EventSink {
public:
    std::function<void()> before;

    void OnControlEvent(ControlId, ui::Event event, const ui::MouseArgs&) override {
        if (before) before();
        throw Thrown{event == ui::Event::Click ? "click" : event == ui::Event::Change ? "change" : "move"};
    }
    ui::KeyAnswer OnKey(std::optional<ControlId>, const ui::KeyStroke&) override { return {}; }
    void OnColumnTabOrder(std::optional<std::vector<ControlId>>) override {}
    void OnCloseRequested() override { throw Thrown{"close"}; }
    std::optional<std::string> OnToolTipRequested(ControlId) override { throw Thrown{"tooltip"}; }
    void OnContextCommand(ControlId, std::size_t) override { throw Thrown{"command"}; }
    bool ContextCommandEnabled(ControlId, std::size_t) override { throw Thrown{"enabled"}; }
    void OnResolutionChanged(int) override { throw Thrown{"resolution"}; }
};

// A label and a scroll bar on the window, and a button inside a page box: each reaches the sink through
// another of the backend's window procedures, or the system's own controls inside them.
ui::WindowDesign ProcedureDesign() {
    using ui::ControlKind;
    return {
        .caption = "procedures",
        .clientWidth = 6000,
        .clientHeight = 4000,
        .font = {.face = "宋体", .points = 9, .weight = 400, .charset = GB2312_CHARSET},
        .controls =
            {
                {.name = "label",
                 .kind = ControlKind::Label,
                 .left = 150,
                 .top = 150,
                 .width = 1500,
                 .height = 600,
                 .text = "label",
                 .tabIndex = 0},
                {.name = "page",
                 .kind = ControlKind::PictureBox,
                 .left = 2000,
                 .top = 150,
                 .width = 3000,
                 .height = 2000,
                 .tabIndex = 1},
                {.name = "button",
                 .kind = ControlKind::CommandButton,
                 .container = "page",
                 .left = 150,
                 .top = 150,
                 .width = 1500,
                 .height = 600,
                 .text = "button",
                 .tabIndex = 2},
                {.name = "bar",
                 .kind = ControlKind::VScrollBar,
                 .left = 5500,
                 .top = 0,
                 .width = 300,
                 .height = 4000,
                 .tabIndex = 3},
            },
    };
}

TEST(WindowProcedures, ParkWhatTheSinkThrowsAndTheLoopRethrowsIt) {
    Win32Backend backend;
    Win32Probe probe(backend);
    ThrowingSink sink;
    const ui::WindowDesign design = ProcedureDesign();
    backend.Build(design, ui::PlanLayout(design, backend.DotsPerInch()), sink);
    backend.SetScrollMax(3, 10);
    backend.Show();
    probe.ProcessEvents();

    struct Row {
        const char* what;
        const char* from;
        std::function<void()> act;
    };
    const Row rows[] = {
        {"label clicked", "click", [&] { probe.Click(0); }},
        {"button in the page clicked", "click", [&] { probe.Click(2); }},
        {"pointer over the label", "move",
         [&] {
             probe.MouseMove(0, {2, 2}, {});
         }},
        {"scroll bar's arrow", "change", [&] { probe.ScrollLine(3, 1); }},
        // The window works on after each: the same click throws again, not a stale exception.
        {"label clicked again", "click", [&] { probe.Click(0); }},
        {"close box", "close", [&] { probe.CloseByFrame(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.act();
            probe.ProcessEvents();
            ADD_FAILURE() << "nothing rethrown";
        } catch (const Thrown& thrown) {
            EXPECT_EQ(thrown.from, row.from);
        }
        EXPECT_NO_THROW(probe.ProcessEvents()) << "rethrown twice";
    }
}

TEST(WindowProcedures, AnUnloadBeforeTheThrowIsStillCarriedOut) {
    Win32Backend backend;
    Win32Probe probe(backend);
    ThrowingSink sink;
    sink.before = [&] { backend.Destroy(); };
    const ui::WindowDesign design = ProcedureDesign();
    backend.Build(design, ui::PlanLayout(design, backend.DotsPerInch()), sink);
    backend.Show();
    probe.ProcessEvents();
    const OwnHandles held = Win32Probe::Handles(backend);
    ASSERT_FALSE(held.windows.empty());
    EXPECT_THROW(probe.Click(0), Thrown);
    probe.ProcessEvents();
    EXPECT_TRUE(Win32Probe::Handles(backend).windows.empty());
    for (HWND window : held.windows) EXPECT_FALSE(IsWindow(window));
}

// The scroll bar answering its own GetScrollInfo with a failure, as a window system may refuse it.
LRESULT CALLBACK RefusingScrollInfo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) {
    if (message == SBM_GETSCROLLINFO) return FALSE;
    return DefSubclassProc(window, message, wParam, lParam);
}

// What the user does, step by step, from a timer inside Window::Run; and what the test saw.
struct ScrollScript {
    ShownWindow<>* shown = nullptr;
    ui::MessageBoxAnswerer* boxes = nullptr;
    int step = 0, ticks = 0;
    std::vector<ui::ShownMessageBox> read;
    int valueAfter = -1;
    float topAfter = 0;
    HWND bar = nullptr;

    static ScrollScript running;

    static void ScrollDown(HWND bar) {
        PostMessageW(GetParent(bar), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ScrollScript& s = running;
        try {
            for (auto& box : s.boxes->Take()) s.read.push_back(box);
            HWND top = Win32Probe::WindowHandle(s.shown->Backend<Win32Backend>());
            if (!top) return;
            if (++s.ticks > 400) PostMessageW(top, WM_CLOSE, 0, 0);  // never hang the test
            if (s.step == 0) {
                s.bar = Win32Probe::ControlHandle(s.shown->Backend<Win32Backend>(), s.shown->Id("滚动条"));
                SetWindowSubclass(s.bar, &RefusingScrollInfo, 1, 0);
                ScrollDown(s.bar);
                s.step = 1;
            } else if (s.step == 1 && !s.read.empty()) {
                // The box has been read and closed: the system answers again, and the user scrolls on.
                RemoveWindowSubclass(s.bar, &RefusingScrollInfo, 1);
                ScrollDown(s.bar);
                s.step = 2;
            } else if (s.step == 2) {
                s.valueAfter = s.shown->W().滚动条.Value();
                s.topAfter = s.shown->W().大图框.Top();
                PostMessageW(top, WM_CLOSE, 0, 0);
                s.step = 3;
            }
        } catch (...) {
            s.step = -1;
        }
    }
};
ScrollScript ScrollScript::running;

// The user scrolls while the system refuses the scroll bar's GetScrollInfo: the window procedure parks the
// failure, the program's own loop rethrows it, and the report shows it in the message box; the program
// goes on, and the next scroll moves the page.
TEST(WindowProcedures, AFailingNativeCallDuringAScrollIsShownAndTheProgramGoesOn) {
    ShownWindow<> shown({.recordReports = false, .show = false});
    const std::unique_ptr<ui::MessageBoxAnswerer> boxes = ui::AnswerMessageBoxes();
    ScrollScript::running = ScrollScript{};
    ScrollScript::running.shown = &shown;
    ScrollScript::running.boxes = boxes.get();
    const UINT_PTR timer = SetTimer(nullptr, 0, 25, &ScrollScript::Tick);
    ASSERT_NE(timer, 0u);
    EXPECT_NO_THROW(shown.W().Run());
    KillTimer(nullptr, timer);
    ScrollScript& script = ScrollScript::running;
    for (auto& box : boxes->Take()) script.read.push_back(box);

    ASSERT_EQ(script.read.size(), 1u);
    EXPECT_EQ(script.read[0].caption, "计算受理费");
    EXPECT_EQ(script.read[0].text, "窗口系统调用失败：读取滚动值");
    EXPECT_EQ(script.step, 3);
    EXPECT_EQ(script.valueAfter, 1);
    EXPECT_EQ(script.topAfter, -500.0f);
    EXPECT_FALSE(shown.W().Loaded());
}

// The window 其他诉讼费用 has a backend of its own and never runs the loop: closing it must not end the
// main window's loop, which the one message queue of the thread would carry to it as WM_QUIT.
bool g_mainClosedByTimer = false;
HWND g_mainWindow = nullptr;
void CALLBACK CloseMain(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    g_mainClosedByTimer = true;
    PostMessageW(g_mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST(SecondWindow, ClosingItLeavesTheMainLoopRunning) {
    ShownWindow<> shown;
    auto backend = ui::MakeBackend();
    auto& second = dynamic_cast<Win32Backend&>(*backend);
    其他诉讼费用 other(std::move(backend));
    other.ShowFor(1000);
    ASSERT_TRUE(other.Loaded());
    // Closed as its frame's close box does, and nothing dispatched before the main loop runs.
    SendMessageW(Win32Probe::WindowHandle(second), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(other.Loaded());
    g_mainWindow = Win32Probe::WindowHandle(shown.Backend<Win32Backend>());
    g_mainClosedByTimer = false;
    ASSERT_NE(SetTimer(nullptr, 0, 100, &CloseMain), 0u);
    shown.W().Run();
    EXPECT_TRUE(g_mainClosedByTimer);
    EXPECT_FALSE(shown.W().Loaded());
}

TEST(AnsiCodePage, NarrowCopyIn936) {
    ASSERT_EQ(GetACP(), 936u) << "run in a zh_CN locale, as tools/display.sh does";
    struct Row {
        const char* utf8;
        const char* narrow;
    };
    const Row rows[] = {
        {"", ""},
        {"https://www.lawfirm.example/Topic.aspx?Id=15600",
         "https://www.lawfirm.example/Topic.aspx?Id=15600"},
        {"计算受理费", "\xBC\xC6\xCB\xE3\xCA\xDC\xC0\xED\xB7\xD1"},
        {"电话：010",
         "\xB5\xE7\xBB\xB0\xA3\xBA"
         "010"},
        {"ก", "?"},  // Thai is not in the code page
    };
    for (const Row& row : rows) EXPECT_EQ(ui::platform::ToAnsiCodePage(row.utf8), row.narrow) << row.utf8;
}

TEST(PlatformCalls, TheHandCursorIsTheSystemsOwn) {
    const auto hand = ui::platform::LoadHandCursor();
    EXPECT_EQ(reinterpret_cast<HCURSOR>(hand), LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));
    const auto previous = ui::platform::SetCursor(hand);
    EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(hand));
    ui::platform::SetCursor(previous);
}

}  // namespace

namespace {

// A move to a screen of another resolution (per monitor): the window is built again there from the
// plan at that dpi, with what the user typed and got, the scroll bar's value and the focus as they were.
TEST_F(Win32BackendTest, ANewResolutionRebuildsTheWindowFromThePlanKeepingWhatTheUserHas) {
    auto& window = m_shown.W();
    const int before = window.Plan().dotsPerInch;
    const int after = before == 144 ? 192 : 144;
    m_shown.EnterAmount("12345.67");
    m_shown.ClickOn("计算按钮");
    m_shown.Scroll(3);
    const std::int16_t value = window.滚动条.Value(), max = window.滚动条.Max();
    ASSERT_GT(value, 0);
    const float pageTop = window.大图框.Top();
    m_shown.Probe().TypeText(window.Id("受理费"), "");  // the focus on a box
    m_shown.Settle();
    ASSERT_EQ(m_shown.Probe().Focus(), window.Id("受理费"));

    const OwnHandles old = Win32Probe::Handles(m_backend);
    HWND oldTop = Win32Probe::WindowHandle(m_backend);
    RECT suggested{40, 30, 40 + 900, 30 + 600};
    SendMessageW(oldTop, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(after, after),
                 reinterpret_cast<LPARAM>(&suggested));
    m_shown.Settle();

    const ui::LayoutPlan plan = ui::PlanLayout(window.Design(), after);
    EXPECT_EQ(window.Plan().dotsPerInch, after);
    HWND top = Win32Probe::WindowHandle(m_backend);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(IsWindowVisible(top));
    RECT client{}, frame{};
    GetClientRect(top, &client);
    GetWindowRect(top, &frame);
    EXPECT_EQ(client.right, plan.clientWidth);
    EXPECT_EQ(client.bottom, plan.clientHeight);
    EXPECT_EQ(frame.left, suggested.left);
    EXPECT_EQ(frame.top, suggested.top);
    // Every box where the new plan puts it; the page where the program had scrolled it, at the new dpi.
    for (ControlId id = 0; id < window.Design().controls.size(); ++id) {
        HWND control = Win32Probe::ControlHandle(m_backend, id);
        if (!control) continue;
        SCOPED_TRACE(window.Design().controls[id].name);
        RECT box{};
        GetWindowRect(control, &box);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
        const ui::PixelRect& planned = plan.controls[id].box;
        const int plannedTop = id == window.Id("大图框") ? ui::TwipsToPixels(pageTop, after) : planned.top;
        EXPECT_EQ(box.left, planned.left);
        EXPECT_EQ(box.top, plannedTop);
        EXPECT_EQ(box.right - box.left, planned.width);
        EXPECT_EQ(box.bottom - box.top, planned.height);
    }
    auto font = reinterpret_cast<HFONT>(
        SendMessageW(Win32Probe::ControlHandle(m_backend, window.Id("标的额")), WM_GETFONT, 0, 0));
    LOGFONTW asked{};
    ASSERT_NE(GetObjectW(font, sizeof(asked), &asked), 0);
    EXPECT_EQ(asked.lfHeight, -MulDiv(18, after, 144));  // 9 points

    EXPECT_EQ(window.标的额.Text(), "12345.67");
    EXPECT_EQ(window.受理费.Text(), "108.64175");
    EXPECT_EQ(window.受理费减半.Text(), "54.320875");
    EXPECT_EQ(window.滚动条.Value(), value);
    EXPECT_EQ(window.滚动条.Max(), max);
    EXPECT_EQ(window.大图框.Top(), pageTop);
    EXPECT_EQ(m_shown.Probe().Focus(), window.Id("受理费"));
    // The old windows and what they drew with are given back; one window of the program is left.
    for (HWND gone : old.windows) EXPECT_FALSE(IsWindow(gone));
    for (HFONT gone : old.fonts) EXPECT_EQ(GetObjectType(gone), 0u);
    EXPECT_EQ(m_shown.Probe().TopLevelWindows(), 1);
    EXPECT_EQ(m_shown.Loads(), 1);

    // The window goes on at its new resolution: the page follows the scroll bar in the new pixels.
    m_shown.Scroll(1);
    RECT page{};
    HWND pageWindow = Win32Probe::ControlHandle(m_backend, window.Id("大图框"));
    GetWindowRect(pageWindow, &page);
    MapWindowPoints(nullptr, GetParent(pageWindow), reinterpret_cast<POINT*>(&page), 2);
    EXPECT_EQ(page.top, ui::TwipsToPixels(window.大图框.Top(), after));
    m_shown.EnterAmount("100000");
    m_shown.ClickOn("计算按钮");
    EXPECT_EQ(window.受理费.Text(), "2300");
    EXPECT_TRUE(m_shown.Reports().empty());
}

}  // namespace
