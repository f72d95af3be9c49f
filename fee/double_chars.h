// The conversions between a double and its decimal text, and the only place that makes them: the standard
// library's from_chars and to_chars, correctly rounded and deaf to the locale. Where the C++ library has no
// such conversions for double (emscripten's libc++), the C library's strtod and snprintf, correctly rounded
// too, stand in with the same results (double_chars.cpp). It knows no amount forms.
#pragma once

#include <charconv>

#ifdef __cpp_lib_to_chars

// The longest prefix of [first, last) that is a decimal or exponent number ("-12.5", "1e9", no "+"), rounded
// once to the nearest double; errc::result_out_of_range for a number beyond the range of a double at either
// end, which leaves value alone.
inline std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

// The shortest text in exponent form that reads back as the same double: "1.02427e+04", "-5e-01".
inline std::to_chars_result WriteShortestDouble(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

// The shortest text in plain digits that reads back as the same double: "56.0675000000001".
inline std::to_chars_result WriteShortestFixedDouble(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

// The double in exponent form with this many digits after the point: "5.60675000000000e+01".
inline std::to_chars_result WriteScientificDouble(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

#else

std::from_chars_result ReadDouble(const char* first, const char* last, double& value);
std::to_chars_result WriteShortestDouble(char* first, char* last, double value);
std::to_chars_result WriteShortestFixedDouble(char* first, char* last, double value);
std::to_chars_result WriteScientificDouble(char* first, char* last, double value, int precision);

#endif
