/*
 * Checks exact base-ten arithmetic on Decimal, from reading doubles and texts, through sums,
 * products, ordering and rounding, to the way back to text and double. Expected values mostly come
 * from D or from literal texts, so a binary rounding error cannot hide on both sides of a
 * comparison. The last test uses ReadDouble as its reference on random decimals, then sends random
 * doubles out and back.
 */
#include "fee/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "common/errors.h"
#include "fee/double_chars.h"

namespace {

// The value is digits × 10^exponent. A leading '-' is cut off and passed as the sign flag, so
// D("-15", -1) is -1.5.
Decimal D(const char* digits, long long exponent = 0) {
    const bool negative = digits[0] == '-';
    return Decimal::FromDigits(digits + (negative ? 1 : 0), exponent, negative);
}

// Texts are written without an exponent, whatever the scale: 1e21 gets all its zeros, and the
// smallest double, 5e-324, gets 323 zeros between the point and its 5. Negative zero loses its
// sign.
TEST(Decimal, TheShortestFormOfADouble) {
    const struct {
        double value;
        std::string text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {10242.70, "10242.7"},
        {0.025, "0.025"},
        {0.1 + 0.2, "0.30000000000000004"},
        {10000.000000000002, "10000.000000000002"},
        {-5, "-5"},
        {1e21, "1000000000000000000000"},
        {123456789012, "123456789012"},
        {std::numeric_limits<double>::denorm_min(), "0." + std::string(323, '0') + "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decimal::FromDouble(c.value).Text(), c.text) << c.value;
    // Infinity and NaN have no decimal digits, so they must throw instead of yielding a value.
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), std::domain_error);
}

// The whole text must be a number: blanks at either end, separators, a full-width digit or an
// exponent without digits give no value. A point may lack digits on one side, but not on both.
TEST(Decimal, ParsesPlainAndExponentTexts) {
    const struct {
        const char* text;
        const char* value;  // nullptr: not a number
    } cases[] = {
        {"0", "0"},           {"-12.50", "-12.5"}, {"+7", "7"},
        {".5", "0.5"},        {"5.", "5"},         {"1E+15", "1000000000000000"},
        {"2.5e-3", "0.0025"}, {"-0", "0"},         {"", nullptr},
        {"-", nullptr},       {".", nullptr},      {"1e", nullptr},
        {"1,000", nullptr},   {" 1", nullptr},     {"1 ", nullptr},
        {"1.2.3", nullptr},   {"e5", nullptr},     {"１", nullptr},
        {"1e+-5", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = Decimal::Parse(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->Text(), c.value) << c.text;
        }
    }
    // This exponent does not fit a long long. It is expected to be held at 1000000000000, and the
    // single digit 1 adds one to the order.
    EXPECT_EQ(Decimal::Parse("1e99999999999999999999")->Order(), 1'000'000'000'001LL);
}

TEST(Decimal, ArithmeticIsExact) {
    // 242.7 × 0.025 is 6.0675, or 60675 × 10^-4. FromDouble takes the shortest form of each
    // double, so 0.1 + 0.2 below is 0.3 and not 0.30000000000000004.
    EXPECT_EQ((Decimal::FromDouble(10242.7) - Decimal(10000)) * Decimal::FromDouble(0.025), D("60675", -4));
    EXPECT_EQ(Decimal::FromDouble(0.1) + Decimal::FromDouble(0.2), D("3", -1));
    EXPECT_EQ(D("999", -2) + D("1", -2), Decimal(10));
    EXPECT_EQ(Decimal(5) - Decimal(7), Decimal(-2));
    EXPECT_EQ(Decimal(-5) + Decimal(5), Decimal());
    EXPECT_EQ(Decimal(-3) * Decimal(-4), Decimal(12));
    EXPECT_EQ(Decimal(-3) * D("25", -1), D("-75", -1));
    // The first sum spans 801 decimal places. Any limit on precision would lose the small term,
    // and the subtraction would leave zero.
    EXPECT_EQ(D("1", 400) + D("1", -400) - D("1", 400), D("1", -400));
    EXPECT_EQ(D("99999999999999999999") * D("99999999999999999999"),
              D("9999999999999999999800000000000000000001"));
    // The smallest long long has no positive counterpart in its type, so its magnitude cannot be
    // had by plain negation.
    EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).Text(), "-9223372036854775808");
    EXPECT_EQ(Decimal(12).Shifted(-3), D("12", -3));
    // Zero must keep its one form when shifted; a leftover exponent would make it unequal to
    // Decimal().
    EXPECT_EQ(Decimal().Shifted(5), Decimal());
}

// Zeros at both ends of the digits are dropped and the trailing ones move into the exponent: 120
// becomes digits 12, exponent 1. Zero has no sign.
TEST(Decimal, NormalizedSoThatEqualValuesAreEqual) {
    EXPECT_EQ(D("000120", -1), Decimal(12));
    EXPECT_EQ(D("120", 0).Digits(), "12");
    EXPECT_EQ(D("120", 0).Exponent(), 1);
    EXPECT_EQ(D("-000"), Decimal());
    EXPECT_FALSE(D("-000").IsNegative());
    // Order is the number of digits plus the exponent, that is, where the first digit stands
    // relative to the point: 0.5 gives 0, 5 gives 1, and 0.00123 gives 3 - 5 = -2.
    EXPECT_EQ(D("5", -1).Order(), 0);
    EXPECT_EQ(D("5", 0).Order(), 1);
    EXPECT_EQ(D("123", -5).Order(), -2);
}

TEST(Decimal, Comparison) {
    // Strictly ascending, so comparing two indices gives the expected result for their values. A
    // new entry must go in at its place by value.
    const Decimal ordered[] = {D("-1", 3), D("-999"), D("-15", -1), D("-1"),       D("-1", -9), Decimal(),
                               D("1", -9), D("1"),    D("15", -1),  D("1999", -3), D("2"),      D("1", 400)};
    for (std::size_t i = 0; i < std::size(ordered); ++i) {
        for (std::size_t j = 0; j < std::size(ordered); ++j)
            EXPECT_EQ(ordered[i] <=> ordered[j], i <=> j) << ordered[i].Text() << " vs " << ordered[j].Text();
    }
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    // A tie moves away from zero on both sides: 12.345 gives 12.35 and -12.345 gives -12.35.
    // Negative decimals round left of the point, so 1250 at -2 becomes 1300, and a carry can
    // shorten the text, as 0.995 becomes 1.
    const struct {
        const char* digits;
        long long exponent;
        int decimals;
        const char* text;
    } cases[] = {
        {"12345", -3, 2, "12.35"}, {"12344", -3, 2, "12.34"}, {"-12345", -3, 2, "-12.35"},
        {"995", -3, 2, "1"},       {"4", -3, 2, "0"},         {"5", -3, 2, "0.01"},
        {"12", -1, 2, "1.2"},      {"1250", 0, -2, "1300"},   {"5", -9, 0, "0"},
        {"6", -1, 0, "1"},         {"-6", -1, 0, "-1"},       {"123", 0, 5, "123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.digits, c.exponent).RoundedTo(c.decimals).Text(), c.text)
            << c.digits << "e" << c.exponent << " to " << c.decimals;
}

TEST(Decimal, Texts) {
    // Grouping applies to the whole part only: 1234.5678 becomes 1,234.5678.
    const struct {
        Decimal value;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {Decimal(), "0", "0"},
        {D("5", -1), "0.5", "0.5"},
        {D("123"), "123", "123"},
        {D("1234"), "1234", "1,234"},
        {D("-100500"), "-100500", "-100,500"},
        {D("1005", 3), "1005000", "1,005,000"},
        {D("123456789012345678", -2), "1234567890123456.78", "1,234,567,890,123,456.78"},
        {D("25", -5), "0.00025", "0.00025"},
        {D("12345678", -4), "1234.5678", "1,234.5678"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.Text(), c.plain);
        EXPECT_EQ(c.value.GroupedText(), c.grouped);
    }
}

// Rounded once: the same double as the standard reader gives for the decimal's own text, at every scale.
TEST(Decimal, ToDoubleIsTheNearestDouble) {
    // The fixed seed gives the same cases on each run, so a failure can be repeated.
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(random() % 1000000000000000000ULL);
        if (i % 3 == 0) digits += std::to_string(random());  // more digits than a double holds
        // Exponents run from -340 to 299, so with up to 38 digits the values reach past both ends
        // of the double range.
        const long long exponent = static_cast<long long>(random() % 640) - 340;
        const Decimal d = D(digits.c_str(), exponent);
        const std::string text = digits + "e" + std::to_string(exponent);
        double expected = 0;
        const auto result = ReadDouble(text.data(), text.data() + text.size(), expected);
        if (result.ec == std::errc::result_out_of_range) {
            // The reader reports too large and too small with the same code; the order tells them
            // apart. Too large must throw, too small becomes 0.
            if (d.Order() > 0) {
                EXPECT_THROW(d.ToDouble(), OverflowError) << text;
            } else {
                EXPECT_EQ(d.ToDouble(), 0) << text;
            }
            continue;
        }
        ASSERT_EQ(d.ToDouble(), expected) << text;
        ASSERT_EQ((-d).ToDouble(), -expected) << text;
    }
    // Every double comes back from its shortest form.
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the doubles over all binary exponents, which a uniform range of
        // values would not. Infinities and NaNs among them are skipped, as FromDouble throws on
        // those.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(Decimal::FromDouble(value).ToDouble(), value) << value;
    }
    EXPECT_THROW(D("1", 309).ToDouble(), OverflowError);
    EXPECT_THROW(D("1", 1000000000000LL).ToDouble(), OverflowError);
    EXPECT_EQ(D("1", -1000000000000LL).ToDouble(), 0);
    // A negative value too small for a double becomes -0.0. It compares equal to 0, so only the
    // sign bit shows the difference.
    EXPECT_TRUE(std::signbit(D("-1", -400).ToDouble()));
    // The shortest digits of the largest double must still convert, not count as overflow.
    EXPECT_EQ(D("17976931348623157", 292).ToDouble(), std::numeric_limits<double>::max());
}

}  // namespace
