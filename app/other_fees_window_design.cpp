#include "app/other_fees_window_design.h"

#include "fee/other_fees.h"

namespace {

using ui::ControlKind;

constexpr int kGb2312 = 134;
const ui::FontDesign kWindowFont{.face = "宋体", .points = 9, .weight = 400, .charset = kGb2312};
const ui::FontDesign kHeadingFont{.face = "宋体", .points = 10.5, .weight = 700, .charset = kGb2312};

// Columns: the fee's name, its figure, what it is worked from. The longest name of a fee per case is
// 19 full-width characters (3420 twips), the longest basis 30.
constexpr int kMargin = 240;
constexpr int kNameLeft = kMargin, kNameWidth = 3600;
constexpr int kFigureLeft = kNameLeft + kNameWidth + 120, kFigureWidth = 2160;
constexpr int kBasisLeft = kFigureLeft + kFigureWidth + 120, kBasisWidth = 5520;
constexpr int kClientWidth = kBasisLeft + kBasisWidth + kMargin;
constexpr int kRow = 360, kBoxHeight = 270, kLabelHeight = 255;
constexpr int kLabelOffset = 15;  // a label's text sits level with the box's

// What each fee of OtherFees is worked from, in its order.
constexpr std::string_view kBases[] = {
    "按申请执行的金额分段累计",
    "按申请保全的财产数额分段累计，最多 5,000 元",
    "财产案件受理费的三分之一",
    "按破产财产总额计算的受理费减半，最多 300,000 元",
    "每件 50 至 300 元，财产总额超过 200,000 元的部分另交",
    "每件 100 至 500 元，赔偿金额超过 50,000 元的部分另交",
};
constexpr std::string_view kFeeNames[] = {"申请执行费", "申请保全费", "支付令",
                                          "破产案件",   "离婚案件",   "人格权案件"};

}  // namespace

std::string FixedFeeBoxName(std::size_t n) {
    return "按件交纳" + std::to_string(n + 1);
}

ui::WindowDesign OtherFeesWindowDesign() {
    ui::WindowDesign window;
    window.caption = "其他诉讼费用";
    window.font = kWindowFont;
    window.clientWidth = kClientWidth;

    auto& controls = window.controls;
    int tab = 0;
    int top = 120;
    controls.push_back({.name = "标的额说明",
                        .kind = ControlKind::Label,
                        .left = kMargin,
                        .top = top,
                        .width = kClientWidth - 2 * kMargin,
                        .height = kLabelHeight,
                        .tabIndex = tab++});
    top += kRow;
    const auto heading = [&](std::string name, int left, int width, std::string text) {
        controls.push_back({.name = std::move(name),
                            .kind = ControlKind::Label,
                            .left = left,
                            .top = top,
                            .width = width,
                            .height = kLabelHeight,
                            .text = std::move(text),
                            .font = kHeadingFont,
                            .tabIndex = tab++});
    };
    heading("费用表头", kNameLeft, kNameWidth, "费用");
    heading("金额表头", kFigureLeft, kFigureWidth, "金额（元）");
    heading("依据表头", kBasisLeft, kBasisWidth, "计算方法");
    top += kRow;

    // A row: the label that names the box, the box, and a text after it.
    const auto row = [&](const std::string& box, std::string_view name, std::string_view basis) {
        controls.push_back({.name = box + "标签",
                            .kind = ControlKind::Label,
                            .left = kNameLeft,
                            .top = top + kLabelOffset,
                            .width = kNameWidth,
                            .height = kLabelHeight,
                            .text = std::string(name),
                            .tabIndex = tab++});
        controls.push_back(
            {.name = box,
             .kind = ControlKind::TextBox,
             .left = kFigureLeft,
             .top = top,
             .width = kFigureWidth,
             .height = kBoxHeight,
             .tabIndex = tab++,
             .labelledBy = box + "标签",
             .contextCommands = {std::string(kCopyMoneyCommand), std::string(kCopyWorkingCommand)},
             .readOnly = true});
        if (!basis.empty())
            controls.push_back({.name = box + "说明",
                                .kind = ControlKind::Label,
                                .left = kBasisLeft,
                                .top = top + kLabelOffset,
                                .width = kBasisWidth,
                                .height = kLabelHeight,
                                .text = std::string(basis),
                                .tabIndex = tab++});
        top += kRow;
    };
    for (std::size_t i = 0; i < std::size(kFeeNames); ++i)
        row(std::string(kFeeNames[i]), kFeeNames[i], kBases[i]);

    controls.push_back({.name = "幅度说明",
                        .kind = ControlKind::Label,
                        .left = kMargin,
                        .top = top + kLabelOffset,
                        .width = kClientWidth - 2 * kMargin,
                        .height = kLabelHeight * 2,
                        .text = "给出幅度的，" + std::string(RangeNote) +
                                "\r\n鼠标停在金额上显示计算过程；右键菜单复制金额（含大写）或计算过程。",
                        .tabIndex = tab++});
    top += kRow + kLabelHeight;
    heading("按件交纳表头", kNameLeft, kClientWidth - 2 * kMargin, "按件交纳的费用");
    top += kRow;
    for (std::size_t i = 0; i < FixedCaseFees.size(); ++i) row(FixedFeeBoxName(i), FixedCaseFees[i].name, "");
    window.clientHeight = top + 120;
    return window;
}
