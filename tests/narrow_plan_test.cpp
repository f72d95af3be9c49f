// The one-column plan of a screen narrower than the designed window (the page on a phone): the real
// designs at the widths of ordinary phones, each control inside the width, large enough to read and to
// touch, in reading order, the commands and the working under the results. No display.
#include "ui/narrow_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_design.h"
#include "app/other_fees_window_design.h"

namespace {

using ui::ControlId;
using ui::ControlKind;
using ui::PixelRect;

ControlId IdOf(const ui::WindowDesign& design, const std::string& name) {
    for (ControlId id = 0; id < design.controls.size(); ++id)
        if (design.controls[id].name == name) return id;
    ADD_FAILURE() << "no control " << name;
    return 0;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// What every narrow plan keeps to, whatever the design: inside the width, large enough, no two boxes on
// one another, the height holding them all.
void ExpectFitsAndTouchable(const ui::WindowDesign& design, const ui::NarrowPlan& plan, int width) {
    EXPECT_EQ(plan.width, std::max(width, ui::kNarrowMinWidth));
    std::vector<PixelRect> taken;
    for (ControlId id = 0; id < design.controls.size(); ++id) {
        const ui::NarrowControl& control = plan.controls[id];
        const ControlKind kind = design.controls[id].kind;
        SCOPED_TRACE(design.controls[id].name);
        if (!control.shown) continue;
        EXPECT_GE(control.box.left, 0);
        EXPECT_LE(control.box.left + control.box.width, plan.width);
        EXPECT_LE(control.box.top + control.box.height, plan.height);
        if (kind == ControlKind::PictureBox || control.flowsIn) continue;
        EXPECT_GE(control.fontPixels, 16);
        if (kind == ControlKind::TextBox || kind == ControlKind::CommandButton) {
            EXPECT_GE(control.box.height, 44);
            EXPECT_GE(control.box.width, 44);
        }
        taken.push_back(control.box);
    }
    for (const ui::NarrowCommand& command : plan.commands) {
        SCOPED_TRACE(command.text);
        EXPECT_GE(command.rect.left, 0);
        EXPECT_LE(command.rect.left + command.rect.width, plan.width);
        EXPECT_GE(command.rect.height, 44);
        taken.push_back(command.rect);
    }
    for (std::size_t a = 0; a < taken.size(); ++a)
        for (std::size_t b = a + 1; b < taken.size(); ++b)
            EXPECT_FALSE(Overlap(taken[a], taken[b])) << a << " and " << b;
}

struct AtWidth {
    int width;
    bool buttonsInOneRow;
    bool commandsInPairs;
};

TEST(NarrowPlan, TheMainWindowAtEachPhoneWidthIsOneColumnInReadingOrder) {
    const ui::WindowDesign design = MainWindowDesign();
    const std::vector<std::string> reading = {"Label49",  "Label48",      "Label10", "标的额",     "Label47",
                                              "Label43",  "受理费",       "Label37", "受理费减半", "计算按钮",
                                              "清空按钮", "法条依据按钮", "Label7"};
    const std::vector<std::string> commands = {"受理费：复制金额（含大写）", "受理费：复制计算过程",
                                               "受理费：其他诉讼费用…",      "受理费减半：复制金额（含大写）",
                                               "受理费减半：复制计算过程",   "受理费减半：其他诉讼费用…"};
    for (const AtWidth& row : std::vector<AtWidth>{
             {320, true, false}, {375, true, false}, {414, true, false}, {600, true, true}}) {
        SCOPED_TRACE(row.width);
        const ui::NarrowPlan plan = ui::PlanNarrowLayout(design, row.width);
        ExpectFitsAndTouchable(design, plan, row.width);

        std::vector<std::string> order;
        for (ControlId id : plan.order) order.push_back(design.controls[id].name);
        EXPECT_EQ(order, reading);
        for (const char* hidden : {"滚动条", "Line1", "Line2"})
            EXPECT_FALSE(plan.controls[IdOf(design, hidden)].shown);
        // Tab walks the designed order, without the scroll bar that the column does not show.
        std::vector<std::string> tabs;
        for (ControlId id : plan.tabOrder) tabs.push_back(design.controls[id].name);
        EXPECT_EQ(tabs, (std::vector<std::string>{"大图框", "法条依据按钮", "标的额", "受理费减半", "受理费",
                                                  "清空按钮", "计算按钮"}));
        EXPECT_EQ(plan.controls[IdOf(design, "大图框")].box, (PixelRect{0, 0, plan.width, plan.height}));

        // Each label beside its box, on the same row, the box taking the rest of the column; the boxes
        // line up.
        for (const auto& [label, box] : std::vector<std::pair<std::string, std::string>>{
                 {"Label10", "标的额"}, {"Label43", "受理费"}, {"Label37", "受理费减半"}}) {
            const PixelRect l = plan.controls[IdOf(design, label)].box,
                            b = plan.controls[IdOf(design, box)].box;
            EXPECT_EQ(l.top, b.top) << box;
            EXPECT_EQ(l.height, b.height) << box;
            EXPECT_LT(l.left + l.width, b.left) << box;
            EXPECT_EQ(b.left + b.width, plan.width - 12) << box;
            EXPECT_EQ(b.left, plan.controls[IdOf(design, "受理费减半")].box.left) << box;
        }
        // The three buttons share a row.
        const PixelRect calculate = plan.controls[IdOf(design, "计算按钮")].box;
        const PixelRect clear = plan.controls[IdOf(design, "清空按钮")].box;
        const PixelRect basis = plan.controls[IdOf(design, "法条依据按钮")].box;
        EXPECT_EQ(calculate.top == clear.top && clear.top == basis.top, row.buttonsInOneRow);
        EXPECT_LT(calculate.left, clear.left);
        EXPECT_LT(clear.left, basis.left);

        // Text at least 16 pixels: the window font of 12 scaled by 4/3, the headings with it.
        EXPECT_DOUBLE_EQ(plan.controls[IdOf(design, "标的额")].fontPixels, 16);
        EXPECT_DOUBLE_EQ(plan.controls[IdOf(design, "Label49")].fontPixels, 16 * 4.0 / 3);

        // Under the results and the buttons beside them: the boxes' commands, then the working, and the
        // notice below it.
        ASSERT_EQ(plan.workingOf, IdOf(design, "受理费"));
        std::vector<std::string> texts;
        for (const ui::NarrowCommand& command : plan.commands) texts.push_back(command.text);
        EXPECT_EQ(texts, commands);
        const PixelRect half = plan.controls[IdOf(design, "受理费减半")].box;
        EXPECT_GT(calculate.top, half.top + half.height);
        EXPECT_GT(plan.commands.front().rect.top, calculate.top + calculate.height);
        EXPECT_EQ(plan.commands[0].rect.top == plan.commands[1].rect.top, row.commandsInPairs);
        EXPECT_EQ(plan.commands[3].box, IdOf(design, "受理费减半"));
        EXPECT_EQ(plan.commands[5].command, 2u);
        const PixelRect last = plan.commands.back().rect;
        EXPECT_GT(plan.working.top, last.top + last.height);
        EXPECT_EQ(plan.working.width, plan.width - 24);
        EXPECT_LT(plan.working.top, plan.controls[IdOf(design, "Label7")].box.top);
        EXPECT_FALSE(plan.controls[IdOf(design, "受理费减半")].belowWorking);
        EXPECT_FALSE(plan.controls[IdOf(design, "计算按钮")].belowWorking);
        EXPECT_TRUE(plan.controls[IdOf(design, "Label7")].belowWorking);

        // The link is in the notice's text, where the host stands in its second line.
        const ui::NarrowControl& link = plan.controls[IdOf(design, "主页")];
        ASSERT_EQ(link.flowsIn, IdOf(design, "Label7"));
        const std::string notice = NoticeText();
        EXPECT_EQ(link.flowsAt, notice.find("请登录") + std::string("请登录").size());
        EXPECT_TRUE(link.shown);
        EXPECT_TRUE(link.belowWorking);
    }
}

TEST(NarrowPlan, TheNoticeWrapsWithinTheColumnAndIsAsHighAsItsLines) {
    const ui::WindowDesign design = MainWindowDesign();
    const ControlId notice = IdOf(design, "Label7");
    int previous = 0;
    for (int width : {600, 414, 375, 320}) {
        const ui::NarrowPlan plan = ui::PlanNarrowLayout(design, width);
        const ui::NarrowControl& label = plan.controls[notice];
        EXPECT_EQ(label.box.height % label.lineHeight, 0);
        EXPECT_GE(label.box.height / label.lineHeight,
                  2);  // the designed two lines, the empty third left out
        EXPECT_GE(label.box.height, previous) << width;
        previous = label.box.height;
    }
    // At 320 neither line of the notice fits in 296 pixels of 16-pixel characters.
    EXPECT_GE(ui::PlanNarrowLayout(design, 320).controls[notice].box.height /
                  ui::PlanNarrowLayout(design, 320).controls[notice].lineHeight,
              4);
}

TEST(NarrowPlan, TheDesignedWidthAndAboveKeepTheDesignedWindow) {
    const ui::WindowDesign design = MainWindowDesign();
    // 677 pixels of client area and a pixel of frame each side.
    EXPECT_TRUE(ui::NeedsNarrowPlan(design, 320));
    EXPECT_TRUE(ui::NeedsNarrowPlan(design, 678));
    EXPECT_FALSE(ui::NeedsNarrowPlan(design, 679));
    EXPECT_FALSE(ui::NeedsNarrowPlan(design, 1280));
    // Below 320 the column is planned at 320.
    EXPECT_EQ(ui::PlanNarrowLayout(design, 280).width, 320);
}

TEST(NarrowPlan, TheOtherFeesWindowFitsAsOneColumnToo) {
    const ui::WindowDesign design = OtherFeesWindowDesign();
    for (int width : {320, 375, 414, 600}) {
        SCOPED_TRACE(width);
        const ui::NarrowPlan plan = ui::PlanNarrowLayout(design, width);
        ExpectFitsAndTouchable(design, plan, width);
        EXPECT_TRUE(plan.commands.empty());  // its boxes' commands stay in their menus
        EXPECT_FALSE(plan.workingOf);
        // Each fee's name before its figure, the figure before how it is worked out.
        std::vector<std::string> order;
        for (ControlId id : plan.order) order.push_back(design.controls[id].name);
        const auto at = [&](const std::string& name) {
            return std::find(order.begin(), order.end(), name) - order.begin();
        };
        EXPECT_LT(at("申请执行费标签"), at("申请执行费"));
        EXPECT_LT(at("申请执行费"), at("申请执行费说明"));
        EXPECT_LT(at("申请执行费说明"), at("申请保全费标签"));
        EXPECT_LT(at("幅度说明"), at(FixedFeeBoxName(0)));
        EXPECT_EQ(order.size(), design.controls.size());
    }
}

// Two areas side by side, each with a heading and a box, then a button: each area is read to its end
// before the next, whatever the rows of the other.
TEST(NarrowPlan, AreasSideBySideAreReadOneAfterTheOther) {
    ui::WindowDesign design;
    design.caption = "窗口";
    design.clientWidth = 6000;
    design.clientHeight = 3000;
    design.font = {.face = "宋体", .points = 9};
    design.controls = {
        {.name = "甲标题",
         .kind = ControlKind::Label,
         .left = 0,
         .top = 0,
         .width = 2000,
         .height = 255,
         .text = "甲"},
        {.name = "乙标题",
         .kind = ControlKind::Label,
         .left = 3000,
         .top = 0,
         .width = 2000,
         .height = 255,
         .text = "乙"},
        {.name = "乙框",
         .kind = ControlKind::TextBox,
         .left = 3000,
         .top = 400,
         .width = 2000,
         .height = 270},
        {.name = "甲框", .kind = ControlKind::TextBox, .left = 0, .top = 800, .width = 2000, .height = 270},
        {.name = "分隔", .kind = ControlKind::Line, .x1 = 2500, .y1 = 100, .x2 = 2500, .y2 = 1100},
        {.name = "按钮",
         .kind = ControlKind::CommandButton,
         .left = 0,
         .top = 1500,
         .width = 1500,
         .height = 375,
         .text = "好"},
    };
    const ui::NarrowPlan plan = ui::PlanNarrowLayout(design, 375);
    std::vector<std::string> order;
    for (ControlId id : plan.order) order.push_back(design.controls[id].name);
    EXPECT_EQ(order, (std::vector<std::string>{"甲标题", "甲框", "乙标题", "乙框", "按钮"}));
    // A design without workingInView has no commands or working under its results.
    EXPECT_FALSE(plan.workingOf);
    // A workingInView that is no text box of the design is refused.
    design.workingInView = "按钮";
    EXPECT_THROW(ui::PlanNarrowLayout(design, 375), ui::DesignError);
}

}  // namespace
