// UTF-8 and UTF-16 at the boundary of the Win32 backend: the layer speaks UTF-8, the W functions UTF-16.
// Nothing here knows windows or the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace ui::win32 {

// Ill-formed UTF-8 becomes U+FFFD, as the system's own conversion does.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace ui::win32
