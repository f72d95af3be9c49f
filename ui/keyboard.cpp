#include "ui/keyboard.h"

#include <algorithm>

namespace ui {

namespace {

using Action = KeyAnswer::Action;

KeyAnswer Tabbed(const WindowDesign& design, const std::vector<ControlId>& order,
                 std::optional<ControlId> focused, bool backward) {
    if (order.empty()) return {.action = Action::Swallow};
    const auto at = focused ? std::find(order.begin(), order.end(), *focused) : order.end();
    std::size_t next;
    if (at == order.end()) {
        next = backward ? order.size() - 1 : 0;
    } else {
        const std::size_t here = static_cast<std::size_t>(at - order.begin());
        next = backward ? (here + order.size() - 1) % order.size() : (here + 1) % order.size();
    }
    const ControlId to = order[next];
    return {.action = Action::MoveFocus,
            .focusTo = to,
            .selectText = design.controls[to].kind == ControlKind::TextBox};
}

std::optional<ScrollRequest> ScrollKey(KeyName key) {
    switch (key) {
        case KeyName::Up:
        case KeyName::Left:
            return ScrollRequest::LineUp;
        case KeyName::Down:
        case KeyName::Right:
            return ScrollRequest::LineDown;
        case KeyName::PageUp:
            return ScrollRequest::PageUp;
        case KeyName::PageDown:
            return ScrollRequest::PageDown;
        case KeyName::Home:
            return ScrollRequest::Top;
        case KeyName::End:
            return ScrollRequest::Bottom;
        default:
            return std::nullopt;
    }
}

}  // namespace

KeyAnswer AnswerKey(const WindowDesign& design, const std::vector<ControlId>& tabOrder,
                    std::optional<ControlId> focused, const KeyStroke& stroke) {
    if (stroke.controlOrAlt) return {};
    if (focused && *focused >= design.controls.size()) return {};
    if (stroke.key == KeyName::Tab)
        return stroke.down ? Tabbed(design, tabOrder, focused, stroke.shift)
                           : KeyAnswer{.action = Action::Swallow};
    if (stroke.key == KeyName::Escape || (stroke.key == KeyName::Enter && !focused))
        return {.action = Action::Swallow};
    if (!focused) return {};

    const ControlKind kind = design.controls[*focused].kind;
    const bool pressed = stroke.down && !stroke.repeat;
    switch (kind) {
        case ControlKind::CommandButton:
            if (stroke.key == KeyName::Enter || stroke.key == KeyName::Space)
                return {.action = pressed ? Action::Click : Action::Swallow};
            if (ScrollKey(stroke.key)) return {.action = Action::Swallow};
            return {};
        case ControlKind::TextBox:
            if (stroke.key == KeyName::Enter) return {.action = Action::Swallow};
            return {};
        case ControlKind::VScrollBar:
            if (const auto request = ScrollKey(stroke.key))
                return stroke.down ? KeyAnswer{.action = Action::Scroll, .scroll = *request}
                                   : KeyAnswer{.action = Action::Swallow};
            if (stroke.key == KeyName::Enter || stroke.key == KeyName::Space)
                return {.action = Action::Swallow};
            return {};
        case ControlKind::Label:
            // A link that has the focus (the page's) follows its address on Enter, as a click does.
            if (!design.controls[*focused].linkAddress.empty() && stroke.key == KeyName::Enter)
                return {.action = pressed ? Action::Click : Action::Swallow};
            [[fallthrough]];
        default:
            if (ScrollKey(stroke.key) || stroke.key == KeyName::Enter || stroke.key == KeyName::Space)
                return {.action = Action::Swallow};
            return {};
    }
}

}  // namespace ui
