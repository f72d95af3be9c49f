// Exact decimal numbers of any length, for working with amounts and fees as the law states them: from a
// double's shortest decimal form, sums, differences, products, comparison, rounding to a number of decimals,
// and the text with or without thousands separators. No division, no locale, no binary rounding on the way.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

class Decimal {
public:
    Decimal() = default;  // 0
    explicit Decimal(long long value);

    // The shortest decimal that reads back as this double: 10242.7 for the double nearest 10242.70, 0.025 for
    // the rate. Raises std::domain_error for infinity or NaN.
    static Decimal FromDouble(double value);
    // A whole text in plain or exponent form, in ASCII without grouping: "-12.5", "0.025", "1E+15", ".5".
    // Nothing for any other text.
    static std::optional<Decimal> Parse(std::string_view text);
    // The ASCII digits (leading and trailing zeros allowed) times 10^exponent.
    static Decimal FromDigits(std::string_view digits, long long exponent, bool negative = false);

    bool IsZero() const { return m_digits.empty(); }
    bool IsNegative() const { return m_negative; }
    // The significant digits without leading or trailing zeros ("" for 0), and the power of ten of the last:
    // the value is Digits() × 10^Exponent().
    const std::string& Digits() const { return m_digits; }
    long long Exponent() const { return m_exponent; }
    // n for a value from 10^(n-1) up to below 10^n in magnitude: 1 for 5, 0 for 0.5, -1 for 0.05; 0 for 0.
    long long Order() const { return IsZero() ? 0 : static_cast<long long>(m_digits.size()) + m_exponent; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    // Times 10^places, for either sign of places.
    Decimal Shifted(long long places) const;
    // To this many decimals (negative: to tens, hundreds...), a half away from zero (四舍五入).
    Decimal RoundedTo(int decimals) const;

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

    // The double nearest to the value, rounded once; a value too small for a double is 0 of its sign.
    // Raises OverflowError beyond the range of a double.
    double ToDouble() const;

    // Plain decimal text, without exponent, trailing zeros or "+": "-1234.5", "0.025", "0".
    std::string Text() const;
    // The same with "," between groups of three digits of the integer part: "-1,234.5", "0.025".
    std::string GroupedText() const;

private:
    std::string m_digits;  // most significant first
    long long m_exponent = 0;
    bool m_negative = false;

    void Normalize();
    std::string Text(bool grouped) const;
};
