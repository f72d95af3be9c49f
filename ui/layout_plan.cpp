#include "ui/layout_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/property_contract.h"

namespace ui {

namespace {

[[noreturn]] void Refuse(const std::string& what) {
    throw DesignError("设计表有误：" + what);
}

std::string Quoted(const std::string& name) {
    return "“" + name + "”";
}

std::optional<ControlId> ParentOf(const WindowDesign& design, ControlId id) {
    const ControlDesign& control = design.controls[id];
    if (control.container.empty()) return std::nullopt;
    const std::string what = "控件" + Quoted(control.name) + "的容器" + Quoted(control.container);
    for (ControlId other = 0; other < design.controls.size(); ++other) {
        if (design.controls[other].name != control.container) continue;
        if (other >= id) Refuse(what + "须在它之前");
        if (design.controls[other].kind != ControlKind::PictureBox) Refuse(what + "不是图片框");
        return other;
    }
    Refuse(what + "不存在");
}

void CheckOwnProperties(const WindowDesign& design, ControlId id) {
    const ControlDesign& control = design.controls[id];
    if (control.name.empty()) Refuse("第 " + std::to_string(id + 1) + " 个控件没有名字");
    for (ControlId other = 0; other < id; ++other)
        if (design.controls[other].name == control.name) Refuse("控件名" + Quoted(control.name) + "重复");
    if (control.kind == ControlKind::Line && control.x1 == control.x2 && control.y1 == control.y2)
        Refuse("线条" + Quoted(control.name) + "长度为零");
    if (control.foreColour && !contract::HasForeColour(control.kind))
        Refuse("控件" + Quoted(control.name) + "不能有前景色");
    if (control.alignment != Alignment::Left && !contract::HasAlignment(control.kind))
        Refuse("控件" + Quoted(control.name) + "不能设置对齐");
    if (!control.contextCommands.empty() && control.kind != ControlKind::TextBox)
        Refuse("只有文本框有菜单命令：" + Quoted(control.name));
    for (const std::string& command : control.contextCommands)
        if (command.empty()) Refuse("控件" + Quoted(control.name) + "的菜单命令为空");
    if (!control.linkAddress.empty() && control.kind != ControlKind::Label)
        Refuse("控件" + Quoted(control.name) + "不能是链接");
}

std::optional<ControlId> LabelOf(const WindowDesign& design, ControlId id) {
    const ControlDesign& control = design.controls[id];
    if (control.labelledBy.empty()) return std::nullopt;
    const std::string what = "控件" + Quoted(control.name) + "的标签" + Quoted(control.labelledBy);
    for (ControlId other = 0; other < design.controls.size(); ++other) {
        const ControlDesign& label = design.controls[other];
        if (label.name != control.labelledBy) continue;
        if (label.kind != ControlKind::Label || other == id) Refuse(what + "不是标签");
        if (label.container != control.container) Refuse(what + "不在同一容器内");
        for (ControlId named = 0; named < id; ++named)
            if (design.controls[named].labelledBy == label.name) Refuse(what + "已为另一控件命名");
        return other;
    }
    Refuse(what + "不存在");
}

// From one end up to the other, which is left out: one pixel per step along the longer axis.
std::vector<PixelRect> LinePixels(PixelPoint from, PixelPoint to) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) return {{from.x, from.y, 1, 1}};
    std::vector<PixelRect> runs;
    for (int i = 0; i < steps; ++i) {
        const int x = from.x + static_cast<int>(std::lround(static_cast<double>(i) * dx / steps));
        const int y = from.y + static_cast<int>(std::lround(static_cast<double>(i) * dy / steps));
        if (!runs.empty()) {
            PixelRect& last = runs.back();
            if (dx == 0 && x == last.left && y == last.top + last.height) {
                ++last.height;
                continue;
            }
            if (dy == 0 && y == last.top && x == last.left + last.width) {
                ++last.width;
                continue;
            }
        }
        runs.push_back({x, y, 1, 1});
    }
    return runs;
}

PixelRect Bounds(const std::vector<PixelRect>& rects) {
    int left = rects.front().left, top = rects.front().top;
    int right = left + rects.front().width, bottom = top + rects.front().height;
    for (const PixelRect& rect : rects) {
        left = std::min(left, rect.left);
        top = std::min(top, rect.top);
        right = std::max(right, rect.left + rect.width);
        bottom = std::max(bottom, rect.top + rect.height);
    }
    return {left, top, right - left, bottom - top};
}

// A scroll bar has no text of its own: it is called by what it does.
constexpr char kScrollBarName[] = "上下滚动";

// A label's own lines, as a screen reader reads them: the design's "\r\n" is one break.
std::string AccessibleName(const WindowDesign& design, const PlannedControl& planned,
                           const ControlDesign& control) {
    auto lines = [](const std::string& text) { return ShownText(ControlKind::Label, text); };
    switch (control.kind) {
        case ControlKind::TextBox:
            return planned.labelledBy ? lines(design.controls[*planned.labelledBy].text) : std::string();
        case ControlKind::Label:
            return control.linkAddress.empty() ? lines(control.text) : control.linkAddress;
        case ControlKind::CommandButton:
            return control.text;
        case ControlKind::PictureBox:
            return design.caption;
        case ControlKind::VScrollBar:
            return kScrollBarName;
        case ControlKind::Line:
            break;
    }
    return {};
}

AccessibleRole RoleOf(const ControlDesign& control) {
    switch (control.kind) {
        case ControlKind::TextBox:
            return AccessibleRole::Text;
        case ControlKind::CommandButton:
            return AccessibleRole::Button;
        case ControlKind::Label:
            return control.linkAddress.empty() ? AccessibleRole::Label : AccessibleRole::Link;
        case ControlKind::PictureBox:
            return AccessibleRole::Grouping;
        case ControlKind::VScrollBar:
            return AccessibleRole::ScrollBar;
        case ControlKind::Line:
            break;
    }
    return AccessibleRole::Other;
}

}  // namespace

PixelPoint CentredOrigin(PixelRect window, PixelRect workArea) {
    return {std::max(workArea.left, workArea.left + (workArea.width - window.width) / 2),
            std::max(workArea.top, workArea.top + (workArea.height - window.height) / 2)};
}

int ScrolledValue(const ScrollSteps& steps, ScrollRequest request, int value, int maximum) {
    switch (request) {
        case ScrollRequest::LineUp:
            value -= steps.line;
            break;
        case ScrollRequest::LineDown:
            value += steps.line;
            break;
        case ScrollRequest::PageUp:
            value -= steps.page;
            break;
        case ScrollRequest::PageDown:
            value += steps.page;
            break;
        case ScrollRequest::Top:
            value = 0;
            break;
        case ScrollRequest::Bottom:
            value = maximum;
            break;
    }
    return std::clamp(value, 0, std::max(0, maximum));
}

int WheeledValue(const ScrollSteps& steps, int notches, int value, int maximum) {
    // In 64 bits: a spun wheel may report more notches at once than an int times a step holds.
    const long long moved =
        static_cast<long long>(value) + static_cast<long long>(notches) * steps.wheelNotch;
    return static_cast<int>(std::clamp<long long>(moved, 0, std::max(0, maximum)));
}

std::string ShownText(ControlKind kind, std::string_view text) {
    std::string shown(text);
    if (kind != ControlKind::Label) return shown;
    for (std::size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at))
        shown.erase(at, 1);
    return shown;
}

std::string DesignText(ControlKind kind, std::string_view shown) {
    if (kind != ControlKind::Label) return std::string(shown);
    std::string text;
    text.reserve(shown.size());
    for (const char c : shown) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

LayoutPlan PlanLayout(const WindowDesign& design, int dotsPerInch) {
    if (dotsPerInch <= 0) throw DesignError("屏幕分辨率无效");
    const auto pixels = [dotsPerInch](int twips) { return TwipsToPixels(twips, dotsPerInch); };
    LayoutPlan plan;
    plan.dotsPerInch = dotsPerInch;
    plan.clientWidth = pixels(design.clientWidth);
    plan.clientHeight = pixels(design.clientHeight);
    plan.controls.resize(design.controls.size());

    for (ControlId id = 0; id < design.controls.size(); ++id) {
        CheckOwnProperties(design, id);
        const ControlDesign& control = design.controls[id];
        PlannedControl& planned = plan.controls[id];
        planned.parent = ParentOf(design, id);
        if (control.kind == ControlKind::Line) {
            PixelPoint from{pixels(control.x1), pixels(control.y1)},
                to{pixels(control.x2), pixels(control.y2)};
            if (to.y < from.y || (to.y == from.y && to.x < from.x)) std::swap(from, to);
            planned.lineFrom = from;
            planned.lineTo = to;
            planned.linePixels = LinePixels(from, to);
            planned.box = Bounds(planned.linePixels);
        } else {
            planned.box = {pixels(control.left), pixels(control.top), pixels(control.width),
                           pixels(control.height)};
        }
        planned.takesFocus = contract::TakesFocus(control.kind) && control.tabIndex >= 0;
        planned.alignment = contract::HasAlignment(control.kind) ? control.alignment : Alignment::Left;
        planned.foreColour = control.foreColour;
        planned.labelledBy = LabelOf(design, id);
        if (planned.takesFocus) plan.tabOrder.push_back(id);
    }
    for (ControlId id = 0; id < design.controls.size(); ++id) {
        plan.controls[id].accessibleName = AccessibleName(design, plan.controls[id], design.controls[id]);
        plan.controls[id].role = RoleOf(design.controls[id]);
        plan.controls[id].text = ShownText(design.controls[id].kind, design.controls[id].text);
    }

    std::stable_sort(plan.tabOrder.begin(), plan.tabOrder.end(), [&](ControlId a, ControlId b) {
        return design.controls[a].tabIndex < design.controls[b].tabIndex;
    });
    for (std::size_t position = 0; position < plan.tabOrder.size(); ++position)
        plan.controls[plan.tabOrder[position]].tabPosition = static_cast<int>(position);
    if (!plan.tabOrder.empty()) plan.firstFocus = plan.tabOrder.front();

    // Among siblings: design order, a naming label just above what it names, and the stacked ones above
    // all the rest.
    std::vector<std::optional<ControlId>> names(design.controls.size());
    for (ControlId id = 0; id < design.controls.size(); ++id)
        if (const auto label = plan.controls[id].labelledBy) names[*label] = id;
    std::vector<ControlId> bottomUp;
    for (ControlId id = 0; id < design.controls.size(); ++id) {
        if (names[id]) continue;
        bottomUp.push_back(id);
        if (const auto label = plan.controls[id].labelledBy) bottomUp.push_back(*label);
    }
    const auto stacked = [&](ControlId id) { return design.controls[names[id].value_or(id)].stackedOnTop; };
    std::stable_sort(bottomUp.begin(), bottomUp.end(),
                     [&](ControlId a, ControlId b) { return stacked(a) < stacked(b); });
    plan.raiseOrder = std::move(bottomUp);
    return plan;
}

}  // namespace ui
