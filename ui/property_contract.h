// Which kind of control has which property, the ranges the layer accepts, and the error text of
// each failure: one set, the same in both programs. ui::Window enforces it; backends only get and
// set native values, and whatever they raise reaches the user under the operation's text here.
#pragma once

#include "ui/design.h"

namespace ui::contract {

// The operations, as the error report names them: "窗口系统调用失败：" and one of these.
inline constexpr char kNotLoaded[] = "窗口未加载";
inline constexpr char kReadText[] = "读取文本";
inline constexpr char kSetText[] = "设置文本";
inline constexpr char kReadTop[] = "读取位置";
inline constexpr char kSetTop[] = "设置位置";
inline constexpr char kReadHeight[] = "读取高度";
inline constexpr char kReadScrollValue[] = "读取滚动值";
inline constexpr char kSetScrollValue[] = "设置滚动值";
inline constexpr char kReadScrollMax[] = "读取滚动范围";
inline constexpr char kSetScrollMax[] = "设置滚动范围";
inline constexpr char kShow[] = "显示窗口";
inline constexpr char kBuild[] = "建立窗口";
inline constexpr char kCopy[] = "复制到剪贴板";

// What a handler's failure of another kind than the program's own is reported as.
inline constexpr char kOutOfMemory[] = "内存不足";
inline constexpr char kInternalError[] = "程序内部错误";

// The longest text a text box takes from the user, in UTF-16 units as both toolkits count: typing
// stops there and a paste is cut there, as Windows cuts one. Wine's edit control takes time in the
// square of its length (a paste of 32000 characters about 0.65 s, of 200 000 about a minute); at
// this length a paste and 计算 take about 15 ms each. An amount, or a fee's text (22 at most), is
// far shorter.
inline constexpr int kTextBoxLimit = 4096;

// A kind of control as an error text names it.
constexpr const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::CommandButton:
            return "命令按钮";
        case ControlKind::Label:
            return "标签";
        case ControlKind::TextBox:
            return "文本框";
        case ControlKind::PictureBox:
            return "图片框";
        case ControlKind::VScrollBar:
            return "垂直滚动条";
        case ControlKind::Line:
            return "线条";
    }
    return "控件";
}

// Top, in twips: finite and within this, far beyond any screen and well inside a pixel int.
inline constexpr float kTopLimitTwips = 15'000'000;

constexpr bool HasText(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::Label || kind == ControlKind::CommandButton;
}
// Top and Height; a line has its ends instead.
constexpr bool HasBox(ControlKind kind) {
    return kind != ControlKind::Line;
}
constexpr bool HasScrollValue(ControlKind kind) {
    return kind == ControlKind::VScrollBar;
}
constexpr bool HasAlignment(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::TextBox;
}
constexpr bool HasForeColour(ControlKind kind) {
    return kind == ControlKind::Label;
}
// Labels carry a tab index but never take the focus.
constexpr bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::CommandButton || kind == ControlKind::TextBox ||
           kind == ControlKind::PictureBox || kind == ControlKind::VScrollBar;
}

}  // namespace ui::contract
