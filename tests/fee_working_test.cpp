#include "fee/fee_working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/calculate.h"
#include "fee/decimal.h"
#include "fee/fee_schedule.h"
#include "fee/leading_number.h"
#include "fee/number_text.h"

namespace {

using Lines = std::vector<std::string>;

// The working's band lines for an amount above each band, in order: band 1, then each band in full.
const std::string kFullBands[] = {
    "不超过 10,000 元的部分：50 元",
    "10,000 至 100,000 元的部分：90,000 × 2.5% = 2,250 元",
    "100,000 至 200,000 元的部分：100,000 × 2% = 2,000 元",
    "200,000 至 500,000 元的部分：300,000 × 1.5% = 4,500 元",
    "500,000 至 1,000,000 元的部分：500,000 × 1% = 5,000 元",
    "1,000,000 至 2,000,000 元的部分：1,000,000 × 0.9% = 9,000 元",
    "2,000,000 至 5,000,000 元的部分：3,000,000 × 0.8% = 24,000 元",
    "5,000,000 至 10,000,000 元的部分：5,000,000 × 0.7% = 35,000 元",
    "10,000,000 至 20,000,000 元的部分：10,000,000 × 0.6% = 60,000 元",
};

struct WorkingCase {
    const char* amountText;
    const char* amountRead;   // as the first line shows it
    int fullBands;            // leading lines of kFullBands
    const char* lastPart;     // the part in the amount's own band, or nullptr
    const char* total;        // the exact sum of the lines
    const char* feeText;      // as 计算 writes it
    bool boxRounded = false;  // the box shows the total after binary rounding: the note follows
};

std::string BoxNote(const std::string& feeText) {
    return "受理费栏的 " + feeText + " 元是同一费用经计算机舍入后的数值";
}

Lines Expected(const WorkingCase& c) {
    Lines lines{std::string("标的额：") + c.amountRead + " 元"};
    lines.insert(lines.end(), std::begin(kFullBands), std::begin(kFullBands) + c.fullBands);
    if (c.lastPart) lines.push_back(c.lastPart);
    lines.push_back(std::string("合计：") + c.total + " 元");
    if (c.boxRounded) lines.push_back(BoxNote(c.feeText));
    return lines;
}

// An amount in every band, on and just above bounds, in exponent form, as a document writes it, and with
// more digits than the box shows: the parts are those of the amount's own decimal text, and the total is
// their exact sum; where the box shows that fee after binary rounding, a line says so.
TEST(FeeWorking, LinesForAnAmountInEveryBand) {
    const WorkingCase cases[] = {
        {"5000", "5,000", 1, nullptr, "50", "50"},
        {"10000", "10,000", 1, nullptr, "50", "50"},
        {"10000.01", "10,000.01", 1, "10,000 至 10,000.01 元的部分：0.01 × 2.5% = 0.00025 元", "50.00025",
         "50.00025"},
        {"12345.67", "12,345.67", 1, "10,000 至 12,345.67 元的部分：2,345.67 × 2.5% = 58.64175 元",
         "108.64175", "108.64175"},
        {"10242.70", "10,242.7", 1, "10,000 至 10,242.7 元的部分：242.7 × 2.5% = 6.0675 元", "56.0675",
         "56.0675000000001", true},
        {"100000", "100,000", 1, "10,000 至 100,000 元的部分：90,000 × 2.5% = 2,250 元", "2,300", "2300"},
        {"150000", "150,000", 2, "100,000 至 150,000 元的部分：50,000 × 2% = 1,000 元", "3,300", "3300"},
        {"300000", "300,000", 3, "200,000 至 300,000 元的部分：100,000 × 1.5% = 1,500 元", "5,800", "5800"},
        {"800000", "800,000", 4, "500,000 至 800,000 元的部分：300,000 × 1% = 3,000 元", "11,800", "11800"},
        {"100万零5000元", "1,005,000", 5, "1,000,000 至 1,005,000 元的部分：5,000 × 0.9% = 45 元", "13,845",
         "13845"},
        {"2.5E6", "2,500,000", 6, "2,000,000 至 2,500,000 元的部分：500,000 × 0.8% = 4,000 元", "26,800",
         "26800"},
        {"8000000", "8,000,000", 7, "5,000,000 至 8,000,000 元的部分：3,000,000 × 0.7% = 21,000 元", "67,800",
         "67800"},
        {"15000000", "15,000,000", 8, "10,000,000 至 15,000,000 元的部分：5,000,000 × 0.6% = 30,000 元",
         "111,800", "111800"},
        {"20000000", "20,000,000", 8, "10,000,000 至 20,000,000 元的部分：10,000,000 × 0.6% = 60,000 元",
         "141,800", "141800"},
        {"20000001", "20,000,001", 9, "20,000,000 至 20,000,001 元的部分：1 × 0.5% = 0.005 元", "141,800.005",
         "141800.005"},
        {"1e9", "1,000,000,000", 9, "20,000,000 至 1,000,000,000 元的部分：980,000,000 × 0.5% = 4,900,000 元",
         "5,041,800", "5041800"},
        {"123456789012", "123,456,789,012", 9,
         "20,000,000 至 123,456,789,012 元的部分：123,436,789,012 × 0.5% = 617,183,945.06 元",
         "617,325,745.06", "617325745.06"},
        {"  50000元", "50,000", 1, "10,000 至 50,000 元的部分：40,000 × 2.5% = 1,000 元", "1,050", "1050"},
        // A hair above a bound: its part shows, however small.
        {"10000.00000000001", "10,000.00000000001", 1,
         "10,000 至 10,000.00000000001 元的部分：0.00000000001 × 2.5% = 0.00000000000025 元",
         "50.00000000000025", "50.0000000000002", true},
    };
    for (const auto& c : cases) {
        const auto lines = FeeWorking(c.amountText, c.feeText);
        ASSERT_TRUE(lines.has_value()) << c.amountText;
        EXPECT_EQ(*lines, Expected(c)) << c.amountText;
    }
}

TEST(FeeWorking, TextJoinsTheLines) {
    EXPECT_EQ(FeeWorkingText("150000", "3300"),
              "标的额：150,000 元\n" + kFullBands[0] + "\n" + kFullBands[1] +
                  "\n100,000 至 150,000 元的部分：50,000 × 2% = 1,000 元\n合计：3,300 元");
    EXPECT_EQ(FeeWorkingText("150000", "3301"), std::nullopt);
}

// The working is of the fee in the box: once the user has typed into 受理费, or changed the amount without
// calculating again, there is none.
TEST(FeeWorking, NothingWhenTheFeeBoxNoLongerHoldsTheFee) {
    const struct {
        const char* amountText;
        const char* feeText;
    } cases[] = {
        {"300000", "5801"}, {"300000", "5800元"}, {"300000", " 5800"},     {"300000", "5800.0"},
        {"300000", ""},     {"400000", "5800"},   {"10242.70", "56.0675"}, {"5000", "50.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeeWorking(c.amountText, c.feeText), std::nullopt) << c.amountText << " / " << c.feeText;
}

// No fee, no working, whatever the fee box still holds; an amount too large to read gives no working
// rather than an error.
TEST(FeeWorking, NothingForAnAmountWithoutFee) {
    for (const char* amountText : {"", "abc", "0", "-5", "-1e9", "1e-400", "1e400", "-1e400"}) {
        for (const char* feeText : {"", "50", "0", "-5"})
            EXPECT_EQ(FeeWorking(amountText, feeText), std::nullopt) << amountText << " / " << feeText;
    }
}

// A number of the working, exactly, thousands separators and all.
Decimal Exact(std::string_view text) {
    std::string plain;
    for (const char c : text)
        if (c != ',') plain += c;
    const auto value = Decimal::Parse(plain);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal());
}

// "A 至 B 元的部分：P × R% = F 元"
struct BandLine {
    Decimal from, to, part, percent, product;
};
BandLine ReadBand(const std::string& line) {
    const auto between = [&](std::string_view before, std::string_view after) {
        const auto begin = line.find(before);
        const auto end = line.find(after, begin + before.size());
        EXPECT_TRUE(begin != std::string::npos && end != std::string::npos) << line;
        if (begin == std::string::npos || end == std::string::npos) return Decimal();
        return Exact(std::string_view(line).substr(begin + before.size(), end - begin - before.size()));
    };
    return {Exact(line.substr(0, line.find(" 至 "))), between(" 至 ", " 元的部分："), between("：", " × "),
            between(" × ", "% = "), between("% = ", " 元")};
}

struct TextBox {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view t) { text = t; }
};

bool Near(double a, double b, double relative) {
    return std::abs(a - b) <= relative * std::max(std::abs(a), std::abs(b));
}

// For amounts all over the schedule, after 计算: the first line is the amount read; each band starts where
// the last ended, its part is the difference, its product the part at the band's rate; the parts add up to
// the amount and the products to the total, exactly; the note is there exactly when the box's text is
// another number than the total, and then only by the rounding of binary doubles.
TEST(FeeWorking, LinesAddUpExactly) {
    std::vector<double> amounts{0.01, 1e15, 1.5e15, 9.87654321e17, 1.234567890123456e20};
    std::mt19937_64 random(14);
    for (const RatedBand& band : RatedBands) {
        amounts.insert(amounts.end(), {band.lower, std::nextafter(band.lower, 1e300), band.lower + 0.01});
        const double upper = std::isfinite(band.upper) ? band.upper : 1e13;
        std::uniform_real_distribution<double> inBand(band.lower, upper);
        for (int i = 0; i < 200; ++i) amounts.push_back(inBand(random));
    }
    int rounded = 0;
    for (const double amount : amounts) {
        char buffer[40];
#ifdef __cpp_lib_to_chars
        const std::string amountText(buffer, std::to_chars(buffer, buffer + sizeof buffer, amount).ptr);
#else
        const std::string amountText(buffer, std::snprintf(buffer, sizeof buffer, "%.17g", amount));
#endif
        TextBox 标的额{amountText}, 受理费, 受理费减半;
        Calculate(标的额, 受理费, 受理费减半);
        const auto lines = FeeWorking(标的额.text, 受理费.text);
        ASSERT_TRUE(lines.has_value()) << amountText;
        ASSERT_GE(lines->size(), 3u);
        EXPECT_EQ((*lines)[0], "标的额：" + Decimal::FromDouble(amount).GroupedText() + " 元");
        EXPECT_EQ((*lines)[1], kFullBands[0]);

        Decimal reached = Decimal(10000), fee = Decimal(50);
        std::size_t i = 2;
        for (; i < lines->size() && (*lines)[i].rfind("合计：", 0) != 0; ++i) {
            const BandLine b = ReadBand((*lines)[i]);
            EXPECT_EQ(b.from, reached) << (*lines)[i];
            EXPECT_EQ(b.part, b.to - b.from) << (*lines)[i];
            EXPECT_EQ(b.percent, Decimal::FromDouble(RatedBands[i - 2].rate) * Decimal(100)) << (*lines)[i];
            EXPECT_EQ(b.product * Decimal(100), b.part * b.percent) << (*lines)[i];
            reached = b.to;
            fee += b.product;
        }
        if (amount > FixedFeeLimit) {
            EXPECT_EQ(reached, Decimal::FromDouble(amount)) << amountText;
        }
        ASSERT_LT(i, lines->size()) << amountText;
        const std::string& total = (*lines)[i];
        EXPECT_EQ(
            Exact(total.substr(std::string("合计：").size(), total.size() - std::string("合计： 元").size())),
            fee)
            << amountText;

        const bool differs = Decimal::Parse(受理费.text) != fee;
        ASSERT_EQ(lines->size(), i + (differs ? 2 : 1)) << amountText;
        if (differs) {
            ++rounded;
            EXPECT_EQ(lines->back(), "受理费栏的 " + 受理费.text + " 元是同一费用经计算机舍入后的数值");
            EXPECT_TRUE(Near(LeadingNumber(受理费.text), fee.ToDouble(), 1e-14)) << amountText;
        }
    }
    // Both kinds are met: most fees of amounts to the fen are not doubles.
    EXPECT_GT(rounded, 0);
    EXPECT_LT(rounded, static_cast<int>(amounts.size()));
}

// Beyond any real claim the exact texts would run to hundreds of digits: the box's own form stands in.
TEST(FeeWorking, AbsurdAmountsKeepLinesShort) {
    for (const double amount : {1e300, 1e308, 1.5e-300}) {
        const std::string amountText = NumberText(amount);
        const auto lines = FeeWorking(amountText, NumberText(*AcceptanceFee(LeadingNumber(amountText))));
        ASSERT_TRUE(lines.has_value()) << amountText;
        EXPECT_EQ(lines->front(), "标的额：" + amountText + " 元");
        for (const std::string& line : *lines) EXPECT_LT(line.size(), 160u) << line;
    }
}

TEST(HalfFeeNote, SaysWhenTheFeeIsHalved) {
    const std::string note(HalfFeeNote);
    for (const char* when : {"调解", "撤诉", "简易程序", "减半"})
        EXPECT_NE(note.find(when), std::string::npos) << when;
}

}  // namespace
