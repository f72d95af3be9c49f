#include "fee/decimal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "fee/double_chars.h"

namespace {

// The digit of a magnitude (digits most significant first, times 10^exponent) at the place 10^place.
int DigitAt(const std::string& digits, long long exponent, long long place) {
    const long long fromLast = place - exponent;
    if (fromLast < 0 || fromLast >= static_cast<long long>(digits.size())) return 0;
    return digits[digits.size() - 1 - static_cast<std::size_t>(fromLast)] - '0';
}

struct Magnitude {
    std::string digits;
    long long exponent;
};

std::strong_ordering CompareMagnitudes(const Decimal& a, const Decimal& b) {
    if (a.IsZero() || b.IsZero()) return !a.IsZero() <=> !b.IsZero();
    if (a.Order() != b.Order()) return a.Order() <=> b.Order();
    // Same order and no trailing zeros: the digits compare as texts, a prefix being the smaller.
    const int c = a.Digits().compare(b.Digits());
    return c <=> 0;
}

Magnitude AddMagnitudes(const Decimal& a, const Decimal& b) {
    const long long low = std::min(a.Exponent(), b.Exponent());
    const long long high = std::max(a.Order(), b.Order()) + 1;  // room for a carry
    std::string digits(static_cast<std::size_t>(high - low), '0');
    int carry = 0;
    for (long long place = low; place < high; ++place) {
        const int sum =
            DigitAt(a.Digits(), a.Exponent(), place) + DigitAt(b.Digits(), b.Exponent(), place) + carry;
        digits[static_cast<std::size_t>(high - 1 - place)] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    return {std::move(digits), low};
}

// a − b for |a| ≥ |b|.
Magnitude SubtractMagnitudes(const Decimal& a, const Decimal& b) {
    const long long low = std::min(a.Exponent(), b.Exponent());
    const long long high = a.Order();
    std::string digits(static_cast<std::size_t>(high - low), '0');
    int borrow = 0;
    for (long long place = low; place < high; ++place) {
        int difference =
            DigitAt(a.Digits(), a.Exponent(), place) - DigitAt(b.Digits(), b.Exponent(), place) - borrow;
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) difference += 10;
        digits[static_cast<std::size_t>(high - 1 - place)] = static_cast<char>('0' + difference);
    }
    return {std::move(digits), low};
}

}  // namespace

Decimal::Decimal(long long value) {
    // The magnitude as unsigned, so that the most negative value has one too.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::array<char, 24> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    *this = FromDigits(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), 0,
                       value < 0);
}

Decimal Decimal::FromDouble(double value) {
    std::array<char, 40> buffer;
    const auto result = WriteShortestDouble(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    // [-]d[.ddd]e(+|-)dd[d], or inf and nan, which have no "e".
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) throw std::domain_error("not a finite number");
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    long long exponent = 0;
    for (std::size_t i = e + 2; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
    if (text[e + 1] == '-') exponent = -exponent;
    return FromDigits(digits, exponent - static_cast<long long>(digits.size() - 1), negative);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::string digits;
    long long decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t first = i;
        // Saturating: beyond every double either way, and no wrap-around.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000'000LL);
        if (i == first) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    return FromDigits(digits, exponent - decimals, negative);
}

Decimal Decimal::FromDigits(std::string_view digits, long long exponent, bool negative) {
    Decimal d;
    d.m_digits.assign(digits);
    d.m_exponent = exponent;
    d.m_negative = negative;
    d.Normalize();
    return d;
}

void Decimal::Normalize() {
    const std::size_t first = m_digits.find_first_not_of('0');
    if (first == std::string::npos) {
        m_digits.clear();
        m_exponent = 0;
        m_negative = false;
        return;
    }
    const std::size_t last = m_digits.find_last_not_of('0');
    m_exponent += static_cast<long long>(m_digits.size() - 1 - last);
    m_digits = m_digits.substr(first, last + 1 - first);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    if (!d.IsZero()) d.m_negative = !d.m_negative;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) return a;
    if (a.IsZero()) return b;
    if (a.m_negative == b.m_negative) {
        Magnitude m = AddMagnitudes(a, b);
        return Decimal::FromDigits(m.digits, m.exponent, a.m_negative);
    }
    // Opposite signs: the larger magnitude gives the sign.
    const bool aLarger = CompareMagnitudes(a, b) >= 0;
    Magnitude m = aLarger ? SubtractMagnitudes(a, b) : SubtractMagnitudes(b, a);
    return Decimal::FromDigits(m.digits, m.exponent, aLarger ? a.m_negative : b.m_negative);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    if (a.IsZero() || b.IsZero()) return Decimal();
    // Schoolbook, least significant first; amounts and rates have a few dozen digits at most.
    const std::size_t n = a.m_digits.size(), m = b.m_digits.size();
    std::vector<unsigned> sum(n + m, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = static_cast<unsigned>(a.m_digits[n - 1 - i] - '0');
        if (x == 0) continue;
        unsigned carry = 0;
        for (std::size_t j = 0; j < m; ++j) {
            const unsigned t = sum[i + j] + x * static_cast<unsigned>(b.m_digits[m - 1 - j] - '0') + carry;
            sum[i + j] = t % 10;
            carry = t / 10;
        }
        for (std::size_t k = i + m; carry != 0; ++k) {
            const unsigned t = sum[k] + carry;
            sum[k] = t % 10;
            carry = t / 10;
        }
    }
    std::string digits(n + m, '0');
    for (std::size_t k = 0; k < n + m; ++k) digits[n + m - 1 - k] = static_cast<char>('0' + sum[k]);
    return Decimal::FromDigits(digits, a.m_exponent + b.m_exponent, a.m_negative != b.m_negative);
}

Decimal Decimal::Shifted(long long places) const {
    Decimal d = *this;
    if (!d.IsZero()) d.m_exponent += places;
    return d;
}

Decimal Decimal::RoundedTo(int decimals) const {
    if (IsZero() || m_exponent >= -decimals) return *this;
    // Keep the digits down to the place 10^-decimals; the first one dropped decides.
    const long long keep = Order() + decimals;  // digits kept, perhaps none or fewer than none
    if (keep < 0) return Decimal();
    const auto kept = static_cast<std::size_t>(keep);
    Decimal d = FromDigits(std::string_view(m_digits).substr(0, kept), -decimals, m_negative);
    if (m_digits[kept] >= '5') d += FromDigits("1", -decimals, m_negative);
    return d;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const std::strong_ordering magnitude = CompareMagnitudes(a, b);
    return a.m_negative ? 0 <=> magnitude : magnitude;
}

double Decimal::ToDouble() const {
    if (IsZero()) return 0;
    // Outside these orders the text need not be built: every such value overflows, or is nearer 0 than
    // half the smallest double.
    if (Order() > 310) throw OverflowError();
    if (Order() < -330) return m_negative ? -0.0 : 0.0;
    std::string text = m_negative ? "-" : "";
    text += m_digits;
    text += 'e';
    std::array<char, 24> exponent;
    text.append(exponent.data(),
                std::to_chars(exponent.data(), exponent.data() + exponent.size(), m_exponent).ptr);
    double value = 0;
    const auto result = ReadDouble(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (Order() > 0) throw OverflowError();
        return m_negative ? -0.0 : 0.0;
    }
    return value;
}

std::string Decimal::Text() const {
    return Text(false);
}

std::string Decimal::GroupedText() const {
    return Text(true);
}

std::string Decimal::Text(bool grouped) const {
    if (IsZero()) return "0";
    std::string integer, fraction;
    const long long order = Order();
    if (order <= 0) {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-order), '0') + m_digits;
    } else if (m_exponent >= 0) {
        integer = m_digits + std::string(static_cast<std::size_t>(m_exponent), '0');
    } else {
        integer = m_digits.substr(0, static_cast<std::size_t>(order));
        fraction = m_digits.substr(static_cast<std::size_t>(order));
    }
    std::string text = m_negative ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (grouped && i > 0 && (integer.size() - i) % 3 == 0) text += ',';
        text += integer[i];
    }
    if (!fraction.empty()) text += '.' + fraction;
    return text;
}
