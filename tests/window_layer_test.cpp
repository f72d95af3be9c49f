// The window layer's lifecycle and dispatch over a backend of the test's own: what a handler's error,
// a failed Load and a Clear from a control's own click do to the window and the event loop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/errors.h"
#include "ui/controls.h"
#include "ui/window.h"

namespace {

struct FakeState {
    int builds = 0, shows = 0, destroys = 0, quits = 0;
    std::vector<std::string> reports;
    ui::EventSink* sink = nullptr;
};

class FakeBackend : public ui::Backend {
public:
    explicit FakeBackend(FakeState& state) : m_state(state) {}
    void Build(const ui::WindowDesign&, ui::EventSink& sink) override {
        ++m_state.builds;
        m_state.sink = &sink;
        m_texts.clear();
    }
    void Show() override { ++m_state.shows; }
    void Destroy() override {
        ++m_state.destroys;
        m_state.sink = nullptr;
    }
    std::string Text(ui::ControlId control) const override {
        const auto found = m_texts.find(control);
        return found == m_texts.end() ? "" : found->second;
    }
    void SetText(ui::ControlId control, std::string_view text) override { m_texts[control] = text; }
    float Top(ui::ControlId) const override { return 0; }
    void SetTop(ui::ControlId, float) override {}
    float Height(ui::ControlId) const override { return 0; }
    std::int16_t ScrollValue(ui::ControlId) const override { return 0; }
    void SetScrollValue(ui::ControlId, std::int16_t) override {}
    std::int16_t ScrollMax(ui::ControlId) const override { return 0; }
    void SetScrollMax(ui::ControlId, std::int16_t) override {}
    void ReportError(std::string_view caption, std::string_view message) override {
        m_state.reports.push_back(std::string(caption) + ": " + std::string(message));
    }
    void RunEventLoop() override {}
    void QuitEventLoop() override { ++m_state.quits; }

private:
    FakeState& m_state;
    std::map<ui::ControlId, std::string> m_texts;
};

ui::WindowDesign TwoControls() {
    ui::WindowDesign design;
    design.caption = "计算受理费";
    design.controls.resize(2);
    design.controls[0].name = "按钮";
    design.controls[0].kind = ui::ControlKind::CommandButton;
    design.controls[1].name = "文本";
    design.controls[1].kind = ui::ControlKind::TextBox;
    return design;
}

struct Fixture : ::testing::Test {
    FakeState state;
    ui::Window window{TwoControls(), std::make_unique<FakeBackend>(state)};
    ui::TextBox text{window, "文本"};
    void Click() { state.sink->OnControlEvent(window.Id("按钮"), ui::Event::Click, {}); }
};

TEST_F(Fixture, AHandlersErrorIsReportedAndTheWindowWorksOn) {
    window.OnClick("按钮", [this] {
        text.SetText("written before the failure");
        throw OverflowError();
    });
    window.Run();
    Click();
    EXPECT_EQ(state.reports, std::vector<std::string>{"计算受理费: 溢出"});
    EXPECT_EQ(text.Text(), "written before the failure");
    EXPECT_TRUE(window.Loaded());
    EXPECT_EQ(state.quits, 0);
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
    EXPECT_EQ(state.reports, std::vector<std::string>{"计算受理费: 浮点运算错误"});
    EXPECT_EQ(state.quits, 1);  // no window loaded once the handler returned: the program ends
}

TEST_F(Fixture, HandlesRaiseWhenTheWindowIsNotLoaded) {
    EXPECT_THROW(text.Text(), WindowSystemError);
    window.Run();
    EXPECT_NO_THROW(text.SetText("x"));
    window.Unload();
    EXPECT_THROW(text.SetText("y"), WindowSystemError);
}

TEST_F(Fixture, ClosingByTheFrameEndsTheLoopAndRunsNoHandler) {
    int clicks = 0;
    window.OnClick("按钮", [&] { ++clicks; });
    window.Run();
    ui::EventSink* sink = state.sink;
    state.sink->OnClosedByUser();
    EXPECT_FALSE(window.Loaded());
    EXPECT_EQ(state.quits, 1);
    sink->OnControlEvent(window.Id("按钮"), ui::Event::Click, {});  // a late event of the old window
    EXPECT_EQ(clicks, 0);
}

}  // namespace
