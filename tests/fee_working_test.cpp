#include "fee/fee_working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fee/calculate.h"
#include "fee/fee_schedule.h"
#include "fee/number_text.h"

namespace {

using Lines = std::vector<std::string>;

// The working's first lines for an amount above each band, in order: band 1, then each band in full.
const std::string kFullBands[] = {
    "不超过 10000 元的部分：50 元",
    "10000 至 100000 元的部分：90000 × 2.5% = 2250 元",
    "100000 至 200000 元的部分：100000 × 2% = 2000 元",
    "200000 至 500000 元的部分：300000 × 1.5% = 4500 元",
    "500000 至 1000000 元的部分：500000 × 1% = 5000 元",
    "1000000 至 2000000 元的部分：1000000 × 0.9% = 9000 元",
    "2000000 至 5000000 元的部分：3000000 × 0.8% = 24000 元",
    "5000000 至 10000000 元的部分：5000000 × 0.7% = 35000 元",
    "10000000 至 20000000 元的部分：10000000 × 0.6% = 60000 元",
};

struct WorkingCase {
    const char* amountText;
    int fullBands;         // leading lines of kFullBands
    const char* lastPart;  // the part in the amount's own band, or nullptr
    const char* feeText;   // as 计算 writes it
};

Lines Expected(const WorkingCase& c) {
    Lines lines(std::begin(kFullBands), std::begin(kFullBands) + c.fullBands);
    if (c.lastPart) lines.push_back(c.lastPart);
    lines.push_back(std::string("合计：") + c.feeText + " 元");
    return lines;
}

// An amount in every band, on and just above bounds, in exponent form, and with more digits than the box
// shows; the parts are what the amount's text shows, not the noise of subtracting doubles.
TEST(FeeWorking, LinesForAnAmountInEveryBand) {
    const WorkingCase cases[] = {
        {"5000", 1, nullptr, "50"},
        {"10000", 1, nullptr, "50"},
        {"10000.01", 1, "10000 至 10000.01 元的部分：0.01 × 2.5% = 0.00025 元", "50.00025"},
        {"12345.67", 1, "10000 至 12345.67 元的部分：2345.67 × 2.5% = 58.64175 元", "108.64175"},
        {"10242.70", 1, "10000 至 10242.7 元的部分：242.7 × 2.5% = 6.0675 元", "56.0675000000001"},
        {"100000", 1, "10000 至 100000 元的部分：90000 × 2.5% = 2250 元", "2300"},
        {"150000", 2, "100000 至 150000 元的部分：50000 × 2% = 1000 元", "3300"},
        {"300000", 3, "200000 至 300000 元的部分：100000 × 1.5% = 1500 元", "5800"},
        {"800000", 4, "500000 至 800000 元的部分：300000 × 1% = 3000 元", "11800"},
        {"1500000", 5, "1000000 至 1500000 元的部分：500000 × 0.9% = 4500 元", "18300"},
        {"2.5E6", 6, "2000000 至 2500000 元的部分：500000 × 0.8% = 4000 元", "26800"},
        {"8000000", 7, "5000000 至 8000000 元的部分：3000000 × 0.7% = 21000 元", "67800"},
        {"15000000", 8, "10000000 至 15000000 元的部分：5000000 × 0.6% = 30000 元", "111800"},
        {"20000000", 8, "10000000 至 20000000 元的部分：10000000 × 0.6% = 60000 元", "141800"},
        {"20000001", 9, "20000000 至 20000001 元的部分：1 × 0.5% = 0.005 元", "141800.005"},
        {"1e9", 9, "20000000 至 1000000000 元的部分：980000000 × 0.5% = 4900000 元", "5041800"},
        {"123456789012", 9, "20000000 至 123456789012 元的部分：123436789012 × 0.5% = 617183945.06 元",
         "617325745.06"},
        {"  50000元", 1, "10000 至 50000 元的部分：40000 × 2.5% = 1000 元", "1050"},
    };
    for (const auto& c : cases) {
        const auto lines = FeeWorking(c.amountText, c.feeText);
        ASSERT_TRUE(lines.has_value()) << c.amountText;
        EXPECT_EQ(*lines, Expected(c)) << c.amountText;
    }
}

// A double a hair above a bound is written as the bound: its part too small to show is left out, and
// the total is still the box's text.
TEST(FeeWorking, PartTooSmallToShowIsLeftOut) {
    const auto lines = FeeWorking("10000.000000000002", "50.0000000000001");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (Lines{kFullBands[0], "合计：50.0000000000001 元"}));
}

TEST(FeeWorking, TextJoinsTheLines) {
    EXPECT_EQ(FeeWorkingText("150000", "3300"),
              kFullBands[0] + "\n" + kFullBands[1] +
                  "\n100000 至 150000 元的部分：50000 × 2% = 1000 元\n合计：3300 元");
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

// Read "A 至 B 元的部分：P × R% = F 元": the part P, the rate R % and the product F.
struct Part {
    double part, percent, product;
};
Part ReadPart(const std::string& line) {
    const auto colon = line.find("：");
    const auto times = line.find(" × ");
    const auto equals = line.find(" = ");
    EXPECT_TRUE(colon != std::string::npos && times != std::string::npos && equals != std::string::npos)
        << line;
    return {LeadingNumber(line.substr(colon + std::string("：").size())),
            LeadingNumber(line.substr(times + 4)), LeadingNumber(line.substr(equals + 3))};
}

struct TextBox {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view t) { text = t; }
};

bool Near(double a, double b, double relative) {
    return std::abs(a - b) <= relative * std::max(std::abs(a), std::abs(b));
}

// For amounts all over the schedule, after 计算: the parts add up to the amount, each product is its
// part at its band's rate, the products add up to the fee, and the total is the box's text.
TEST(FeeWorking, PartsAddUpToTheFeeThatCalculateWrites) {
    std::vector<double> amounts{1e-300, 0.01, 1e15, 1.5e15, 9.87654321e17, 1e300, 1e308};
    std::mt19937_64 random(14);
    for (const RatedBand& band : RatedBands) {
        amounts.insert(amounts.end(), {band.lower, std::nextafter(band.lower, 1e300), band.lower + 0.01});
        const double upper = std::isfinite(band.upper) ? band.upper : 1e13;
        std::uniform_real_distribution<double> inBand(band.lower, upper);
        for (int i = 0; i < 200; ++i) amounts.push_back(inBand(random));
    }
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
        ASSERT_GE(lines->size(), 2u);
        EXPECT_EQ(lines->front(), kFullBands[0]);
        EXPECT_EQ(lines->back(), "合计：" + 受理费.text + " 元") << amountText;

        double parts = FixedFeeLimit, fee = FixedFee;
        for (std::size_t i = 1; i + 1 < lines->size(); ++i) {
            const Part p = ReadPart((*lines)[i]);
            EXPECT_TRUE(Near(p.percent / 100, RatedBands[i - 1].rate, 1e-15)) << (*lines)[i];
            EXPECT_TRUE(Near(p.part * p.percent / 100, p.product, 1e-13)) << (*lines)[i];
            parts += p.part;
            fee += p.product;
        }
        if (amount > FixedFeeLimit) {
            EXPECT_TRUE(Near(parts, amount, 1e-13)) << amountText;
        }
        EXPECT_TRUE(Near(fee, LeadingNumber(受理费.text), 1e-13)) << amountText << ": " << fee;
    }
}

TEST(HalfFeeNote, SaysWhenTheFeeIsHalved) {
    const std::string note(HalfFeeNote);
    for (const char* when : {"调解", "撤诉", "简易程序", "减半"})
        EXPECT_NE(note.find(when), std::string::npos) << when;
}

}  // namespace
