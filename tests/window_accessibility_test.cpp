// What a screen reader is told of the window 计算受理费: each box is named by its label, each button by
// its caption, and the home-page link is a link named by its address. Backend-neutral: Qt's accessibility
// offscreen, and on Win32 what MSAA reads under Wine.
#include <gtest/gtest.h>

#include <string>

#include "app/maker.h"
#include "tests/shown_window.h"

namespace {

using ui::AccessibleRole;

class AccessibilityTest : public ::testing::Test, public ShownWindow<> {
public:
    ui::AccessibleInfo Told(std::string_view name) { return Probe().Accessible(Id(name)); }
};

TEST_F(AccessibilityTest, EveryControlANameOfItsOwn) {
    const struct {
        const char* control;
        std::string name;
        AccessibleRole role;
    } rows[] = {
        {"标的额", "标的额", AccessibleRole::Text},
        {"受理费", "受理费", AccessibleRole::Text},
        {"受理费减半", "受理费减半", AccessibleRole::Text},
        {"计算按钮", "计算", AccessibleRole::Button},
        {"清空按钮", "清空", AccessibleRole::Button},
        {"法条依据按钮", "法条依据", AccessibleRole::Button},
        {"主页", std::string(HomePageAddress), AccessibleRole::Link},
    };
    // Clear builds the window again: it is told the same.
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "after 清空" : "at start-up");
        if (cleared) ClickOn("清空按钮");
        for (const auto& row : rows) {
            const ui::AccessibleInfo told = Told(row.control);
            EXPECT_EQ(told.name, row.name) << row.control;
            EXPECT_EQ(told.role, row.role) << row.control;
        }
    }
    // Above its box, where MSAA and UI Automation look for the name of a box without one of its own.
    for (const char* box : {"标的额", "受理费", "受理费减半"})
        EXPECT_TRUE(Probe().IsAbove(W().Plan().controls[Id(box)].labelledBy.value(), Id(box))) << box;
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
