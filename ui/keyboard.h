// The keyboard rules of every window, decided here once so that no two programs differ: what a key
// does on the focused control. A backend hands each key press and release of its window's controls to
// the layer (EventSink::OnKey), which answers by AnswerKey, and carries the answer out by its table of
// KeyActions; it decides nothing of its own. Pure, without a display.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "ui/design.h"
#include "ui/layout_plan.h"

namespace ui {

enum class KeyName { Tab, Enter, Space, Escape, Left, Right, Up, Down, PageUp, PageDown, Home, End, Other };

struct KeyStroke {
    KeyName key = KeyName::Other;
    bool down = true;     // false: the key is let go
    bool repeat = false;  // a press made by the key's own auto-repeat while it is held
    bool shift = false;
    bool controlOrAlt = false;
};

struct KeyAnswer {
    enum class Action {
        Native,     // the native control does with it what it does (typing, the caret in a box)
        Swallow,    // nothing happens, and the native control never sees it
        Click,      // the focused control's Click
        MoveFocus,  // to focusTo, its text all selected when selectText, so that typing replaces it
        Scroll,     // the focused scroll bar, by ScrolledValue with scroll
    };
    Action action = Action::Native;
    ControlId focusTo = 0;
    bool selectText = false;
    ScrollRequest scroll = ScrollRequest::LineDown;
    bool operator==(const KeyAnswer&) const = default;
};

// focused: the control with the focus; none when the window itself has it.
//  - Tab and Shift+Tab walk the tab order (the plan's, or a page's one column's) and wrap; arriving
//    in a text box selects its text.
//  - Enter and Space on a command button click it once per press, however long the key is held.
//    Enter on a link that has the focus (a page's) clicks it once per press. Enter elsewhere does
//    nothing: the window has no default button. Escape does nothing anywhere.
//  - Arrow keys on a command button or the page do nothing: the focus moves by Tab alone.
//  - On a scroll bar the arrows step a line, Page Up and Down a page, Home and End go to the ends.
//  - In a text box every other key is the box's own; with Ctrl or Alt held every key is native.
KeyAnswer AnswerKey(const WindowDesign& design, const std::vector<ControlId>& tabOrder,
                    std::optional<ControlId> focused, const KeyStroke& stroke);

// A backend's own operations for the answers that are not the native control's, one per action.
template <class Backend>
struct KeyActions {
    void (Backend::*click)(ControlId focused);
    void (Backend::*moveFocus)(ControlId to, bool selectText, bool backward);  // backward: by Shift+Tab
    void (Backend::*scroll)(ControlId bar, ScrollRequest request);
};

// Carries the answer to the stroke out on the focused control by the backend's table; true when the
// native control must not see the key.
template <class Backend>
bool CarryOut(Backend& backend, const KeyActions<Backend>& actions, std::optional<ControlId> focused,
              const KeyStroke& stroke, const KeyAnswer& answer) {
    switch (answer.action) {
        case KeyAnswer::Action::Native:
            return false;
        case KeyAnswer::Action::Swallow:
            break;
        case KeyAnswer::Action::Click:
            if (focused) (backend.*actions.click)(*focused);
            break;
        case KeyAnswer::Action::MoveFocus:
            (backend.*actions.moveFocus)(answer.focusTo, answer.selectText, stroke.shift);
            break;
        case KeyAnswer::Action::Scroll:
            if (focused) (backend.*actions.scroll)(*focused, answer.scroll);
            break;
    }
    return true;
}

// A native key code's name, from a backend's table of the keys the rules know; Other for the rest.
template <class Code, std::size_t N>
KeyName KeyNameOf(const std::pair<Code, KeyName> (&table)[N], Code code) {
    for (const auto& [native, name] : table)
        if (native == code) return name;
    return KeyName::Other;
}

}  // namespace ui
