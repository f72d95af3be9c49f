#include "fee/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "fee/double_chars.h"

std::string NumberText(double value) {
    if (value == 0) return "0";  // also for -0: "-0" would be a wrong text

    // Scientific form with 15 significant digits: the rounding, and the exponent after it, in one step.
    std::array<char, 40> buffer;
    const auto result = WriteScientificDouble(buffer.data(), buffer.data() + buffer.size(), value, 14);
    if (!std::isfinite(value)) return std::string(buffer.data(), result.ptr);  // inf or nan: never a fee

    // A finite value always comes as [-]d.ddddddddddddddde(+|-)dd[d]: the parts sit at fixed places, and the
    // text is built in a local buffer with one string made at the end, which is most of the speed.
    const bool negative = buffer[0] == '-';
    const char* const first = buffer.data() + (negative ? 1 : 0);
    std::array<char, 15> digits;
    digits[0] = first[0];
    std::copy(first + 2, first + 16, digits.begin() + 1);
    std::size_t count = digits.size();
    while (count > 1 && digits[count - 1] == '0') --count;
    int magnitude = 0;
    for (const char* p = first + 18; p < result.ptr; ++p) magnitude = magnitude * 10 + (*p - '0');
    const int exponent = first[17] == '-' ? -magnitude : magnitude;

    std::array<char, 32> text;
    char* out = text.data();
    if (negative) *out++ = '-';
    const char* const d = digits.data();
    const char* const digitsEnd = d + count;
    if (exponent >= 15 || exponent < -4) {
        *out++ = d[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(d + 1, digitsEnd, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        if (magnitude < 10) *out++ = '0';
        out = std::to_chars(out, text.data() + text.size(), magnitude).ptr;
    } else if (exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= integerDigits) {
            out = std::copy(d, digitsEnd, out);
            out = std::fill_n(out, integerDigits - count, '0');
        } else {
            out = std::copy(d, d + integerDigits, out);
            *out++ = '.';
            out = std::copy(d + integerDigits, digitsEnd, out);
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(d, digitsEnd, out);
    }
    return std::string(text.data(), out);
}
