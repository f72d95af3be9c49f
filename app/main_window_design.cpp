#include "app/main_window_design.h"

#include <algorithm>

#include "app/maker.h"
#include "app/other_fees_window_design.h"

namespace {

using ui::Alignment;
using ui::ControlKind;

constexpr int kGb2312 = 134;
const ui::FontDesign kWindowFont{.face = "宋体", .points = 9, .weight = 400, .charset = kGb2312};
const ui::FontDesign kTitleFont{.face = "宋体", .points = 12, .weight = 700, .charset = kGb2312};
const ui::FontDesign kHeadingFont{.face = "宋体", .points = 10.5, .weight = 700, .charset = kGb2312};
constexpr ui::Colour kLinkBlue{0, 0, 255};

// The designed widths fit a web address of 19 half-width characters and the designed notice.
constexpr int kDesignedLinkWidth = 1812;
constexpr int kDesignedLinkSlack = kDesignedLinkWidth - 19 * 90;
constexpr int kDesignedNoticeWidth = 6972;
constexpr int kNoticeLeft = 960;

constexpr const char* kPage = "大图框";

std::vector<std::string> FeeBoxCommands() {
    return {std::string(kCopyMoneyCommand), std::string(kCopyWorkingCommand), std::string(kOtherFeesCommand)};
}

}  // namespace

int TextWidthTwips(std::string_view utf8Line) {
    int width = 0;
    for (unsigned char c : utf8Line) {
        if (c < 0x80)
            width += 90;
        else if (c >= 0xC0)
            width += 180;  // the lead byte of a wider character; continuation bytes add nothing
    }
    return width;
}

std::string NoticeText() {
    std::string notice;
    notice += "本软件由";
    notice += MakerFirmName;
    notice += "律师";
    notice += MakerAuthorName;
    notice += "研发，内容仅供参考，";
    notice += "\r\n";
    notice += "欲知更多，请登录";
    notice += HomePageHost;
    notice += "；电话：";
    notice += MakerTelephone;
    notice += ".";
    notice += "\r\n";
    return notice;
}

ui::WindowDesign MainWindowDesign() {
    ui::WindowDesign window;
    window.caption = "计算受理费";
    window.clientWidth = 10155;
    window.clientHeight = 5730;
    window.font = kWindowFont;
    window.workingInView = "受理费";

    const std::string notice = NoticeText();
    const std::size_t lineBreak = notice.find("\r\n");
    const std::string firstLine = notice.substr(0, lineBreak);
    const std::string secondLine = notice.substr(lineBreak + 2, notice.size() - lineBreak - 4);
    const int noticeWidth =
        std::max(kDesignedNoticeWidth, std::max(TextWidthTwips(firstLine), TextWidthTwips(secondLine)) + 180);

    const int linkLeft = kNoticeLeft + TextWidthTwips("欲知更多，请登录");
    const int linkWidth = TextWidthTwips(HomePageHost) + kDesignedLinkSlack;

    // clang-format off
    window.controls = {
        {.name = "滚动条", .kind = ControlKind::VScrollBar,
         .left = 9600, .top = 120, .width = 252, .height = 1572, .tabIndex = 15},
        {.name = "大图框", .kind = ControlKind::PictureBox,
         .left = 120, .top = 120, .width = 9372, .height = 5652, .tabIndex = 0},
        {.name = "计算按钮", .kind = ControlKind::CommandButton, .container = kPage,
         .left = 1200, .top = 3120, .width = 1575, .height = 375, .text = "计算", .tabIndex = 6},
        {.name = "清空按钮", .kind = ControlKind::CommandButton, .container = kPage,
         .left = 3480, .top = 3120, .width = 1575, .height = 375, .text = "清空", .tabIndex = 5},
        {.name = "受理费", .kind = ControlKind::TextBox, .container = kPage,
         .left = 6480, .top = 1200, .width = 1815, .height = 270, .tabIndex = 4, .labelledBy = "Label43",
         .contextCommands = FeeBoxCommands()},
        {.name = "受理费减半", .kind = ControlKind::TextBox, .container = kPage,
         .left = 6480, .top = 1560, .width = 1815, .height = 270, .tabIndex = 3, .labelledBy = "Label37",
         .contextCommands = FeeBoxCommands()},
        {.name = "标的额", .kind = ControlKind::TextBox, .container = kPage,
         .left = 2040, .top = 1320, .width = 1815, .height = 270, .tabIndex = 2, .labelledBy = "Label10"},
        {.name = "法条依据按钮", .kind = ControlKind::CommandButton, .container = kPage,
         .left = 5880, .top = 3120, .width = 1575, .height = 375, .text = "法条依据", .tabIndex = 1},
        {.name = "Label49", .kind = ControlKind::Label, .container = kPage,
         .left = 0, .top = 0, .width = 8535, .height = 255, .text = "计算受理费",
         .font = kTitleFont, .alignment = Alignment::Centre, .tabIndex = 13},
        {.name = "Label48", .kind = ControlKind::Label, .container = kPage,
         .left = 480, .top = 360, .width = 3135, .height = 255, .text = "原始数据区",
         .font = kHeadingFont, .alignment = Alignment::Centre, .tabIndex = 12},
        {.name = "Label47", .kind = ControlKind::Label, .container = kPage,
         .left = 4680, .top = 360, .width = 3135, .height = 255, .text = "计算结果区",
         .font = kHeadingFont, .alignment = Alignment::Centre, .tabIndex = 11},
        {.name = "Label43", .kind = ControlKind::Label, .container = kPage,
         .left = 4680, .top = 1200, .width = 1695, .height = 255, .text = "受理费", .tabIndex = 10},
        {.name = "Label37", .kind = ControlKind::Label, .container = kPage,
         .left = 4680, .top = 1560, .width = 1695, .height = 255, .text = "受理费减半", .tabIndex = 9},
        {.name = "Label10", .kind = ControlKind::Label, .container = kPage,
         .left = 240, .top = 1320, .width = 1695, .height = 255, .text = "标的额", .tabIndex = 8},
        {.name = "主页", .kind = ControlKind::Label, .container = kPage,
         .left = linkLeft, .top = 3960, .width = linkWidth, .height = 252, .text = std::string(HomePageHost),
         .foreColour = kLinkBlue, .tabIndex = 7, .stackedOnTop = true,
         .linkAddress = std::string(HomePageAddress)},
        {.name = "Label7", .kind = ControlKind::Label, .container = kPage,
         .left = kNoticeLeft, .top = 3720, .width = noticeWidth, .height = 612, .text = notice, .tabIndex = 14},
        {.name = "Line1", .kind = ControlKind::Line, .container = kPage,
         .x1 = 4440, .y1 = 600, .x2 = 4440, .y2 = 2640},
        {.name = "Line2", .kind = ControlKind::Line, .container = kPage,
         .x1 = 4200, .y1 = 600, .x2 = 4200, .y2 = 2640},
    };
    // clang-format on
    return window;
}
