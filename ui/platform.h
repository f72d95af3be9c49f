// What the program asks of the desktop beyond its windows, as intents: open this address, show the link
// cursor. Each platform carries them out its own way: Windows by ShellExecuteA, LoadCursorA and
// SetCursor, called as the program always has; Linux by the desktop's default handler (xdg-open) and its
// pointing hand; the browser by a new tab and the page's pointer cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui::platform {

using Handle = std::uintptr_t;  // a cursor: 0 is none

// Hands the web address (UTF-8) to the user's browser; true when it was handed over. Whether the page
// was shown the program never learns.
bool OpenAddress(std::string_view address);
// The system's pointing hand, that marks a link, or 0 when the system has none.
Handle LoadHandCursor();
// Gives the pointer this shape until the window system next sets one; returns the previous cursor.
Handle SetCursor(Handle cursor);

// The text in the system's ANSI code page (936 on a simplified-Chinese system), as the desktop's narrow
// functions take it; unmappable characters become "?", as the system's own conversion does. Not in the
// page, whose text is UTF-8 throughout.
std::string ToAnsiCodePage(std::string_view utf8);

}  // namespace ui::platform
