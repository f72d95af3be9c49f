#include "fee/double_chars.h"

#ifndef __cpp_lib_to_chars

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// Where from_chars would stop: its syntax, not strtod's, which also takes blanks, "+" and hex.
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithNoCase(p, last, "inf")) return p + (StartsWithNoCase(p, last, "infinity") ? 8 : 3);
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    bool anyDigit = false;
    for (; p != last && IsDigit(*p); ++p) anyDigit = true;
    if (p != last && *p == '.')
        for (++p; p != last && IsDigit(*p); ++p) anyDigit = true;
    if (!anyDigit) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

}  // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    const char* const end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string copy(first, end);  // strtod wants the end marked
    errno = 0;
    const double read = std::strtod(copy.c_str(), nullptr);
    // As from_chars: beyond the range at either end is an error, and the value is left as it was; a
    // subnormal result is a value.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
}

std::to_chars_result WriteScientificDouble(char* first, char* last, double value, int precision) {
    char buffer[512];
    const int written = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (written < 0 || written >= static_cast<int>(sizeof buffer) || written > last - first)
        return {last, std::errc::value_too_large};
    return {std::copy(buffer, buffer + written, first), std::errc{}};
}

// The fewest digits that read back as the same double; with as few, the nearest to it, which is what
// snprintf's correctly rounded digits give.
std::to_chars_result WriteShortestDouble(char* first, char* last, double value) {
    if (!std::isfinite(value)) return WriteScientificDouble(first, last, value, 0);
    for (int precision = 0; precision < 17; ++precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            return WriteScientificDouble(first, last, value, precision);
    }
    return WriteScientificDouble(first, last, value, 16);
}

std::to_chars_result WriteShortestFixedDouble(char* first, char* last, double value) {
    if (!std::isfinite(value)) return WriteScientificDouble(first, last, value, 0);
    // The shortest digits, then as many places after the point as they reach.
    int precision = 0;
    int exponent = 0;
    for (; precision < 17; ++precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value) {
            exponent = std::atoi(std::strchr(buffer, 'e') + 1);
            break;
        }
    }
    static char buffer[400];
    const int written =
        std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, precision - exponent), value);
    if (written < 0 || written >= static_cast<int>(sizeof buffer) || written > last - first)
        return {last, std::errc::value_too_large};
    return {std::copy(buffer, buffer + written, first), std::errc{}};
}

#endif
