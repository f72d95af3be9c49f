#include "fee/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "common/errors.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Saturating, so that an exponent of a million digits stays linear and cannot wrap around.
long long AddDigit(long long value, char digit) {
    constexpr long long kLimit = 1'000'000'000'000LL;
    return value >= kLimit ? kLimit : value * 10 + (digit - '0');
}

// The power of ten just above a number's magnitude, from its text; only to tell a number too large for a
// double from one too small.
long long OrderOfMagnitude(std::string_view number) {
    std::size_t i = 0;
    const std::size_t n = number.size();
    long long order = 0;
    bool seenNonzero = false;
    for (; i < n && IsDigit(number[i]); ++i) {
        if (number[i] != '0') seenNonzero = true;
        if (seenNonzero) ++order;
    }
    if (i < n && number[i] == '.') {
        for (++i; i < n && IsDigit(number[i]); ++i) {
            if (seenNonzero) continue;
            if (number[i] != '0') seenNonzero = true;
            else --order;
        }
    }
    long long exponent = 0;
    if (i < n && (number[i] == 'e' || number[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < n && number[j] == '-';
        if (j < n && (number[j] == '+' || number[j] == '-')) ++j;
        for (; j < n && IsDigit(number[j]); ++j) exponent = AddDigit(exponent, number[j]);
        if (negativeExponent) exponent = -exponent;
    }
    return order + exponent;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;

    // from_chars reads the longest number prefix itself, without copying, but it takes no "+" and it
    // would also read "inf" and "nan": a number here begins with a digit or a point after its sign.
    std::size_t first = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        if (!negative) first = i;
    }
    if (i == n || !(IsDigit(text[i]) || text[i] == '.')) return 0;

    double value = 0;
    const auto result = std::from_chars(text.data() + first, text.data() + n, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0;  // a point without digits
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double at either end: too large is a failure, too small is the nearest double, zero.
        if (OrderOfMagnitude(text.substr(i)) > 0) throw OverflowError();
        return negative ? -0.0 : 0.0;
    }
    return value;
}

std::string NumberText(double value) {
    if (value == 0) return "0";  // also for -0: "-0" would be a wrong text

    // Scientific form with 15 significant digits: the rounding, and the exponent after it, in one step.
    std::array<char, 40> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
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
