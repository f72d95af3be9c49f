#include "fee/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "common/errors.h"
#include "fee/double_chars.h"

namespace {

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Saturating, so that an exponent of a million digits stays linear and cannot wrap around.
constexpr long long kLimit = 1'000'000'000'000LL;
long long AddDigit(long long value, int digit) {
    return value >= kLimit ? kLimit : value * 10 + (digit - '0');
}

// One character of the text as the reader sees it: the full-width forms that a Chinese input method types
// stand for their ASCII forms, and 万 and 亿 get codes of their own.
constexpr int kEnd = -1;
constexpr int kOther = 0x100;
constexpr int kWan = 0x101;  // 万
constexpr int kYi = 0x102;   // 亿
struct Unit {
    int code;
    std::size_t size;
};
// A character that does not fit in one byte: the full-width forms and 万 and 亿 have three.
Unit WideUnitAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (text.size() - i >= 3) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (lead == 0xEF && second == 0xBC) {  // U+FF00 to U+FF3F
            if (third >= 0x90 && third <= 0x99) return {'0' + (third - 0x90), 3};
            switch (third) {
                case 0x8B:
                    return {'+', 3};
                case 0x8C:
                    return {',', 3};
                case 0x8D:
                    return {'-', 3};
                case 0x8E:
                    return {'.', 3};
                case 0xA5:
                    return {'E', 3};
                default:
                    break;
            }
        }
        if (lead == 0xEF && second == 0xBD && third == 0x85) return {'e', 3};  // U+FF45
        if (lead == 0xE3 && second == 0x80 && third == 0x80) return {' ', 3};  // U+3000
        if (lead == 0xE4 && second == 0xB8 && third == 0x87) return {kWan, 3};
        if (lead == 0xE4 && second == 0xBA && third == 0xBF) return {kYi, 3};
    }
    return {kOther, 1};
}

inline Unit UnitAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) return {kEnd, 0};
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    return WideUnitAt(text, i);
}

struct DigitRun {
    std::size_t count;  // digits, not bytes
    std::size_t end;
    bool ascii;
};

inline DigitRun DigitsAt(std::string_view text, std::size_t i) {
    DigitRun run{0, i, true};
    const std::size_t n = text.size();
    for (;;) {
        // ASCII digits in a tight loop: amounts are mostly typed so.
        while (run.end < n && IsDigit(text[run.end])) ++run.end;
        run.count += run.end - i;
        if (run.end == n || static_cast<unsigned char>(text[run.end]) < 0x80) return run;
        const Unit u = WideUnitAt(text, run.end);
        if (!IsDigit(u.code)) return run;
        ++run.count;
        run.ascii = false;
        i = run.end += u.size;
    }
}

// The value of an exponent's digits, ASCII or full-width, between begin and end.
long long DigitsValue(std::string_view text, std::size_t begin, std::size_t end) {
    long long value = 0;
    for (std::size_t j = begin; j < end;) {
        const Unit u = UnitAt(text, j);
        value = AddDigit(value, u.code);
        j += u.size;
    }
    return value;
}

// Where a comma-grouped integer part that begins at i ends, or i when the digits there are not grouped
// as thousands: a first group of one to three, then groups of exactly three, and no other comma before a
// digit ("12,34" and "1,234,5" are not grouped).
std::size_t GroupedEnd(std::string_view text, std::size_t i, const DigitRun& first) {
    if (first.count < 1 || first.count > 3) return i;
    std::size_t end = first.end;
    for (;;) {
        const Unit comma = UnitAt(text, end);
        if (comma.code != ',') break;
        const DigitRun group = DigitsAt(text, end + comma.size);
        if (group.count == 0) break;  // a comma after the number, as in "12,345, ..."
        if (group.count != 3) return i;
        end = group.end;
    }
    return end == first.end ? i : end;
}

// The power of ten just above a number's magnitude, from its ASCII text; only to tell a number too large
// for a double from one too small.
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
            if (number[i] != '0')
                seenNonzero = true;
            else
                --order;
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

// Beyond the range of a double at either end: too large is a failure, too small is the nearest double, zero.
double OutOfRange(std::string_view number, bool negative) {
    if (OrderOfMagnitude(number) > 0) throw OverflowError();
    return negative ? -0.0 : 0.0;
}

// from_chars over a number in ASCII, "-" first if negative, which it reads whole.
double Convert(const char* first, const char* last, bool negative) {
    double value = 0;
    const auto result = ReadDouble(first, last, value);
    if (result.ec == std::errc::invalid_argument) return 0;
    if (result.ec == std::errc::result_out_of_range) {
        const std::size_t sign = negative ? 1 : 0;
        return OutOfRange(std::string_view(first + sign, static_cast<std::size_t>(last - first) - sign),
                          negative);
    }
    return value;
}

// The reader in full, from just after the leading blanks: every form of an amount that it knows.
double ReadNumber(std::string_view text, std::size_t i) {
    const Unit u = UnitAt(text, i);
    const std::size_t signAt = i;
    bool negative = false;
    bool ascii = true;  // every character of the number is its own ASCII byte
    if (u.code == '+' || u.code == '-') {
        negative = u.code == '-';
        ascii = u.size == 1;
        i += u.size;
    }

    // Digits with at most one point, the integer part perhaps grouped in thousands.
    const std::size_t mantissa = i;
    const DigitRun integer = DigitsAt(text, i);
    ascii = ascii && integer.ascii;
    i = GroupedEnd(text, mantissa, integer);
    const bool grouped = i != mantissa;
    if (!grouped) i = integer.end;
    bool anyDigit = integer.count > 0;
    if (const Unit point = UnitAt(text, i); point.code == '.') {
        const DigitRun fraction = DigitsAt(text, i + point.size);
        ascii = ascii && point.size == 1 && fraction.ascii;
        anyDigit = anyDigit || fraction.count > 0;
        i = fraction.end;
    }
    if (!anyDigit) return 0;  // no number begins here: "abc", "-", "."
    const std::size_t mantissaEnd = i;

    // An exponent counts only with its digits: "1e" is the number 1 followed by text.
    bool hasExponent = false;
    long long exponent = 0;
    if (const Unit e = UnitAt(text, i); e.code == 'e' || e.code == 'E') {
        std::size_t j = i + e.size;
        const Unit sign = UnitAt(text, j);
        const bool hasSign = sign.code == '+' || sign.code == '-';
        if (hasSign) j += sign.size;
        const DigitRun run = DigitsAt(text, j);
        if (run.count > 0) {
            hasExponent = true;
            const long long value = DigitsValue(text, j, run.end);
            exponent = sign.code == '-' ? -value : value;
            ascii = ascii && e.size == 1 && (!hasSign || sign.size == 1) && run.ascii;
            i = run.end;
        }
    }

    // 万 and 亿 shift the decimal exponent, so that "1.2亿" is exactly the double nearest 120000000.
    long long shift = 0;
    for (Unit m = UnitAt(text, i); m.code == kWan || m.code == kYi; m = UnitAt(text, i += m.size))
        shift = std::min(shift + (m.code == kWan ? 4 : 8), kLimit);

    if (ascii && !grouped && shift == 0) {
        // As typed: from_chars reads it in place. It takes no "+", so a plus sign is left out.
        const std::size_t first = negative ? signAt : mantissa;
        return Convert(text.data() + first, text.data() + i, negative);
    }

    // Otherwise an ASCII copy: sign, digits and point, and the exponent with the shift added.
    const auto write = [&](char* out) {
        if (negative) *out++ = '-';
        for (std::size_t j = mantissa; j < mantissaEnd;) {
            const Unit c = UnitAt(text, j);
            if (c.code != ',') *out++ = static_cast<char>(c.code);
            j += c.size;
        }
        if (hasExponent || shift != 0) {
            *out++ = 'e';
            out = std::to_chars(out, out + 24, exponent + shift).ptr;
        }
        return out;
    };
    // The copy is never longer than the text it comes from, plus a sign and an exponent.
    const std::size_t size = 1 + (mantissaEnd - mantissa) + 1 + 24;
    std::array<char, 64> buffer;
    if (size <= buffer.size()) return Convert(buffer.data(), write(buffer.data()), negative);
    std::string copy(size, '\0');  // a number longer than any amount: rare enough to allocate
    return Convert(copy.data(), write(copy.data()), negative);
}

// Whether a number that from_chars read in place ends at pos also for the full reader: not when a comma,
// an exponent letter, a full-width form or 万 or 亿 follows, which might go on with it.
bool EndsAt(std::string_view text, std::size_t pos) {
    // The bytes that may begin such a character: one load and one branch for the usual end of an amount.
    static constexpr auto kMayGoOn = [] {
        std::array<bool, 256> table{};
        for (const unsigned char c : {',', 'e', 'E', '\xe3', '\xe4', '\xef'}) table[c] = true;
        return table;
    }();
    if (pos == text.size() || !kMayGoOn[static_cast<unsigned char>(text[pos])]) return true;
    if (static_cast<unsigned char>(text[pos]) < 0x80) return false;
    const int code = WideUnitAt(text, pos).code;
    return code == kOther || code == ' ';
}

}  // namespace

double LeadingNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (text[i] == ' ' || text[i] == '\t')
            ++i;
        else if (static_cast<unsigned char>(text[i]) == 0xE3 && UnitAt(text, i).code == ' ')
            i += 3;
        else
            break;
    }
    const std::size_t blanksEnd = i;

    // The common case, a number typed in ASCII, costs one from_chars in place; it takes no "+", and it would
    // also read "inf" and "nan": a number here begins with a digit or a point after its sign.
    std::size_t first = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        if (!negative) first = i;
    }
    if (i < n && (IsDigit(text[i]) || text[i] == '.')) {
        double value = 0;
        const auto result = ReadDouble(text.data() + first, text.data() + n, value);
        const auto end = static_cast<std::size_t>(result.ptr - text.data());
        if (result.ec != std::errc::invalid_argument && EndsAt(text, end)) {
            if (result.ec == std::errc::result_out_of_range)
                return OutOfRange(text.substr(i, end - i), negative);
            return value;
        }
    }
    return ReadNumber(text, blanksEnd);
}

std::string NumberText(double value) {
    if (value == 0) return "0";  // also for -0: "-0" would be a wrong text

    // Scientific form with 15 significant digits: the rounding, and the exponent after it, in one step.
    std::array<char, 40> buffer;
    char* const written = WriteScientific(buffer.data(), buffer.data() + buffer.size(), value, 14);
    if (!std::isfinite(value)) return std::string(buffer.data(), written);  // inf or nan: never a fee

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
    for (const char* p = first + 18; p < written; ++p) magnitude = magnitude * 10 + (*p - '0');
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
