// The three Windows library functions the program calls, in their ANSI variants, and the narrow copy
// of a text in the system's ANSI code page. On Windows they are the real functions; on Linux the Qt
// backend gives them the same contract over the desktop (xdg-open, the pointing-hand cursor).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui::platform {

using Handle = std::uintptr_t;  // HWND, HINSTANCE, HCURSOR: 0 is none

constexpr int kShowNormal = 1;        // SW_SHOWNORMAL
constexpr int kHandCursorId = 32649;  // IDC_HAND, the resource name "#32649"

// Opens file with operation (null: the default verb). The result is the shell's; above 32 is success.
std::intptr_t ShellExecuteA(Handle window, const char* operation, const char* file, const char* parameters,
                            const char* directory, int showCommand);
// cursorName is a resource name or an identifier made with CursorId.
Handle LoadCursorA(Handle instance, const char* cursorName);
// Gives the pointer this shape until the window system next sets one; returns the previous cursor.
Handle SetCursor(Handle cursor);

// The text in the system's ANSI code page (936 on a simplified-Chinese system); unmappable characters
// become "?", as the system's own conversion does.
std::string ToAnsiCodePage(std::string_view utf8);

inline const char* CursorId(int id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}

}  // namespace ui::platform
