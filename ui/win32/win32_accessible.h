// What MSAA and UI Automation read of a control whose window class cannot say it itself: the system's
// own accessible object of the window, with the name, description and role of our own answered over it.
// The answers are taken when the screen reader asks for the object (WM_GETOBJECT).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ui::win32 {

struct AccessibleAnswers {
    std::optional<std::wstring> name, description;
    std::optional<long> role;  // ROLE_SYSTEM_*
    bool linked = false;       // a link: STATE_SYSTEM_LINKED
};

// The reply to WM_GETOBJECT for the window's client object; 0 (let the system answer) on any failure.
LRESULT AccessibleReply(HWND window, WPARAM wParam, const AccessibleAnswers& answers) noexcept;

}  // namespace ui::win32
