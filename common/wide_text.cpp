#include "common/wide_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

void WideInto(std::string_view utf8, std::wstring& out) {
    out.clear();
    if (utf8.empty()) return;
    if (utf8.size() > INT_MAX) throw std::length_error("text too long");
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return;
    out.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
}

void NarrowInto(std::wstring_view wide, unsigned codePage, std::string& out) {
    out.clear();
    if (wide.empty()) return;
    if (wide.size() > INT_MAX) throw std::length_error("text too long");
    const int size = static_cast<int>(wide.size());
    // No default character given: the system puts its own for what the code page lacks.
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return;
    out.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(codePage, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
}

std::wstring Wide(std::string_view utf8) {
    std::wstring wide;
    WideInto(utf8, wide);
    return wide;
}

std::string Narrow(std::wstring_view wide, unsigned codePage) {
    std::string narrow;
    NarrowInto(wide, codePage, narrow);
    return narrow;
}

std::string Utf8(std::wstring_view wide) {
    return Narrow(wide, CP_UTF8);
}
