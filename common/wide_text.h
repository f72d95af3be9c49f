// UTF-8 and UTF-16 on Windows, for every program there: the program's own text is UTF-8, the W functions
// and the console speak UTF-16, the A functions a code page. The one place where text is converted for
// Windows; nothing here knows windows or consoles.
#pragma once

#include <string>
#include <string_view>

// Ill-formed UTF-8 becomes U+FFFD, as the system's own conversion does.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// In a code page (CP_ACP: the system's ANSI one); what it lacks becomes the system's own "?".
std::string Narrow(std::wstring_view wide, unsigned codePage);

// The same into a buffer the caller keeps, so that a stream of lines converts without allocating each.
void WideInto(std::string_view utf8, std::wstring& out);
void NarrowInto(std::wstring_view wide, unsigned codePage, std::string& out);
