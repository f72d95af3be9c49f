/*
 * Converts text by calling the system twice, first to measure and then to fill a string of exactly
 * that size; Utf8 goes through Narrow.
 */
#include "ui/win32/wide_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace ui::win32 {

std::wstring Wide(std::string_view utf8) {
    // The system call rejects a length of zero, so empty text returns early.
    if (utf8.empty()) return {};
    if (utf8.size() > INT_MAX) throw std::length_error("text too long");
    const int size = static_cast<int>(utf8.size());
    // An explicit size means no terminator is needed or counted: the three bytes of "€" give
    // length 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide, unsigned codePage) {
    if (wide.empty()) return {};
    if (wide.size() > INT_MAX) throw std::length_error("text too long");
    const int size = static_cast<int>(wide.size());
    // No default character given: the system puts its own for what the code page lacks.
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string Utf8(std::wstring_view wide) {
    // The system takes CP_UTF8 only with both default-character arguments null, as Narrow passes
    // them.
    return Narrow(wide, CP_UTF8);
}

}  // namespace ui::win32
