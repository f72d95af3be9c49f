#include "fee/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/errors.h"

namespace {

TEST(LeadingNumber, ReadsTheLeadingAmount) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"   ", 0},
        {"-", 0},
        {"+.", 0},
        {".", 0},
        {"e5", 0},
        {"0", 0},
        {"-5", -5},
        {"+100000", 100000},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"   12345.67", 12345.67},
        {"\t7", 7},
        {"50000元", 50000},
        {"2.5E6", 2500000},
        {"1e9", 1e9},
        {"1e", 1},
        {"1e+", 1},
        {"1E-2x", 0.01},
        {"1.2.3", 1.2},
        {"--5", 0},
        {"+-5", 0},
        {"1 2", 1},
        // Forms that strtod reads and from_chars does not: a hexadecimal number is its leading 0.
        {"0x10", 0},
        {"0x1p3", 0},
        {"-0X1A", 0},
        {"10242.70", 10242.7},
        {"1e-400", 0},
        {"0e99999999999999999999", 0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        // Thousands separators, only where every group after the first has exactly three digits.
        {"12,345", 12345},
        {"1,000,000", 1000000},
        {"1,234,567.89", 1234567.89},
        {"-12,345.5元", -12345.5},
        {"123,456", 123456},
        {"12,345e2", 1234500},
        {"12,345,", 12345},
        {"12,345, 6", 12345},
        {"12,34", 12},
        {"1,5", 1},
        {"1234,567", 1234},
        {"1,2345", 1},
        {"1,234,5", 1},
        {"1,234,5678", 1},
        {"12,345,67", 12},
        {",123", 0},
        {"1,", 1},
        {"1.234,567", 1.234},
        {"1,234.567,890", 1234.567},
        // Full-width forms, as a Chinese input method types them.
        {"１２３４５", 12345},
        {"１，２３４，５６７", 1234567},
        {"1，234", 1234},
        {"１２，３４", 12},
        {"１２３．４５", 123.45},
        {"－５", -5},
        {"＋５", 5},
        {"－－５", 0},
        {"２．５Ｅ６", 2500000},
        {"１ｅ－２", 0.01},
        {"１ｅ", 1},
        {"　１２３", 123},
        {"\xe3\x80\x80 \t5", 5},
        {"１２　３", 12},
        {"．５", 0.5},
        {"１２３元", 123},
        // 万 and 亿 right after the number, its exponent included.
        {"50万元", 500000},
        {"1.2亿", 120000000},
        {"3.5万", 35000},
        {"0.1万", 1000},
        {"１．２亿", 120000000},
        {"1,234.5万", 12345000},
        {"1e2万", 1000000},
        {"5万亿", 5e12},
        {"-3万", -30000},
        {"5.万", 50000},
        {"5 万", 5},
        {"5e万", 5},
        {"万", 0},
        {"-万", 0},
        {"1e-400万", 0},
        {"万5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::signbit(LeadingNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(LeadingNumber("－０")));
}

TEST(LeadingNumber, BeyondTheRangeOfADoubleIsOverflow) {
    for (const char* text :
         {"1e400", "-1e400", "1.7976931348623159e308", "1e99999999999999999999999", "  +123456789e999元",
          "1e305万亿", "1.7976931348623157e308万", "９e９９９", "1e99999999999999999999万"})
        EXPECT_THROW(LeadingNumber(text), OverflowError) << text;
    EXPECT_THROW(LeadingNumber(std::string(400, '9')), OverflowError);
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(LeadingNumber("1e304万"), 1e308);
    EXPECT_EQ(LeadingNumber("0e99999999999999999999万"), 0);
}

TEST(LeadingNumber, AnyBytesGiveAValue) {
    // Invalid UTF-8, NULs and a megabyte of digits: a value, never a crash.
    const std::string odd[] = {std::string("\xff\xfe\x80", 3),
                               std::string("12\0"
                                           "34",
                                           5),
                               std::string("\xe5\x85", 2) + "9",
                               "\xc0\xaf"
                               "1"};
    for (const auto& text : odd) EXPECT_TRUE(std::isfinite(LeadingNumber(text)));
    EXPECT_EQ(LeadingNumber(std::string("12\0"
                                        "34",
                                        5)),
              12);
    const std::string megabyte = "1" + std::string(1 << 20, '0') + "e-1048570";
    EXPECT_EQ(LeadingNumber(megabyte), 1e6);
    EXPECT_EQ(LeadingNumber(std::string(1 << 20, ' ') + "3"), 3);
    // Longer than any amount, and not as typed: the copy of the number does not fit a small buffer.
    std::string fullWidth = "１２３";
    std::string digits = "123";
    for (int i = 0; i < 99; ++i) fullWidth += "，１２３", digits += "123";
    EXPECT_EQ(LeadingNumber(fullWidth + "万"), LeadingNumber(digits + "e4"));
}

TEST(NumberText, GeneralFormatWith15SignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {50, "50"},
        {0.5, "0.5"},
        {-5, "-5"},
        {25.000125, "25.000125"},
        {50.00025000000002, "50.00025"},
        {56.06750000000005, "56.0675000000001"},
        {28.03375000000005, "28.0337500000001"},
        {108.64175, "108.64175"},
        {617325745.06, "617325745.06"},
        {141800.005, "141800.005"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {999999999999999.6, "1E+15"},
        {1e15, "1E+15"},
        {-1.5e15, "-1.5E+15"},
        {1.25e100, "1.25E+100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.0 / 3, "0.333333333333333"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(NumberText(1234.5), "1234.5");
    EXPECT_EQ(LeadingNumber("1234.5"), 1234.5);
    std::setlocale(LC_ALL, saved.c_str());
}

// The half fee is computed from the fee's text, so every text written must read back as the written value.
TEST(NumberText, ReadsBackAsTheValueRoundedTo15Digits) {
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> fees(0, 1e12);
    for (int i = 0; i < 200000; ++i) {
        double value;
        if (i % 2 == 0) {
            const std::uint64_t b = bits(random);
            std::memcpy(&value, &b, sizeof value);
            if (!std::isfinite(value)) continue;
        } else {
            value = fees(random);
        }
        char rounded[40];
        std::snprintf(rounded, sizeof rounded, "%.14e", value);
        const double expected = std::strtod(rounded, nullptr);
        const std::string text = NumberText(value);
        ASSERT_EQ(LeadingNumber(text), expected) << text << " from " << rounded;
        ASSERT_EQ(text.find('+') == std::string::npos || text.find("E+") != std::string::npos, true) << text;
    }
}

}  // namespace
