// The plan both backends build from: the design table in, parents, pixel boxes, lines' pixels, focus,
// tab order, raise order, centring and scroll steps out, at the resolutions of ordinary screens; and the
// keyboard rules over it. No display: the plan is plain data.
#include "ui/layout_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/main_window_design.h"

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

struct AtResolution {
    int dpi;
    int clientWidth, clientHeight;
    std::map<std::string, PixelRect> boxes;
};

TEST(LayoutPlan, TheRealDesignAtEachResolution) {
    const std::vector<AtResolution> rows = {
        {96,
         677,
         382,
         {{"滚动条", {640, 8, 17, 105}},
          {"大图框", {8, 8, 625, 377}},
          {"计算按钮", {80, 208, 105, 25}},
          {"标的额", {136, 88, 121, 18}},
          {"Label49", {0, 0, 569, 17}},
          {"Line1", {296, 40, 1, 136}}}},
        {120,
         846,
         478,
         {{"滚动条", {800, 10, 21, 131}},
          {"大图框", {10, 10, 781, 471}},
          {"计算按钮", {100, 260, 131, 31}},
          {"标的额", {170, 110, 151, 23}},
          {"Label49", {0, 0, 711, 21}},
          {"Line1", {370, 50, 1, 170}}}},
        {144,
         1016,
         573,
         {{"滚动条", {960, 12, 25, 157}},
          {"大图框", {12, 12, 937, 565}},
          {"计算按钮", {120, 312, 158, 38}},
          {"标的额", {204, 132, 182, 27}},
          {"Label49", {0, 0, 854, 26}},
          {"Line1", {444, 60, 1, 204}}}},
        {192,
         1354,
         764,
         {{"滚动条", {1280, 16, 34, 210}},
          {"大图框", {16, 16, 1250, 754}},
          {"计算按钮", {160, 416, 210, 50}},
          {"标的额", {272, 176, 242, 36}},
          {"Label49", {0, 0, 1138, 34}},
          {"Line1", {592, 80, 1, 272}}}},
    };
    const ui::WindowDesign design = MainWindowDesign();
    const std::vector<std::string> tabCycle = {"大图框", "法条依据按钮", "标的额",   "受理费减半",
                                               "受理费", "清空按钮",     "计算按钮", "滚动条"};
    for (const AtResolution& row : rows) {
        SCOPED_TRACE(row.dpi);
        const ui::LayoutPlan plan = ui::PlanLayout(design, row.dpi);
        EXPECT_EQ(plan.dotsPerInch, row.dpi);
        EXPECT_EQ(plan.clientWidth, row.clientWidth);
        EXPECT_EQ(plan.clientHeight, row.clientHeight);
        ASSERT_EQ(plan.controls.size(), design.controls.size());
        for (const auto& [name, box] : row.boxes)
            EXPECT_EQ(plan.controls[IdOf(design, name)].box, box) << name;

        const ControlId page = IdOf(design, "大图框");
        for (ControlId id = 0; id < design.controls.size(); ++id) {
            const std::string& name = design.controls[id].name;
            const bool onTheWindow = name == "大图框" || name == "滚动条";
            EXPECT_EQ(plan.controls[id].parent, onTheWindow ? std::nullopt : std::optional<ControlId>(page))
                << name;
        }

        std::vector<std::string> tabs;
        for (ControlId id : plan.tabOrder) tabs.push_back(design.controls[id].name);
        EXPECT_EQ(tabs, tabCycle);
        for (ControlId id = 0; id < design.controls.size(); ++id) {
            const auto at = std::find(plan.tabOrder.begin(), plan.tabOrder.end(), id);
            const bool inCycle = at != plan.tabOrder.end();
            EXPECT_EQ(plan.controls[id].takesFocus, inCycle) << design.controls[id].name;
            EXPECT_EQ(plan.controls[id].tabPosition, inCycle ? at - plan.tabOrder.begin() : -1);
        }
        EXPECT_EQ(plan.firstFocus, page);

        // The link over its address in the notice is the top of the page's children; each box's label
        // stands just above the box, where a screen reader looks for its name; the rest keep design order.
        std::vector<std::string> bottomUp, onTheWindow;
        for (ControlId id : plan.raiseOrder)
            (plan.controls[id].parent == page ? bottomUp : onTheWindow).push_back(design.controls[id].name);
        EXPECT_EQ(plan.raiseOrder.size(), design.controls.size());
        EXPECT_EQ(onTheWindow, (std::vector<std::string>{"滚动条", "大图框"}));
        EXPECT_EQ(bottomUp,
                  (std::vector<std::string>{"计算按钮", "清空按钮", "受理费", "Label43", "受理费减半",
                                            "Label37", "标的额", "Label10", "法条依据按钮", "Label49",
                                            "Label48", "Label47", "Label7", "Line1", "Line2", "主页"}));
        for (const auto& [box, label] : std::map<std::string, std::string>{
                 {"标的额", "Label10"}, {"受理费", "Label43"}, {"受理费减半", "Label37"}})
            EXPECT_EQ(plan.controls[IdOf(design, box)].labelledBy, IdOf(design, label)) << box;
        EXPECT_FALSE(plan.controls[IdOf(design, "计算按钮")].labelledBy);

        // Both lines are 2040 twips long, and so many pixels at each resolution: 136 at 96 dpi.
        for (const char* line : {"Line1", "Line2"}) {
            const ui::PlannedControl& planned = plan.controls[IdOf(design, line)];
            ASSERT_EQ(planned.linePixels.size(), 1u) << line;
            EXPECT_EQ(planned.linePixels[0], planned.box) << line;
            EXPECT_EQ(planned.box.height, ui::TwipsToPixels(2040, row.dpi)) << line;
        }
        EXPECT_EQ(plan.scrollSteps, (ui::ScrollSteps{.line = 1, .page = 1, .wheelNotch = 1}));

        const ui::PlannedControl& link = plan.controls[IdOf(design, "主页")];
        EXPECT_EQ(link.foreColour, (ui::Colour{0, 0, 255}));
        EXPECT_EQ(plan.controls[IdOf(design, "Label49")].alignment, ui::Alignment::Centre);
        EXPECT_EQ(plan.controls[IdOf(design, "Label7")].alignment, ui::Alignment::Left);
    }
}

ui::ControlDesign Line(std::string name, int x1, int y1, int x2, int y2) {
    return {.name = std::move(name), .kind = ControlKind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
}

// A line covers its pixels from its upper end (its left one when level) up to its other end, which is
// left out; a diagonal one a pixel per step along its longer axis; one shorter than a pixel, one pixel.
TEST(LayoutPlan, LinesInAnyDirectionArePlannedPixelByPixel) {
    struct Row {
        ui::ControlDesign line;
        PixelRect box;
        ui::PixelPoint from, to;
        std::vector<PixelRect> pixels;
    };
    const std::vector<Row> rows = {
        {Line("down", 150, 300, 150, 600), {10, 20, 1, 20}, {10, 20}, {10, 40}, {{10, 20, 1, 20}}},
        {Line("up", 150, 600, 150, 300), {10, 20, 1, 20}, {10, 20}, {10, 40}, {{10, 20, 1, 20}}},
        {Line("right", 300, 150, 600, 150), {20, 10, 20, 1}, {20, 10}, {40, 10}, {{20, 10, 20, 1}}},
        {Line("left", 600, 150, 300, 150), {20, 10, 20, 1}, {20, 10}, {40, 10}, {{20, 10, 20, 1}}},
        {Line("up and right", 0, 45, 45, 0),
         {1, 0, 3, 3},
         {3, 0},
         {0, 3},
         {{3, 0, 1, 1}, {2, 1, 1, 1}, {1, 2, 1, 1}}},
        {Line("down and right", 0, 0, 45, 45),
         {0, 0, 3, 3},
         {0, 0},
         {3, 3},
         {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 2, 1, 1}}},
        {Line("steep", 0, 0, 15, 45),
         {0, 0, 2, 3},
         {0, 0},
         {1, 3},
         {{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 2, 1, 1}}},
        {Line("shorter than a pixel", 150, 150, 151, 151),
         {10, 10, 1, 1},
         {10, 10},
         {10, 10},
         {{10, 10, 1, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line.name);
        ui::WindowDesign design;
        design.controls = {row.line};
        const ui::PlannedControl planned = ui::PlanLayout(design, 96).controls.at(0);
        EXPECT_EQ(planned.lineFrom, row.from);
        EXPECT_EQ(planned.lineTo, row.to);
        EXPECT_EQ(planned.box, row.box);
        EXPECT_EQ(planned.linePixels, row.pixels);
        EXPECT_FALSE(planned.takesFocus);
    }
}

// The window is centred on the work area, and a window too large for it keeps its caption on it.
TEST(LayoutPlan, TheWindowIsCentredOnTheWorkAreaAndClampedToItsTopLeft) {
    struct Row {
        const char* what;
        PixelRect window, workArea;
        ui::PixelPoint origin;
    };
    const std::vector<Row> rows = {
        {"fits", {0, 0, 685, 409}, {0, 0, 1280, 1024}, {297, 307}},
        {"a work area beside a panel", {0, 0, 685, 409}, {0, 30, 1280, 994}, {297, 322}},
        {"a second screen to the left", {0, 0, 685, 409}, {-1280, 0, 1280, 1024}, {-983, 307}},
        {"an odd remainder rounds towards the top-left", {0, 0, 10, 10}, {0, 0, 15, 15}, {2, 2}},
        {"wider than the work area", {0, 0, 1600, 409}, {0, 30, 1280, 994}, {0, 322}},
        {"taller than the work area", {0, 0, 685, 1200}, {100, 30, 1280, 994}, {397, 30}},
        {"as large as the work area", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ui::CentredOrigin(row.window, row.workArea), row.origin);
    }
}

TEST(LayoutPlan, AScrollStepStaysWithinTheRange) {
    using R = ui::ScrollRequest;
    const ui::ScrollSteps steps{.line = 1, .page = 3, .wheelNotch = 2};
    struct Row {
        R request;
        int value, maximum, to;
    };
    const std::vector<Row> rows = {
        {R::LineDown, 0, 11, 1},   {R::LineDown, 11, 11, 11}, {R::LineUp, 0, 11, 0}, {R::LineUp, 5, 11, 4},
        {R::PageDown, 10, 11, 11}, {R::PageDown, 2, 11, 5},   {R::PageUp, 2, 11, 0}, {R::Top, 7, 11, 0},
        {R::Bottom, 7, 11, 11},    {R::LineDown, 0, 0, 0},    {R::Bottom, 0, -1, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ui::ScrolledValue(steps, row.request, row.value, row.maximum), row.to)
            << static_cast<int>(row.request) << " from " << row.value;
    // The wheel: a step per notch, towards the user is down the page, never beyond either end.
    EXPECT_EQ(ui::WheeledValue(steps, 1, 3, 11), 5);
    EXPECT_EQ(ui::WheeledValue(steps, -1, 3, 11), 1);
    EXPECT_EQ(ui::WheeledValue(steps, -2, 3, 11), 0);
    EXPECT_EQ(ui::WheeledValue(steps, 5, 3, 11), 11);
    EXPECT_EQ(ui::WheeledValue(steps, 2'000'000'000, 3, 11), 11);
    EXPECT_EQ(ui::WheeledValue(steps, -2'000'000'000, 3, 11), 0);
    EXPECT_EQ(ui::WheeledValue(steps, 0, 3, 11), 3);
}

TEST(LayoutPlan, TabTiesKeepDesignOrderAndNoIndexMeansNoFocus) {
    ui::WindowDesign design;
    design.controls = {
        {.name = "b", .kind = ControlKind::CommandButton, .tabIndex = 1},
        {.name = "a", .kind = ControlKind::TextBox, .tabIndex = 1},
        {.name = "label", .kind = ControlKind::Label, .tabIndex = 0},
        {.name = "none", .kind = ControlKind::CommandButton},
        {.name = "first", .kind = ControlKind::VScrollBar, .tabIndex = 0},
    };
    const ui::LayoutPlan plan = ui::PlanLayout(design, 96);
    EXPECT_EQ(plan.tabOrder, (std::vector<ControlId>{4, 0, 1}));
    EXPECT_EQ(plan.firstFocus, ControlId{4});
    EXPECT_FALSE(plan.controls[2].takesFocus);
    EXPECT_FALSE(plan.controls[3].takesFocus);
    EXPECT_EQ(plan.controls[3].tabPosition, -1);
    EXPECT_FALSE(ui::PlanLayout({}, 96).firstFocus);
}

// A naming label goes just above what it names, wherever it stands in the table, and a stacked box takes
// its label along to the top.
TEST(LayoutPlan, ANamingLabelIsStackedJustAboveWhatItNames) {
    ui::WindowDesign design;
    design.controls = {
        {.name = "名", .kind = ControlKind::Label},
        {.name = "甲", .kind = ControlKind::TextBox, .labelledBy = "名"},
        {.name = "乙", .kind = ControlKind::TextBox, .stackedOnTop = true, .labelledBy = "后"},
        {.name = "丙", .kind = ControlKind::CommandButton},
        {.name = "后", .kind = ControlKind::Label},
    };
    const ui::LayoutPlan plan = ui::PlanLayout(design, 96);
    EXPECT_EQ(plan.raiseOrder, (std::vector<ControlId>{1, 0, 3, 2, 4}));
    EXPECT_EQ(plan.controls[1].labelledBy, ControlId{0});
    EXPECT_EQ(plan.controls[2].labelledBy, ControlId{4});
}

// What a screen reader calls each control, decided once for every backend.
TEST(LayoutPlan, EachControlIsNamedForScreenReaders) {
    ui::WindowDesign design;
    design.caption = "窗口";
    design.controls = {
        {.name = "页", .kind = ControlKind::PictureBox, .width = 600, .height = 600},
        {.name = "签", .kind = ControlKind::Label, .container = "页", .text = "金额\r\n（元）"},
        {.name = "框", .kind = ControlKind::TextBox, .container = "页", .text = "12", .labelledBy = "签"},
        {.name = "无签框", .kind = ControlKind::TextBox, .container = "页", .text = "34"},
        {.name = "钮", .kind = ControlKind::CommandButton, .container = "页", .text = "计算"},
        {.name = "链",
         .kind = ControlKind::Label,
         .container = "页",
         .text = "example",
         .linkAddress = "https://example"},
        {.name = "条", .kind = ControlKind::VScrollBar},
        {.name = "线", .kind = ControlKind::Line, .container = "页", .x2 = 300},
    };
    const ui::LayoutPlan plan = ui::PlanLayout(design, 96);
    std::vector<std::string> names;
    for (const auto& planned : plan.controls) names.push_back(planned.accessibleName);
    EXPECT_EQ(names, (std::vector<std::string>{"窗口", "金额\n（元）", "金额\n（元）", "", "计算",
                                               "https://example", "上下滚动", ""}));
}

// A label's line breaks are decided here once: shown as "\n", given back as the design's "\r\n"; the text
// of every other kind is shown as it is.
TEST(LayoutPlan, EachControlsTextIsPlannedAsShown) {
    ui::WindowDesign design;
    design.controls = {
        {.name = "签", .kind = ControlKind::Label, .text = "金额\r\n（元）\r\n"},
        {.name = "框", .kind = ControlKind::TextBox, .text = "1\r\n2"},
        {.name = "钮", .kind = ControlKind::CommandButton, .text = "计算"},
    };
    const ui::LayoutPlan plan = ui::PlanLayout(design, 96);
    std::vector<std::string> texts;
    for (const auto& planned : plan.controls) texts.push_back(planned.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"金额\n（元）\n", "1\r\n2", "计算"}));

    struct Case {
        ControlKind kind;
        std::string design, shown;
    };
    for (const Case& c : std::vector<Case>{{ControlKind::Label, "", ""},
                                           {ControlKind::Label, "甲\r\n乙", "甲\n乙"},
                                           {ControlKind::Label, "\r\n\r\n", "\n\n"},
                                           {ControlKind::Label, "甲\r乙", "甲\r乙"},
                                           {ControlKind::TextBox, "甲\r\n乙", "甲\r\n乙"},
                                           {ControlKind::CommandButton, "甲\n乙", "甲\n乙"}}) {
        EXPECT_EQ(ui::ShownText(c.kind, c.design), c.shown) << c.design;
        EXPECT_EQ(ui::DesignText(c.kind, c.shown), c.design) << c.design;
    }
    // A lone break set from outside comes back as the design's.
    EXPECT_EQ(ui::DesignText(ControlKind::Label, ui::ShownText(ControlKind::Label, "甲\n乙")), "甲\r\n乙");
}

TEST(LayoutPlan, EachMistakeInTheTableIsRefusedNamingTheControl) {
    const ui::ControlDesign page{.name = "图框", .kind = ControlKind::PictureBox};
    const ui::ControlDesign button{.name = "按钮", .kind = ControlKind::CommandButton, .container = "图框"};
    auto with = [](std::vector<ui::ControlDesign> controls) {
        ui::WindowDesign design;
        design.controls = std::move(controls);
        return design;
    };
    auto colouredButton = button;
    colouredButton.foreColour = ui::Colour{1, 2, 3};
    auto centredPage = page;
    centredPage.alignment = ui::Alignment::Centre;
    auto stranger = button;
    stranger.container = "别处";
    struct Row {
        const char* mistake;
        ui::WindowDesign design;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"an unknown container", with({page, stranger}), "设计表有误：控件“按钮”的容器“别处”不存在"},
        {"a container later in the table", with({button, page}),
         "设计表有误：控件“按钮”的容器“图框”须在它之前"},
        {"a container that is no picture box", with({{.name = "图框", .kind = ControlKind::Label}, button}),
         "设计表有误：控件“按钮”的容器“图框”不是图片框"},
        {"its own container", with({{.name = "图框", .kind = ControlKind::PictureBox, .container = "图框"}}),
         "设计表有误：控件“图框”的容器“图框”须在它之前"},
        {"a duplicate name", with({page, button, {.name = "按钮", .kind = ControlKind::Label}}),
         "设计表有误：控件名“按钮”重复"},
        {"no name", with({page, {.kind = ControlKind::Label}}), "设计表有误：第 2 个控件没有名字"},
        {"a line of zero length", with({page, Line("线", 300, 300, 300, 300)}),
         "设计表有误：线条“线”长度为零"},
        {"a colour on a button", with({page, colouredButton}), "设计表有误：控件“按钮”不能有前景色"},
        {"an alignment on a page", with({centredPage}), "设计表有误：控件“图框”不能设置对齐"},
        {"an unknown naming label",
         with({page, {.name = "框", .kind = ControlKind::TextBox, .labelledBy = "无"}}),
         "设计表有误：控件“框”的标签“无”不存在"},
        {"a naming label that is no label",
         with({page, button, {.name = "框", .kind = ControlKind::TextBox, .labelledBy = "按钮"}}),
         "设计表有误：控件“框”的标签“按钮”不是标签"},
        {"a label naming itself", with({{.name = "签", .kind = ControlKind::Label, .labelledBy = "签"}}),
         "设计表有误：控件“签”的标签“签”不是标签"},
        {"a naming label in another container",
         with({page,
               {.name = "签", .kind = ControlKind::Label, .container = "图框"},
               {.name = "框", .kind = ControlKind::TextBox, .labelledBy = "签"}}),
         "设计表有误：控件“框”的标签“签”不在同一容器内"},
        {"a label naming two controls",
         with({{.name = "签", .kind = ControlKind::Label},
               {.name = "甲", .kind = ControlKind::TextBox, .labelledBy = "签"},
               {.name = "乙", .kind = ControlKind::TextBox, .labelledBy = "签"}}),
         "设计表有误：控件“乙”的标签“签”已为另一控件命名"},
        {"menu commands on a label",
         with({{.name = "签", .kind = ControlKind::Label, .contextCommands = {"复制"}}}),
         "设计表有误：只有文本框有菜单命令：“签”"},
        {"an empty menu command",
         with({{.name = "框", .kind = ControlKind::TextBox, .contextCommands = {""}}}),
         "设计表有误：控件“框”的菜单命令为空"},
        {"a link on a button",
         with({page, {.name = "钮", .kind = ControlKind::CommandButton, .linkAddress = "https://a.example"}}),
         "设计表有误：控件“钮”不能是链接"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mistake);
        try {
            ui::PlanLayout(row.design, 96);
            ADD_FAILURE() << "accepted";
        } catch (const ui::DesignError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
    EXPECT_NO_THROW(ui::PlanLayout(with({page, button}), 96));
}

}  // namespace
