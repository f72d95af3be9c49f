// The window layer's lifecycle, dispatch and property contract over a backend of the test's own: what a
// handler's error of any type, a failed Load, a Clear from a control's own click and a close during a
// handler do to the window and the event loop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_design.h"
#include "common/errors.h"
#include "ui/controls.h"
#include "ui/window.h"

namespace {

struct FakeState {
    int builds = 0, shows = 0, destroys = 0, quits = 0;
    std::vector<std::string> boxes;  // the message boxes shown
    std::vector<int> moves;          // MoveTop's pixels
    std::vector<int> rebuilds;       // the resolution of each plan Rebuild was given
    ui::EventSink* sink = nullptr;
    bool failNativeSetText = false;
    std::string clipboard;
    std::vector<std::function<void()>> loopRaises;  // what each run of the loop raises, in turn
    int loopRuns = 0;
};

class FakeBackend : public ui::Backend {
public:
    explicit FakeBackend(FakeState& state, int dpi = 96) : m_state(state), m_dpi(dpi) {}
    int DotsPerInch() const override { return m_dpi; }
    void Build(const ui::WindowDesign&, const ui::LayoutPlan&, ui::EventSink& sink) override {
        ++m_state.builds;
        m_state.sink = &sink;
        m_texts.clear();
    }
    void Show() override { ++m_state.shows; }
    void Rebuild(const ui::LayoutPlan& plan) override { m_state.rebuilds.push_back(plan.dotsPerInch); }
    void Destroy() override {
        ++m_state.destroys;
        m_state.sink = nullptr;
    }
    std::string Text(ui::ControlId control) const override {
        const auto found = m_texts.find(control);
        return found == m_texts.end() ? "" : found->second;
    }
    void SetText(ui::ControlId control, std::string_view text) override {
        if (m_state.failNativeSetText) throw WindowSystemError("SetWindowTextW");
        m_texts[control] = text;
    }
    void MoveTop(ui::ControlId, int pixels) override { m_state.moves.push_back(pixels); }
    std::int16_t ScrollValue(ui::ControlId) const override { return m_value; }
    void SetScrollValue(ui::ControlId, std::int16_t value) override { m_value = value; }
    std::int16_t ScrollMax(ui::ControlId) const override { return m_max; }
    void SetScrollMax(ui::ControlId, std::int16_t value) override { m_max = value; }
    void ShowErrorBox(std::string_view caption, std::string_view message) override {
        m_state.boxes.push_back(std::string(caption) + ": " + std::string(message));
    }
    void CopyToClipboard(std::string_view text) override { m_state.clipboard = text; }
    void RunEventLoop() override {
        const std::size_t run = static_cast<std::size_t>(m_state.loopRuns++);
        if (run < m_state.loopRaises.size()) m_state.loopRaises[run]();
    }
    void QuitEventLoop() override { ++m_state.quits; }

private:
    FakeState& m_state;
    int m_dpi;
    std::map<ui::ControlId, std::string> m_texts;
    std::int16_t m_value = 0, m_max = 0;
};

ui::WindowDesign SmallWindow() {
    ui::WindowDesign design;
    design.caption = "计算受理费";
    design.controls = {
        {.name = "按钮", .kind = ui::ControlKind::CommandButton},
        {.name = "文本", .kind = ui::ControlKind::TextBox, .contextCommands = {"甲", "乙"}},
        {.name = "图框", .kind = ui::ControlKind::PictureBox, .top = 120, .height = 600},
        {.name = "滚动条", .kind = ui::ControlKind::VScrollBar},
    };
    return design;
}

struct Fixture : ::testing::Test {
    FakeState state;
    ui::Window window{SmallWindow(), std::make_unique<FakeBackend>(state)};
    ui::TextBox text{window, "文本"};
    ui::PictureBox page{window, "图框"};
    ui::VScrollBar bar{window, "滚动条"};
    void Click() { state.sink->OnControlEvent(window.Id("按钮"), ui::Event::Click, {}); }
};

// A menu command reaches the handler wired to its text, and no other; its failure is reported as a
// handler's; the clipboard is the backend's, refused while the window is not loaded.
TEST_F(Fixture, ContextCommandsByTheirTextAndTheClipboard) {
    std::vector<std::string> ran;
    window.OnContextCommand("文本", "乙", [&] {
        ran.push_back("乙");
        window.CopyToClipboard("复制的文字");
    });
    window.OnContextCommand("文本", "甲", [&] {
        ran.push_back("甲");
        throw OverflowError();
    });
    EXPECT_THROW(window.OnContextCommand("文本", "丙", [] {}), std::logic_error);
    EXPECT_THROW(window.OnContextCommand("按钮", "甲", [] {}), std::logic_error);
    EXPECT_THROW(window.CopyToClipboard("x"), WindowSystemError);
    window.Run();
    state.sink->OnContextCommand(window.Id("文本"), 1);
    EXPECT_EQ(ran, std::vector<std::string>{"乙"});
    EXPECT_EQ(state.clipboard, "复制的文字");
    state.sink->OnContextCommand(window.Id("文本"), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"乙", "甲"}));
    EXPECT_EQ(state.boxes, std::vector<std::string>{"计算受理费: 溢出"});
    EXPECT_TRUE(window.Loaded());
}

// The menu asks whether each command would do anything: a command without a handler would not, one whose
// predicate says no is disabled and does not run even when chosen, and a failing predicate is reported as
// a handler's failure, the command disabled.
TEST_F(Fixture, ContextCommandsDisabledWhileTheyWouldDoNothing) {
    bool may = false;
    int ran = 0;
    text.OnContextCommand(
        "乙", [&] { ++ran; }, [&] { return may; });
    const ui::ControlId id = window.Id("文本");
    EXPECT_FALSE(state.sink);
    window.Run();
    EXPECT_FALSE(state.sink->ContextCommandEnabled(id, 0));  // 甲 has no handler
    EXPECT_FALSE(state.sink->ContextCommandEnabled(id, 1));
    state.sink->OnContextCommand(id, 1);
    EXPECT_EQ(ran, 0);
    may = true;
    EXPECT_TRUE(state.sink->ContextCommandEnabled(id, 1));
    state.sink->OnContextCommand(id, 1);
    EXPECT_EQ(ran, 1);

    window.OnContextCommand(
        "文本", "甲", [&] { ++ran; }, []() -> bool { throw OverflowError(); });
    EXPECT_FALSE(state.sink->ContextCommandEnabled(id, 0));
    EXPECT_EQ(state.boxes, std::vector<std::string>{"计算受理费: 溢出"});
}

// A new resolution: the layer plans again, has the window rebuilt by that plan, and puts the tops the
// program moved, which it keeps in twips, at the new plan's pixels; the same resolution changes nothing.
TEST_F(Fixture, ANewResolutionIsPlannedAgainWithTheMovedTopsInItsPixels) {
    window.Run();
    page.SetTop(-300);
    state.moves.clear();
    state.sink->OnResolutionChanged(96);
    EXPECT_TRUE(state.rebuilds.empty());
    state.sink->OnResolutionChanged(144);
    EXPECT_EQ(state.rebuilds, std::vector<int>{144});
    EXPECT_EQ(window.Plan().dotsPerInch, 144);
    EXPECT_EQ(state.moves, std::vector<int>{-30});  // -300 twips at 144 dpi; the unmoved ones stay
    EXPECT_EQ(page.Top(), -300);
    page.SetTop(-600);
    EXPECT_EQ(state.moves.back(), -60);
    EXPECT_EQ(state.builds, 1);
    EXPECT_TRUE(state.boxes.empty());
}

TEST_F(Fixture, AHandlersErrorIsReportedAndTheWindowWorksOn) {
    window.OnClick("按钮", [this] {
        text.SetText("written before the failure");
        throw OverflowError();
    });
    window.Run();
    Click();
    EXPECT_EQ(state.boxes, std::vector<std::string>{"计算受理费: 溢出"});
    EXPECT_EQ(text.Text(), "written before the failure");
    EXPECT_TRUE(window.Loaded());
    EXPECT_EQ(state.quits, 0);
}

// Whatever leaves a handler reaches the report in Chinese, and the count of running handlers comes
// back down: an Unload in the failing handler still ends the loop once it has returned.
TEST_F(Fixture, EveryKindOfFailureReachesTheReportInChinese) {
    struct Row {
        const char* what;
        std::function<void()> raise;
        std::string report;
    };
    const std::vector<Row> rows = {
        {"the program's own", [] { throw FloatingPointError(); }, "浮点运算错误"},
        {"out of memory", [] { throw std::bad_alloc(); }, "内存不足"},
        {"an array too long", [] { throw std::bad_array_new_length(); }, "内存不足"},
        {"a library's", [] { throw std::out_of_range("vector::_M_range_check"); }, "程序内部错误"},
        {"no exception at all", [] { throw 42; }, "程序内部错误"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FakeState fresh;
        ui::Window w{SmallWindow(), std::make_unique<FakeBackend>(fresh)};
        std::vector<std::string> reports;
        w.SetErrorSink([&](std::string_view caption, std::string_view message) {
            reports.push_back(std::string(caption) + ": " + std::string(message));
        });
        bool unload = false;
        w.OnClick("按钮", [&] {
            if (unload) w.Unload();
            row.raise();
        });
        w.Run();
        fresh.sink->OnControlEvent(w.Id("按钮"), ui::Event::Click, {});
        EXPECT_EQ(reports, std::vector<std::string>{"计算受理费: " + row.report});
        EXPECT_TRUE(w.Loaded());
        EXPECT_EQ(fresh.quits, 0);
        unload = true;
        fresh.sink->OnControlEvent(w.Id("按钮"), ui::Event::Click, {});
        EXPECT_FALSE(w.Loaded());
        EXPECT_EQ(fresh.quits, 1);
        EXPECT_TRUE(fresh.boxes.empty());  // the sink, not the backend's box
    }
}

TEST_F(Fixture, AReportThatFailsItselfLeavesTheWindowWorking) {
    window.SetErrorSink([](std::string_view, std::string_view) { throw std::bad_alloc(); });
    int clicks = 0;
    window.OnClick("按钮", [&] {
        ++clicks;
        throw OverflowError();
    });
    window.Run();
    Click();
    Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(window.Loaded());
}

TEST_F(Fixture, ClearFromTheButtonsOwnClickKeepsTheLoopRunning) {
    int loads = 0;
    window.OnLoad([&] { ++loads; });
    window.OnClick("按钮", [this] {
        window.Unload();
        window.Show();
    });
    window.Run();
    text.SetText("typed");
    for (int i = 0; i < 3; ++i) Click();
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(state.builds, 4);
    EXPECT_EQ(state.destroys, 3);
    EXPECT_EQ(state.quits, 0);
    EXPECT_EQ(text.Text(), "");
}

TEST_F(Fixture, AFailedLoadLeavesNoHiddenWindowBehind) {
    bool failLoad = false;
    window.OnLoad([&] {
        if (failLoad) throw FloatingPointError();
    });
    window.OnClick("按钮", [&] {
        window.Unload();
        failLoad = true;
        window.Show();
    });
    window.Run();
    Click();
    EXPECT_FALSE(window.Loaded());
    EXPECT_EQ(state.destroys, 2);
    EXPECT_EQ(state.boxes, std::vector<std::string>{"计算受理费: 浮点运算错误"});
    EXPECT_EQ(state.quits, 1);  // no window loaded once the handler returned: the program ends
}

TEST_F(Fixture, ADesignWithAMistakeIsRefusedBeforeAnythingIsBuilt) {
    ui::WindowDesign design = SmallWindow();
    design.controls[1].container = "按钮";
    ui::Window w{design, std::make_unique<FakeBackend>(state)};
    w.Run();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(state.builds, 0);
    EXPECT_EQ(state.boxes,
              std::vector<std::string>{"计算受理费: 设计表有误：控件“文本”的容器“按钮”不是图片框"});
    EXPECT_EQ(state.quits, 1);
}

TEST_F(Fixture, HandlesRaiseWhenTheWindowIsNotLoaded) {
    EXPECT_THROW(text.Text(), WindowSystemError);
    window.Run();
    EXPECT_NO_THROW(text.SetText("x"));
    window.Unload();
    EXPECT_THROW(text.SetText("y"), WindowSystemError);
}

TEST_F(Fixture, TopKeepsTheTwipsAsSetAndMovesByThePlansResolution) {
    FakeState at144;
    ui::Window w{SmallWindow(), std::make_unique<FakeBackend>(at144, 144)};
    ui::PictureBox box{w, "图框"};
    w.Run();
    EXPECT_EQ(box.Top(), 120.0f);
    EXPECT_EQ(box.Height(), 600.0f);
    box.SetTop(-1000.4f);
    EXPECT_EQ(box.Top(), -1000.4f);
    EXPECT_EQ(at144.moves, std::vector<int>{-100});  // 1000.4 twips at 144 dpi are 100.04 pixels
    w.Unload();
    w.Show();
    EXPECT_EQ(box.Top(), 120.0f);  // a new load starts from the design
}

TEST_F(Fixture, ABackendsOwnFailureIsReportedUnderTheLayersText) {
    window.Run();
    state.failNativeSetText = true;
    try {
        text.SetText("1");
        ADD_FAILURE() << "accepted";
    } catch (const WindowSystemError& error) {
        EXPECT_EQ(std::string(error.what()), "窗口系统调用失败：设置文本");
    }
}

TEST_F(Fixture, ScrollValuesOutsideZeroToTheMaximumAreRefusedBeforeTheBackend) {
    window.Run();
    bar.SetMax(5);
    EXPECT_THROW(bar.SetValue(6), WindowSystemError);
    EXPECT_THROW(bar.SetValue(-1), WindowSystemError);
    EXPECT_EQ(bar.Value(), 0);
    bar.SetValue(5);
    EXPECT_EQ(bar.Value(), 5);
    EXPECT_THROW(bar.SetMax(-1), WindowSystemError);
    EXPECT_EQ(bar.Max(), 5);
}

// The layer, not each backend, takes the value down to a new maximum below it.
TEST_F(Fixture, ANewMaximumBelowTheValueTakesTheValueDown) {
    window.Run();
    bar.SetMax(5);
    bar.SetValue(5);
    bar.SetMax(3);
    EXPECT_EQ(bar.Value(), 3);
    EXPECT_EQ(bar.Max(), 3);
    bar.SetMax(4);
    EXPECT_EQ(bar.Value(), 3);
}

// Laid out as one column, Tab walks the column's order the backend hands over; back as planned, and in a
// new build, the plan's again (this design's has no control in it: Tab does nothing).
TEST_F(Fixture, TabWalksTheColumnsOrderWhileLaidOutAsOne) {
    window.Run();
    ASSERT_TRUE(window.Plan().tabOrder.empty());
    const ui::ControlId box = window.Id("文本"), button = window.Id("按钮");
    const auto tab = [&](std::optional<ui::ControlId> from) {
        return state.sink->OnKey(from, {.key = ui::KeyName::Tab});
    };
    const ui::KeyAnswer none{.action = ui::KeyAnswer::Action::Swallow};
    EXPECT_EQ(tab(std::nullopt), none);
    state.sink->OnColumnTabOrder(std::vector<ui::ControlId>{box, button});
    EXPECT_EQ(
        tab(std::nullopt),
        (ui::KeyAnswer{.action = ui::KeyAnswer::Action::MoveFocus, .focusTo = box, .selectText = true}));
    EXPECT_EQ(tab(box), (ui::KeyAnswer{.action = ui::KeyAnswer::Action::MoveFocus, .focusTo = button}));
    state.sink->OnColumnTabOrder(std::nullopt);
    EXPECT_EQ(tab(box), none);

    state.sink->OnColumnTabOrder(std::vector<ui::ControlId>{box, button});
    window.Unload();
    window.Show();
    EXPECT_EQ(tab(box), none);
}

TEST_F(Fixture, ClosingByTheFrameEndsTheLoopAndRunsNoHandler) {
    int clicks = 0;
    window.OnClick("按钮", [&] { ++clicks; });
    window.Run();
    ui::EventSink* sink = state.sink;
    state.sink->OnCloseRequested();
    EXPECT_FALSE(window.Loaded());
    EXPECT_EQ(state.destroys, 1);
    EXPECT_EQ(state.quits, 1);
    sink->OnControlEvent(window.Id("按钮"), ui::Event::Click, {});  // a late event of the old window
    EXPECT_EQ(clicks, 0);
}

// A close asked for while a handler runs (its message box lets the frame be used) is one more
// unload: the window goes through Destroy, and the loop ends only once the handler has returned.
TEST_F(Fixture, ClosingWhileAHandlerRunsEndsTheLoopOnlyAfterIt) {
    int quitsInside = -1;
    bool loadedInside = true;
    window.OnClick("按钮", [&] {
        state.sink->OnCloseRequested();
        quitsInside = state.quits;
        loadedInside = window.Loaded();
        EXPECT_THROW(text.SetText("x"), WindowSystemError);
    });
    window.Run();
    Click();
    EXPECT_EQ(quitsInside, 0);
    EXPECT_FALSE(loadedInside);
    EXPECT_EQ(state.destroys, 1);
    EXPECT_EQ(state.quits, 1);
}

// A tooltip is the handler's text, asked for each time; a handler's failure is reported like any other and
// shows none; an unloaded window and a box without a handler show none.
TEST_F(Fixture, ATooltipIsWorkedOutWhenAskedAndAFailureShowsNone) {
    EXPECT_THROW(window.OnToolTip("按钮", [] { return std::optional<std::string>("x"); }), std::logic_error);
    int asked = 0;
    window.OnToolTip("文本", [&]() -> std::optional<std::string> {
        if (++asked == 3) throw OverflowError();
        return text.Text().empty() ? std::nullopt : std::optional<std::string>("有 " + text.Text());
    });
    window.Run();
    const ui::ControlId box = window.Id("文本");
    EXPECT_EQ(state.sink->OnToolTipRequested(box), std::nullopt);
    text.SetText("50");
    EXPECT_EQ(state.sink->OnToolTipRequested(box), "有 50");
    EXPECT_EQ(state.sink->OnToolTipRequested(box), std::nullopt);
    EXPECT_EQ(state.boxes, std::vector<std::string>{"计算受理费: 溢出"});
    EXPECT_EQ(state.sink->OnToolTipRequested(window.Id("按钮")), std::nullopt);
    EXPECT_EQ(asked, 3);

    ui::EventSink* sink = state.sink;
    window.Unload();
    EXPECT_EQ(sink->OnToolTipRequested(box), std::nullopt);
    EXPECT_EQ(asked, 3);
}

// A handle names its control and its kind: one of another kind, or a name the design lacks, is refused
// when the window object is made, naming the control and both kinds, before anything is built.
TEST(Handles, AHandleOfAnotherKindIsRefusedWhenTheWindowIsMade) {
    struct Row {
        const char* what;
        std::function<void(ui::Window&)> make;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"a text box over a picture box",
         [](ui::Window& w) {
             ui::TextBox{w, "图框"};
         },
         "设计表有误：控件“图框”是图片框，句柄却是文本框"},
        {"a picture box over a text box",
         [](ui::Window& w) {
             ui::PictureBox{w, "文本"};
         },
         "设计表有误：控件“文本”是文本框，句柄却是图片框"},
        {"a scroll bar over a button",
         [](ui::Window& w) {
             ui::VScrollBar{w, "按钮"};
         },
         "设计表有误：控件“按钮”是命令按钮，句柄却是垂直滚动条"},
        {"a button over a scroll bar",
         [](ui::Window& w) {
             ui::CommandButton{w, "滚动条"};
         },
         "设计表有误：控件“滚动条”是垂直滚动条，句柄却是命令按钮"},
        {"a label over a button",
         [](ui::Window& w) {
             ui::Label{w, "按钮"};
         },
         "设计表有误：控件“按钮”是命令按钮，句柄却是标签"},
        {"a name the design lacks",
         [](ui::Window& w) {
             ui::TextBox{w, "没有"};
         },
         "设计表有误：没有文本框“没有”"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FakeState state;
        ui::Window window{SmallWindow(), std::make_unique<FakeBackend>(state)};
        try {
            row.make(window);
            ADD_FAILURE() << "the handle was made";
        } catch (const ui::DesignError& error) {
            EXPECT_EQ(error.what(), row.message);
        }
        EXPECT_EQ(state.builds, 0);
    }
}

// The window's own handles are checked as its object is made: a design whose page box is a text box
// is refused there, not at the handler's first use of the page.
TEST(Handles, TheMainWindowRefusesADesignWhoseControlIsOfAnotherKind) {
    ui::WindowDesign design = MainWindowDesign();
    for (ui::ControlDesign& control : design.controls)
        if (control.name == "大图框") control.kind = ui::ControlKind::TextBox;
    FakeState state;
    try {
        计算受理费 window(std::make_unique<FakeBackend>(state), design);
        ADD_FAILURE() << "the window was made";
    } catch (const ui::DesignError& error) {
        EXPECT_STREQ(error.what(), "设计表有误：控件“大图框”是文本框，句柄却是图片框");
    }
    EXPECT_EQ(state.builds, 0);
}

// Wired through its handle, a handler hears its own control's event and no other's.
TEST_F(Fixture, AHandlerWiredThroughItsHandleHearsItsOwnControl) {
    ui::CommandButton button{window, "按钮"};
    int clicks = 0, changes = 0;
    button.OnClick([&] { ++clicks; });
    bar.OnChange([&] { ++changes; });
    window.Run();
    Click();
    state.sink->OnControlEvent(window.Id("滚动条"), ui::Event::Change, {});
    state.sink->OnControlEvent(window.Id("滚动条"), ui::Event::Click, {});
    state.sink->OnControlEvent(window.Id("按钮"), ui::Event::Change, {});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
}

// What a backend's loop rethrows (a window procedure's parked failure) is reported as a handler's is,
// and the loop runs again while the window is loaded; once it is not, Run returns.
TEST_F(Fixture, WhatTheLoopRaisesIsReportedAndTheLoopGoesOn) {
    state.loopRaises = {[] { throw WindowSystemError("读取滚动值"); }, [] { throw std::bad_alloc(); },
                        [] { throw 42; }};
    window.Run();
    EXPECT_EQ(state.loopRuns, 4);
    EXPECT_EQ(state.boxes, (std::vector<std::string>{"计算受理费: 窗口系统调用失败：读取滚动值",
                                                     "计算受理费: 内存不足", "计算受理费: 程序内部错误"}));
    EXPECT_TRUE(window.Loaded());

    FakeState closing;
    ui::Window closed{SmallWindow(), std::make_unique<FakeBackend>(closing)};
    closing.loopRaises = {[&] {
        closed.Unload();
        throw WindowSystemError("读取滚动值");
    }};
    closed.Run();
    EXPECT_EQ(closing.loopRuns, 1);
    EXPECT_EQ(closing.boxes, std::vector<std::string>{"计算受理费: 窗口系统调用失败：读取滚动值"});
}

}  // namespace
