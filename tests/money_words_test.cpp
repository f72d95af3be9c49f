#include "fee/money_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "fee/leading_number.h"

namespace {

struct WordsCase {
    std::uint64_t fen;
    const char* words;  // after "人民币"
    const char* figure;
};

// Written by the rules of capital numerals, not by our loop: 零 once for each run of zeros between two
// written digits, none at the ends of a group or of the amount, 整 where no 分 follows.
TEST(CapitalMoney, TheRulesOfZeroUnitsAndGroups) {
    const WordsCase cases[] = {
        {0, "零元整", "0"},
        {100, "壹元整", "1"},
        {1000, "壹拾元整", "10"},
        {1500, "壹拾伍元整", "15"},
        {1380000, "壹万叁仟捌佰元整", "13,800"},
        // 零 inside a group, and one 零 for several zeros.
        {10500, "壹佰零伍元整", "105"},
        {100500, "壹仟零伍元整", "1,005"},
        {1010100, "壹万零壹佰零壹元整", "10,101"},
        // Zeros at the end of a group write nothing, at its start one 零.
        {2000000, "贰万元整", "20,000"},
        {10700000, "壹拾万零柒仟元整", "107,000"},
        {1000500, "壹万零伍元整", "10,005"},
        {10001000000, "壹亿零壹万元整", "100,010,000"},
        {10000000100, "壹亿零壹元整", "100,000,001"},
        {12345678900, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元整", "123,456,789"},
        {100000000000, "壹拾亿元整", "1,000,000,000"},
        // 万亿: the ten-thousands of 亿, and the 亿 written once after them.
        {100000000000000, "壹万亿元整", "1,000,000,000,000"},
        {100010000000000, "壹万零壹亿元整", "1,000,100,000,000"},
        {100000000000100, "壹万亿零壹元整", "1,000,000,000,001"},
        {123456789012345600, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌亿玖仟零壹拾贰万叁仟肆佰伍拾陆元整",
         "1,234,567,890,123,456"},
        // 角 without 分 ends in 整; 分 without 角 has a 零 after yuan, none with no yuan.
        {168032, "壹仟陆佰捌拾元零叁角贰分", "1,680.32"},
        {140902, "壹仟肆佰零玖元零贰分", "1,409.02"},
        {140930, "壹仟肆佰零玖元叁角整", "1,409.30"},
        {168930, "壹仟陆佰捌拾玖元叁角整", "1,689.30"},
        {50, "伍角整", "0.50"},
        {5, "伍分", "0.05"},
        {55, "伍角伍分", "0.55"},
        {10000000005, "壹亿元零伍分", "100,000,000.05"},
        {kMaxMoneyFen, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分",
         "9,999,999,999,999,999.99"},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(CapitalMoney(c.fen), std::string("人民币") + c.words);
        EXPECT_EQ(MoneyFigure(c.fen), c.figure);
    }
    EXPECT_EQ(CapitalMoney(kMaxMoneyFen + 1), std::nullopt);
    EXPECT_EQ(MoneyFigure(kMaxMoneyFen + 1), std::nullopt);
}

// The fen are rounded half up from the digits the box shows, not from the double's binary value.
TEST(CapitalMoney, FenOfWhatTheBoxShows) {
    const struct {
        double yuan;
        std::optional<std::uint64_t> fen;
    } cases[] = {
        {0, 0},
        {-0.0, 0},
        {13800, 1380000},
        {108.64175, 10864},
        {56.0675000000001, 5607},
        {0.005, 1},  // the double is a hair below 0.005; its text is 0.005
        {0.0049, 0},
        {1.005, 101},
        {2.675, 268},
        {0.995, 100},
        {99.995, 10000},
        {1e15, 100000000000000000},
        {9999999999999999.0, std::nullopt},  // the double is 1e16
        {1e16, std::nullopt},
        {-0.01, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {5e-324, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yuan);
        EXPECT_EQ(FenOf(c.yuan), c.fen);
    }
}

TEST(CapitalMoney, FigureAndWordsTogether) {
    EXPECT_EQ(MoneyWithWords(13800), "13,800 元（人民币壹万叁仟捌佰元整）");
    EXPECT_EQ(MoneyWithWords(108.64175), "108.64 元（人民币壹佰零捌元陆角肆分）");
    EXPECT_EQ(MoneyWithWords(25), "25 元（人民币贰拾伍元整）");
    EXPECT_EQ(MoneyWithWords(-1), std::nullopt);
}

TEST(CapitalMoney, ExactDecimalsAndRanges) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> fen;
    } cases[] = {
        {"0", 0},
        {"7400", 740000},
        {"50.00015", 5000},
        {"1933.335", 193334},
        {"0.995", 100},
        {".5", 50},
        {"12.", 1200},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-1", std::nullopt},
        {"1e5", std::nullopt},
        {"1,000", std::nullopt},
        {"0000000000000000000001", 100},
        {"10000000000000000", std::nullopt},
        {"9999999999999999.995", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FenOfDecimal(c.text), c.fen);
    }
    EXPECT_EQ(DecimalMoneyWithWords("7400"), "7,400 元（人民币柒仟肆佰元整）");
    EXPECT_EQ(DecimalMoneyRangeWithWords("550", "800"), "550 至 800 元（人民币伍佰伍拾元至捌佰元整）");
    EXPECT_EQ(DecimalMoneyRangeWithWords("50.00005", "300.5"),
              "50 至 300.50 元（人民币伍拾元至叁佰元零伍角整）");
    EXPECT_EQ(DecimalMoneyRangeWithWords("30", "30"), "30 元（人民币叁拾元整）");
    EXPECT_EQ(DecimalMoneyRangeWithWords("x", "30"), std::nullopt);
}

// What the writer writes, the reader reads back as the same amount: random fen up to the figures the
// boxes show in full, and whole yuan up to 10^16.
TEST(CapitalMoney, CapitalNumeralsReadBack) {
    std::mt19937_64 random(2022);
    std::uniform_int_distribution<std::uint64_t> fen(0, 99'999'999'999'999ULL);
    std::uniform_int_distribution<std::uint64_t> yuan(0, 9'999'999'999'999'999ULL);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t f = i % 2 ? fen(random) : yuan(random) * 100;
        const std::string words = *CapitalMoney(f);
        SCOPED_TRACE(words);
        const std::string digits =
            std::to_string(f / 100) + "." + std::to_string(f / 10 % 10) + std::to_string(f % 10);
        EXPECT_EQ(LeadingNumber(words), LeadingNumber(digits));
        EXPECT_EQ(LeadingNumber(*DecimalMoneyWithWords(digits)), LeadingNumber(digits));
    }
}

// The figure reads back through the amount reader as the fen it was written from.
TEST(CapitalMoney, FigureReadsBack) {
    std::mt19937_64 random(22);
    std::uniform_int_distribution<std::uint64_t> fen(0, 99'999'999'999'999ULL);  // NumberText's 15 digits
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t f = fen(random);
        const std::string figure = *MoneyFigure(f);
        SCOPED_TRACE(figure);
        EXPECT_EQ(FenOf(LeadingNumber(figure)), f);
    }
}

}  // namespace
