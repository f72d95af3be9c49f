// What the two programs must do alike where a toolkit would choose for itself, on the real window
// 计算受理费 through the backend's probe: Tab into a text box, arrow keys on a button, the wheel over the
// scroll bar, a held Enter or Space, and the two lines as drawn. The same table runs against Qt
// (offscreen) and Win32 (under Wine); the rules themselves are in ui/keyboard.h and the plan.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/shown_window.h"
#include "ui/design.h"
#include "ui/testing/test_probe.h"

namespace {

using ui::Key;

class WindowBehaviourTest : public ::testing::Test, public ShownWindow<> {
protected:
    // As a user reaches a control without clicking it: by Tab, or by Shift+Tab.
    void TabTo(const std::string& name, Key key = Key::Tab) {
        for (std::size_t i = 0; i <= W().Plan().tabOrder.size() && Probe().Focus() != Id(name); ++i)
            Press(key);
        ASSERT_EQ(Probe().Focus(), Id(name)) << "Tab never reached " << name;
    }
    // The control that Tab (or Shift+Tab) reaches just before name.
    std::string StopBefore(const std::string& name, Key key) const {
        const auto& order = ui::PlanLayout(m_design, 96).tabOrder;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] != Id(name)) continue;
            const std::size_t before =
                key == Key::Tab ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
            return m_design.controls[order[before]].name;
        }
        ADD_FAILURE() << name << " takes no focus";
        return {};
    }

    const ui::WindowDesign m_design = MainWindowDesign();
};

// Arriving by Tab or Shift+Tab selects a box's text, so that typing replaces it: "0", then "5", is "5".
TEST_F(WindowBehaviourTest, TabIntoATextBoxSelectsItsText) {
    for (const char* box : {"标的额", "受理费", "受理费减半"}) {
        for (Key key : {Key::Tab, Key::ShiftTab}) {
            SCOPED_TRACE(std::string(box) + (key == Key::Tab ? " by Tab" : " by Shift+Tab"));
            W().标的额.SetText("0");
            W().受理费.SetText("0");
            W().受理费减半.SetText("0");
            TabTo(StopBefore(box, key), key);
            Press(key);
            ASSERT_EQ(Probe().Focus(), Id(box));
            Type(box, "5");
            EXPECT_EQ(Shown(box), "5");
        }
    }
    // A click puts the caret where it is and selects nothing.
    W().标的额.SetText("0");
    ClickAt("标的额", {Probe().Geometry(Id("标的额")).width - 3, CentreOf("标的额").y});
    Type("标的额", "5");
    EXPECT_EQ(Shown("标的额"), "05");
    EXPECT_TRUE(Reports().empty());
}

// Arrows on a focused button leave the focus where it is and press nothing; a later Space presses that
// same button, and types into no box.
TEST_F(WindowBehaviourTest, ArrowKeysOnAButtonDoNothing) {
    for (const char* button : {"计算按钮", "清空按钮", "法条依据按钮"}) {
        SCOPED_TRACE(button);
        TabTo(button);
        for (Key key : {Key::Right, Key::Left, Key::Down, Key::Up, Key::Right}) {
            Press(key);
            EXPECT_EQ(Probe().Focus(), Id(button));
        }
        EXPECT_EQ(Loads(), 1);
    }
    W().标的额.SetText("100000");
    TabTo("计算按钮");
    Press(Key::Right);
    Press(Key::Down);
    EXPECT_EQ(Shown("受理费"), "");
    Press(Key::Space);
    EXPECT_EQ(Shown("受理费"), "2300");
    EXPECT_EQ(Shown("受理费减半"), "1150");
    EXPECT_EQ(Probe().Focus(), Id("计算按钮"));
    EXPECT_TRUE(Reports().empty());
}

// One step per notch, through 滚动条_Change (the page moves by 500 twips a step), kept within the range;
// the wheel anywhere else scrolls nothing.
TEST_F(WindowBehaviourTest, TheWheelOverTheScrollBarStepsOncePerNotch) {
    struct Row {
        int notches;
        std::int16_t value;
    };
    for (const char* elsewhere : {"大图框", "标的额", "计算按钮", "受理费"}) {
        SCOPED_TRACE(elsewhere);
        Probe().Wheel(Id(elsewhere), 2);
        Settle();
        EXPECT_EQ(W().滚动条.Value(), 0);
        EXPECT_EQ(W().大图框.Top(), 120.0f);
    }
    const std::vector<Row> rows = {{1, 1}, {2, 3}, {-1, 2}, {-10, 0}, {4, 4}, {100, 11}, {1, 11}, {-3, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.notches);
        Probe().Wheel(Id("滚动条"), row.notches);
        Settle();
        EXPECT_EQ(W().滚动条.Value(), row.value);
        EXPECT_EQ(W().大图框.Top(), -500.0f * row.value);
    }
    EXPECT_TRUE(Reports().empty());
}

// However long Enter or Space is held on a button, it is one press: an amount beyond a double reports
// its overflow once per press of 计算, and 清空 loads the window once.
TEST_F(WindowBehaviourTest, AHeldEnterOrSpacePressesAButtonOnce) {
    W().标的额.SetText("1e400");
    for (Key key : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(key == Key::Enter ? "Enter" : "Space");
        TabTo("计算按钮");
        Probe().HoldKey(key, 6);
        Settle();
        EXPECT_EQ(Reports(), std::vector<std::string>{"溢出"});
        Probe().HoldKey(key, 0);
        Settle();
        EXPECT_EQ(Reports(), std::vector<std::string>{"溢出"});
    }
    TabTo("清空按钮");
    Probe().HoldKey(Key::Enter, 6);
    Settle();
    EXPECT_EQ(Loads(), 2);
}

bool Dark(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 0x60;
}

// Each line drawn exactly as long as designed, 2040 twips: 136 pixels at 96 dpi, from its upper end
// down, the pixel beyond it left as the page.
TEST_F(WindowBehaviourTest, EachLineIsDrawnAsLongAsDesigned) {
    const ui::Picture picture = Probe().GrabClient();
    if (picture.scale != 1) GTEST_SKIP() << "the screen is scaled";
    ASSERT_EQ(W().Plan().dotsPerInch, 96);
    const ui::PixelRect page = Probe().Geometry(Id("大图框"));
    for (const char* line : {"Line1", "Line2"}) {
        SCOPED_TRACE(line);
        const ui::PlannedControl& planned = W().Plan().controls[Id(line)];
        // Inside the page's single border.
        const int x = page.left + 1 + planned.lineFrom.x;
        const int top = page.top + 1 + planned.lineFrom.y;
        int length = 0;
        while (top + length < picture.height && Dark(picture.At(x, top + length))) ++length;
        EXPECT_EQ(length, 136);
        EXPECT_FALSE(Dark(picture.At(x, top - 1)));
        EXPECT_FALSE(Dark(picture.At(x - 1, top + 68)));
        EXPECT_FALSE(Dark(picture.At(x + 1, top + 68)));
    }
}

}  // namespace
