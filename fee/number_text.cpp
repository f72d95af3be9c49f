#include "fee/number_text.h"

#include <array>
#include <charconv>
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

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;

    const std::size_t start = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;

    // Order of magnitude of the mantissa: the power of ten just above its first nonzero digit.
    long long order = 0;
    bool seenNonzero = false;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        if (text[i] != '0') seenNonzero = true;
        if (seenNonzero) ++order;
        ++digits;
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            if (!seenNonzero) {
                if (text[i] != '0') seenNonzero = true;
                else --order;
            }
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return 0;
    std::size_t end = i;

    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) exponent = AddDigit(exponent, text[j++]);
            if (negativeExponent) exponent = -exponent;
            end = j;
        }
    }

    // from_chars takes no "+", and reads the prefix without copying it.
    const char* first = text.data() + (text[start] == '+' ? mantissaStart : start);
    double value = 0;
    const auto result = std::from_chars(first, text.data() + end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double at either end: too large is a failure, too small is the nearest double, zero.
        if (order + exponent > 0) throw OverflowError();
        return negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc()) throw OverflowError();  // the scan above admits no other failure
    return value;
}

std::string NumberText(double value) {
    if (value == 0) return "0";  // also for -0: "-0" would be a wrong text

    // Scientific form with 15 significant digits: the rounding, and the exponent after it, in one step.
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    if (e == std::string_view::npos) return std::string(scientific);  // inf or nan: never a fee

    const bool negative = scientific.front() == '-';
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (IsDigit(c)) digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        text += digits.front();
        if (digits.size() > 1) text += '.' + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
        }
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return text;
}
