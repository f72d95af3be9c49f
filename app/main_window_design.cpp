#include "app/main_window_design.h"

#include <algorithm>

#include "app/maker.h"

namespace {

using ui::Alignment;
using ui::ControlKind;

constexpr int kGb2312 = 134;
const ui::FontDesign kWindowFont{"宋体", 9, 400, kGb2312};
const ui::FontDesign kTitleFont{"宋体", 12, 700, kGb2312};
const ui::FontDesign kHeadingFont{"宋体", 10.5, 700, kGb2312};
constexpr ui::Colour kLinkBlue{0, 0, 255};

// The designed widths fit a web address of 19 half-width characters and the designed notice.
constexpr int kDesignedLinkWidth = 1812;
constexpr int kDesignedLinkSlack = kDesignedLinkWidth - 19 * 90;
constexpr int kDesignedNoticeWidth = 6972;
constexpr int kNoticeLeft = 960;

ui::ControlDesign Box(std::string name, ControlKind kind, std::string container, int left, int top, int width,
                      int height, int tabIndex) {
    ui::ControlDesign control;
    control.name = std::move(name);
    control.kind = kind;
    control.container = std::move(container);
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.tabIndex = tabIndex;
    return control;
}

ui::ControlDesign OnPage(std::string name, ControlKind kind, int left, int top, int width, int height,
                         std::string text, int tabIndex) {
    auto control = Box(std::move(name), kind, "大图框", left, top, width, height, tabIndex);
    control.text = std::move(text);
    return control;
}

ui::ControlDesign Heading(std::string name, int left, int top, int width, int height, std::string text,
                          const ui::FontDesign& font, int tabIndex) {
    auto control = OnPage(std::move(name), ControlKind::Label, left, top, width, height, std::move(text), tabIndex);
    control.font = font;
    control.alignment = Alignment::Centre;
    return control;
}

ui::ControlDesign VerticalLine(std::string name, int x, int y1, int y2) {
    ui::ControlDesign line;
    line.name = std::move(name);
    line.kind = ControlKind::Line;
    line.container = "大图框";
    line.x1 = line.x2 = x;
    line.y1 = y1;
    line.y2 = y2;
    return line;
}

}  // namespace

int TextWidthTwips(std::string_view utf8Line) {
    int width = 0;
    for (unsigned char c : utf8Line) {
        if (c < 0x80) width += 90;
        else if (c >= 0xC0) width += 180;  // the lead byte of a wider character; continuation bytes add nothing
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

    const std::string notice = NoticeText();
    const std::size_t lineBreak = notice.find("\r\n");
    const std::string firstLine = notice.substr(0, lineBreak);
    const std::string secondLine = notice.substr(lineBreak + 2, notice.size() - lineBreak - 4);
    const int noticeWidth = std::max(kDesignedNoticeWidth, std::max(TextWidthTwips(firstLine), TextWidthTwips(secondLine)) + 180);

    auto link = OnPage("主页", ControlKind::Label, kNoticeLeft + TextWidthTwips("欲知更多，请登录"), 3960,
                       TextWidthTwips(HomePageHost) + kDesignedLinkSlack, 252, std::string(HomePageHost), 7);
    link.foreColour = kLinkBlue;
    link.stackedOnTop = true;

    window.controls = {
        Box("滚动条", ControlKind::VScrollBar, "", 9600, 120, 252, 1572, 15),
        Box("大图框", ControlKind::PictureBox, "", 120, 120, 9372, 5652, 0),
        OnPage("计算按钮", ControlKind::CommandButton, 1200, 3120, 1575, 375, "计算", 6),
        OnPage("清空按钮", ControlKind::CommandButton, 3480, 3120, 1575, 375, "清空", 5),
        OnPage("受理费", ControlKind::TextBox, 6480, 1200, 1815, 270, "", 4),
        OnPage("受理费减半", ControlKind::TextBox, 6480, 1560, 1815, 270, "", 3),
        OnPage("标的额", ControlKind::TextBox, 2040, 1320, 1815, 270, "", 2),
        OnPage("法条依据按钮", ControlKind::CommandButton, 5880, 3120, 1575, 375, "法条依据", 1),
        Heading("Label49", 0, 0, 8535, 255, "计算受理费", kTitleFont, 13),
        Heading("Label48", 480, 360, 3135, 255, "原始数据区", kHeadingFont, 12),
        Heading("Label47", 4680, 360, 3135, 255, "计算结果区", kHeadingFont, 11),
        OnPage("Label43", ControlKind::Label, 4680, 1200, 1695, 255, "受理费", 10),
        OnPage("Label37", ControlKind::Label, 4680, 1560, 1695, 255, "受理费减半", 9),
        OnPage("Label10", ControlKind::Label, 240, 1320, 1695, 255, "标的额", 8),
        link,
        OnPage("Label7", ControlKind::Label, kNoticeLeft, 3720, noticeWidth, 612, notice, 14),
        VerticalLine("Line1", 4440, 600, 2640),
        VerticalLine("Line2", 4200, 600, 2640),
    };
    return window;
}
