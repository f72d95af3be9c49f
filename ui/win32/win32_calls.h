// What the Win32 backend's files share of the native calls: a failed call raised as the layer's error, and
// a scroll bar's own reading of its value and range.
#pragma once

#include <windows.h>

#include <string>

#include "common/errors.h"

namespace ui::win32 {

[[noreturn]] inline void Fail(const std::string& operation) {
    throw WindowSystemError(operation);
}

// The scroll bar control's own answer: GetScrollInfo passes SBM_GETSCROLLINFO on to a control, and
// Wine's returns TRUE whatever the control said.
inline bool ReadScrollInfo(HWND bar, SCROLLINFO& info) {
    return SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace ui::win32
