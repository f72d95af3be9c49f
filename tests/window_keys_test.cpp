// The keys that press a command button, on the window's own design with wires of the test's own:
// Enter and Space press a focused button once; in a text box Enter and Esc press nothing, since the
// window has no default or cancel button. The same file runs against both backends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window_design.h"
#include "ui/error_recorder.h"
#include "ui/test_probe.h"
#include "ui/window.h"

namespace {

constexpr const char* kButtons[] = {"计算按钮", "清空按钮", "法条依据按钮"};
constexpr const char* kBoxes[] = {"标的额", "受理费", "受理费减半"};

class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = ui::MakeBackend();
        m_probe = ui::MakeProbe(*backend);
        m_window = std::make_unique<ui::Window>(MainWindowDesign(), std::move(backend));
        m_reports.Attach(*m_window);
        for (const char* name : kButtons)
            m_window->OnClick(name, [this, name] { m_clicks.emplace_back(name); });
        m_window->Show();
        m_probe->ProcessEvents();
    }

    ui::ControlId Id(const char* name) const { return m_window->Id(name); }
    void Press(ui::Key key) {
        m_probe->PressKey(key);
        m_probe->ProcessEvents();
    }
    // As a user reaches a button without pressing it: by Tab.
    void TabTo(const char* name) {
        for (std::size_t i = 0; i <= m_window->Plan().tabOrder.size() && m_probe->Focus() != Id(name); ++i)
            Press(ui::Key::Tab);
        ASSERT_EQ(m_probe->Focus(), Id(name)) << "Tab never reached " << name;
    }
    std::vector<std::string> TakeClicks() { return std::exchange(m_clicks, {}); }

    ui::ErrorRecorder m_reports;
    std::unique_ptr<ui::Window> m_window;
    std::unique_ptr<ui::TestProbe> m_probe;
    std::vector<std::string> m_clicks;
};

TEST_F(WindowKeysTest, EnterAndSpacePressTheFocusedButtonOnce) {
    for (const char* button : kButtons) {
        for (ui::Key key : {ui::Key::Enter, ui::Key::Space}) {
            SCOPED_TRACE(std::string(button) + (key == ui::Key::Enter ? " Enter" : " Space"));
            TabTo(button);
            Press(key);
            EXPECT_EQ(TakeClicks(), std::vector<std::string>{button});
            EXPECT_EQ(m_probe->Focus(), Id(button));
        }
    }
    EXPECT_TRUE(m_reports.Take().empty());
}

TEST_F(WindowKeysTest, EnterAndEscapeInATextBoxPressNothingAndKeepItsText) {
    for (const char* box : kBoxes) {
        m_probe->TypeText(Id(box), "12345.67");
        m_probe->ProcessEvents();
        for (ui::Key key : {ui::Key::Enter, ui::Key::Escape}) {
            SCOPED_TRACE(std::string(box) + (key == ui::Key::Enter ? " Enter" : " Esc"));
            Press(key);
            EXPECT_TRUE(TakeClicks().empty());
            EXPECT_EQ(m_probe->ShownText(Id(box)), "12345.67");
            EXPECT_EQ(m_probe->Focus(), Id(box));
            EXPECT_TRUE(m_probe->WindowVisible());
        }
    }
    // Nor did the window answer Esc by closing.
    EXPECT_TRUE(m_window->Loaded());
    EXPECT_TRUE(m_reports.Take().empty());
}

}  // namespace
