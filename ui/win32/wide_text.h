// UTF-8 and UTF-16 at the boundary of the Win32 backend: the layer speaks UTF-8, the W functions UTF-16,
// the A functions a code page. The one place where Windows converts text for the program; nothing here
// knows windows.
#pragma once

#include <string>
#include <string_view>

namespace ui::win32 {

// Ill-formed UTF-8 becomes U+FFFD, as the system's own conversion does.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// In a code page (CP_ACP: the system's ANSI one); what it lacks becomes the system's own "?".
std::string Narrow(std::wstring_view wide, unsigned codePage);

}  // namespace ui::win32
