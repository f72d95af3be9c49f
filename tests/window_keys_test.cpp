// The keys that press a command button, on the window's own design with wires of the test's own:
// Enter and Space press a focused button once; in a text box Enter and Esc press nothing, since the
// window has no default or cancel button. The same file runs against both backends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/shown_window.h"
#include "ui/window.h"

namespace {

constexpr const char* kButtons[] = {"计算按钮", "清空按钮", "法条依据按钮"};
constexpr const char* kBoxes[] = {"标的额", "受理费", "受理费减半"};

class WindowKeysTest : public ::testing::Test {
protected:
    // As a user reaches a button without pressing it: by Tab.
    void TabTo(const char* name) {
        for (std::size_t i = 0;
             i <= m_shown.W().Plan().tabOrder.size() && m_shown.Probe().Focus() != Id(name); ++i)
            m_shown.Press(ui::Key::Tab);
        ASSERT_EQ(m_shown.Probe().Focus(), Id(name)) << "Tab never reached " << name;
    }
    ui::ControlId Id(const char* name) const { return m_shown.Id(name); }
    std::vector<std::string> TakeClicks() { return std::exchange(m_clicks, {}); }

    std::vector<std::string> m_clicks;  // filled by the window's handlers: declared before it
    ShownWindow<ui::Window> m_shown{{.beforeShow = [this](ui::Window& window) {
        for (const char* name : kButtons) window.OnClick(name, [this, name] { m_clicks.emplace_back(name); });
    }}};
};

TEST_F(WindowKeysTest, EnterAndSpacePressTheFocusedButtonOnce) {
    for (const char* button : kButtons) {
        for (ui::Key key : {ui::Key::Enter, ui::Key::Space}) {
            SCOPED_TRACE(std::string(button) + (key == ui::Key::Enter ? " Enter" : " Space"));
            TabTo(button);
            m_shown.Press(key);
            EXPECT_EQ(TakeClicks(), std::vector<std::string>{button});
            EXPECT_EQ(m_shown.Probe().Focus(), Id(button));
        }
    }
    EXPECT_TRUE(m_shown.Reports().empty());
}

TEST_F(WindowKeysTest, EnterAndEscapeInATextBoxPressNothingAndKeepItsText) {
    for (const char* box : kBoxes) {
        m_shown.Type(box, "12345.67");
        for (ui::Key key : {ui::Key::Enter, ui::Key::Escape}) {
            SCOPED_TRACE(std::string(box) + (key == ui::Key::Enter ? " Enter" : " Esc"));
            m_shown.Press(key);
            EXPECT_TRUE(TakeClicks().empty());
            EXPECT_EQ(m_shown.Shown(box), "12345.67");
            EXPECT_EQ(m_shown.Probe().Focus(), Id(box));
            EXPECT_TRUE(m_shown.Probe().WindowVisible());
        }
    }
    // Nor did the window answer Esc by closing.
    EXPECT_TRUE(m_shown.W().Loaded());
    EXPECT_TRUE(m_shown.Reports().empty());
}

}  // namespace
