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

DoubleRead ReadDouble(const char* first, const char* last, double& value) {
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

char* WriteScientific(char* first, char* last, double value, int precision) {
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, value);
    return written < 0 ? first : first + std::min<std::ptrdiff_t>(written, last - first - 1);
}

#endif
