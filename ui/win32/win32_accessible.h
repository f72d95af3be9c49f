// What MSAA and UI Automation read of a control whose window class cannot say it itself: the system's
// own accessible object of the window, with the name, description and role of our own answered over it.
// The answers are taken when the screen reader asks for the object (WM_GETOBJECT).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ui::win32 {

// Posted to a window whose default action a screen reader performs: the window clicks itself, as the
// mouse's click would, once the screen reader's call has returned.
constexpr UINT kDefaultActionMessage = WM_APP + 2;

struct AccessibleAnswers {
    std::optional<std::wstring> name, description;
    std::optional<long> role;  // ROLE_SYSTEM_*
    bool linked = false;       // a link: STATE_SYSTEM_LINKED
    // The default action's name; performing it posts kDefaultActionMessage to the window.
    std::optional<std::wstring> defaultAction;
};

// The reply to WM_GETOBJECT for the window's client object (OBJID_CLIENT) or its window object with
// the frame (OBJID_WINDOW); 0 (let the system answer) on any failure.
LRESULT AccessibleReply(HWND window, WPARAM wParam, LONG object, const AccessibleAnswers& answers) noexcept;

}  // namespace ui::win32
