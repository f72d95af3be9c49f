// Copies of the short texts of a list's lines, an amount or a cell, in moves of fixed size that the
// compiler keeps in line. A copy of a length it does not know is a call of the C library, and on Windows
// one into msvcrt, which costs more than the few bytes it moves.
#pragma once

#include <cstring>
#include <string_view>

// Copies text to out and returns its end.
inline char* CopyText(char* out, std::string_view text) {
    const char* const from = text.data();
    const std::size_t size = text.size();
    // Two moves that overlap when the text is shorter than both: the first bytes and the last.
    if (size >= 8 && size <= 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + size - 4, from + size - 4, 4);
    } else if (size > 0 && size < 4) {
        out[0] = from[0];
        out[size / 2] = from[size / 2];
        out[size - 1] = from[size - 1];
    } else if (size > 16) {
        std::memcpy(out, from, size);
    }
    return out + size;
}

// Whether text holds a NUL byte: a loop of its own, not memchr, for the same reason.
inline bool HoldsNul(std::string_view text) {
    for (const char c : text)
        if (c == '\0') return true;
    return false;
}
