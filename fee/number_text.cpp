#include "fee/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "fee/digits.h"
#include "fee/double_chars.h"
#include "fee/leading_number.h"
#include "fee/whole_double.h"

namespace {

// 10^places for the short decimals, each exact in a double.
constexpr std::array<double, 9> kPlaceUnits{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Writes the decimal units × 10^-Places, units a whole number below 10^15, with a sign before it when
// negative, as NumberText writes it, and returns its end.
template <int Places>
char* WriteUnits(bool negative, double units, char* out) {
    static_assert(Places == 4 || Places == 8);
    static_assert(1 + kWideDigitsRoom + 1 + kPlaceDigitsRoom <= kNumberTextMost);
    constexpr double one = kPlaceUnits[Places];
#if UINTPTR_MAX > 0xFFFFFFFFu
    // The whole part and the fraction in units of the last place: a division by a constant is a
    // multiplication here.
    const std::uint64_t all = WholeOf(units);
    const std::uint64_t whole = all / static_cast<std::uint64_t>(one);
    const auto fraction = static_cast<std::uint32_t>(all - whole * static_cast<std::uint64_t>(one));
#else
    // Worked in doubles, exact below 2^53: on a 32-bit processor a 64-bit division is a call.
    const double wholeUnits = FloorQuotient<static_cast<std::int64_t>(one)>(units);
    const std::uint64_t whole = WholeOf(wholeUnits);
    const auto fraction = static_cast<std::uint32_t>(WholeOf(units - wholeUnits * one));
#endif
    if (negative) *out++ = '-';
    out = WriteDigits(out, whole);
    *out = '.';
    constexpr auto kToEight = static_cast<std::uint32_t>(kPlaceUnits[8 - Places]);
    char* const end = WritePlaceDigits(out + 1, fraction * kToEight);
    // No point without places after it: the same end, by a comparison rather than a branch.
    return end == out + 1 ? out : end;
}

// Writes the text of a value that is a decimal of few places, as NumberText writes it, and returns its end;
// nullptr for another value.
template <int Places>
char* WritePlaces(double value, char* out) {
    constexpr double one = kPlaceUnits[Places];
    // Not std::fabs, which mingw's 32-bit compiler sends through the x87 unit and memory.
    const double magnitude = value < 0 ? -value : value;
    // The callers keep |value| × 10^Places below 10^15.
    const double units = NearestWhole(magnitude * one);
    if (units / one != magnitude) return nullptr;
    return WriteUnits<Places>(value < 0, units, out);
}

// Half the step of the 15th significant digit for values from 10^e up, e from 0 to 6, less a fiftieth:
// what a value may differ from a decimal and still be rounded to it, with room for the doubles' own errors.
constexpr std::array<double, 7> kNearerThan{0.49e-14, 0.49e-13, 0.49e-12, 0.49e-11,
                                            0.49e-10, 0.49e-9,  0.49e-8};

// The text of a value from 1 up to below 10^7 that lies within a few of its steps of a decimal of eight
// places, as a fee worked in doubles does ("2760.0000000000005"): that decimal is its rounding to 15
// significant digits, which WriteRoundedText would work out at many times the cost. Sets shown to the
// double that the text reads back as; nullptr for another value, or one too near half a step to tell.
char* WriteNearPlaces(double value, char* out, double& shown) {
    const double magnitude = value < 0 ? -value : value;
    if (!(magnitude >= 1 && magnitude < 1e7)) return nullptr;
    const double units = NearestWhole(magnitude * 1e8);
    // The double nearest the decimal: both exact, the quotient rounded once.
    const double nearest = units / 1e8;
    // Exact, the two being within a factor of two; the decimal itself is within half a step of the double
    // nearest it, at most magnitude × 2^-53, taken twice over.
    const double off = magnitude > nearest ? magnitude - nearest : nearest - magnitude;
    const int e = DigitCount(static_cast<std::uint32_t>(magnitude)) - 1;
    if (!(off < kNearerThan[static_cast<std::size_t>(e)] - magnitude * 0x1p-52)) return nullptr;
    shown = value < 0 ? -nearest : nearest;
    return WriteUnits<8>(value < 0, units, out);
}

char* WriteShortDecimal(double value, char* out) {
    const double size = value < 0 ? -value : value;
    // Whole numbers take the same way as those with places, since a branch on which it is would be
    // mistaken for about every other amount of a list; and below 10^7 a decimal of at most four places is
    // also the nearest of eight that reads back as the value, so that one try at eight places writes both.
    if (size >= 1e-4 && size < 1e7) return WritePlaces<8>(value, out);
    if (size >= 1e7 && size < 1e11) return WritePlaces<4>(value, out);
    // A larger whole number below 10^15 is its digits.
    if (size < 1e15 && NearestWhole(size) == size) {
        if (value < 0) *out++ = '-';
        return WriteDigits(out, WholeOf(size));
    }
    return nullptr;
}

}  // namespace

namespace {

// The text of a value that is not its own short decimal: rounded to 15 significant digits.
char* WriteRoundedText(double value, char* text) {
    // Scientific form with 15 significant digits: the rounding, and the exponent after it, in one step.
    std::array<char, 40> buffer;
    const auto result = WriteScientificDouble(buffer.data(), buffer.data() + buffer.size(), value, 14);
    if (!std::isfinite(value)) return std::copy(buffer.data(), result.ptr, text);  // inf or nan: never a fee

    // A finite value always comes as [-]d.ddddddddddddddde(+|-)dd[d]: the parts sit at fixed places, and the
    // text is built in the caller's buffer, with no string made on the way, which is most of the speed.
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

    char* out = text;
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
        out = std::to_chars(out, out + 4, magnitude).ptr;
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
    return out;
}

}  // namespace

namespace {

// The text of any value, and in shown, when asked for, the value that it reads back as.
char* WriteText(double value, char* text, double* shown) {
    double near = value;
    if (value == 0) {  // also for -0: "-0" would be a wrong text
        *text = '0';
        near = 0;
    }
    char* end = value == 0 ? text + 1 : nullptr;
    // A number of at most four decimals from 10^-4 up to below 10^11, or of eight below 10^7, is its own
    // text: it has at most 15 digits, and there a double's step is so much finer than the last place that
    // the decimal that reads back as the value is also the one nearest it. Most amounts and fees are such.
    if (!end) end = WriteShortDecimal(value, text);
    if (!end) end = WriteNearPlaces(value, text, near);
    if (!end) {
        end = WriteRoundedText(value, text);
        if (shown) near = LeadingNumber(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    if (shown) *shown = near;
    return end;
}

}  // namespace

char* WriteNumberText(double value, char* text) {
    return WriteText(value, text, nullptr);
}

char* WriteNumberText(double value, char* text, double& shown) {
    return WriteText(value, text, &shown);
}

std::string NumberText(double value) {
    std::array<char, kNumberTextMost> text;
    return std::string(text.data(), WriteNumberText(value, text.data()));
}

void AppendNumberText(std::string& out, double value) {
    std::array<char, kNumberTextMost> text;
    out.append(text.data(), static_cast<std::size_t>(WriteNumberText(value, text.data()) - text.data()));
}
