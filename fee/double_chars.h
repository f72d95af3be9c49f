// The two conversions of a double that the number texts are built on, exact to the last bit: the C++
// library's from_chars and to_chars where it has them for double, and otherwise (emscripten's libc++)
// the C library's strtod and snprintf, which are correctly rounded too. Which forms an amount may take is
// number_text's business, not this file's.
#pragma once

#include <charconv>
#include <system_error>

struct DoubleRead {
    const char* ptr;
    std::errc ec;
};

#ifdef __cpp_lib_to_chars

// As std::from_chars(first, last, value, std::chars_format::general).
inline DoubleRead ReadDouble(const char* first, const char* last, double& value) {
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return {result.ptr, result.ec};
}

// As std::to_chars(first, last, value, std::chars_format::scientific, precision); the buffer is large enough.
inline char* WriteScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}

#else

DoubleRead ReadDouble(const char* first, const char* last, double& value);
char* WriteScientific(char* first, char* last, double value, int precision);

#endif
