// The keyboard rules of every window, decided here once so that no two programs differ: what a key
// does on the focused control. A backend reports each key press and release of its window's controls
// and applies the answer; it decides nothing of its own. Pure, without a display.
#pragma once

#include <optional>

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
//  - Tab and Shift+Tab walk the plan's tab order and wrap; arriving in a text box selects its text.
//  - Enter and Space on a command button click it once per press, however long the key is held.
//    Enter on a link that has the focus (a page's) clicks it once per press. Enter elsewhere does
//    nothing: the window has no default button. Escape does nothing anywhere.
//  - Arrow keys on a command button or the page do nothing: the focus moves by Tab alone.
//  - On a scroll bar the arrows step a line, Page Up and Down a page, Home and End go to the ends.
//  - In a text box every other key is the box's own; with Ctrl or Alt held every key is native.
KeyAnswer AnswerKey(const WindowDesign& design, const LayoutPlan& plan, std::optional<ControlId> focused,
                    const KeyStroke& stroke);

}  // namespace ui
