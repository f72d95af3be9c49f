#include "fee/fee_schedule.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "fee/double_chars.h"
#include "tests/fee_cases.h"

namespace {

struct FeeCase {
    double amount;
    double fee;
};

// Bounds belong to the lower band, and both neighbouring formulas agree there exactly.
TEST(AcceptanceFee, BandsAndBounds) {
    const FeeCase cases[] = {
        {0.01, 50},
        {std::numeric_limits<double>::denorm_min(), 50},
        {1, 50},
        {10000, 50},
        {10000.01, 50.00025000000002},
        {12345.67, 108.64175},
        {10242.7, 56.06750000000005},
        {100000, 2300},
        {100000.01, 2300.0002},
        {150000, 3300},
        {200000, 4300},
        {500000, 8800},
        {1000000, 13800},
        {2000000, 22800},
        {2500000, 26800},
        {5000000, 46800},
        {10000000, 81800},
        {20000000, 141800},
        {20000001, 141800.005},
        {1000000000, 5041800},
    };
    for (const auto& c : cases) {
        const auto fee = AcceptanceFee(c.amount);
        ASSERT_TRUE(fee.has_value()) << c.amount;
        EXPECT_EQ(*fee, c.fee) << "amount " << c.amount;
    }
}

// A number of the shared table, read without our own reader so that its faults do not show here:
// blanks and a "+" skipped, then the longest number; no number is 0. Amounts written as documents write
// them (digit groups, full-width digits, currencies, units and Chinese numerals) only our reader reads:
// none for those.
std::optional<double> ValueOf(std::string_view text) {
    while (text.starts_with(' ') || text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const char* end = ReadDouble(text.data(), text.data() + text.size(), value).ptr;
    const std::string_view rest(end, text.data() + text.size() - end);
    if (rest.starts_with(',') || rest.starts_with(' ')) return std::nullopt;
    if (!rest.empty() && static_cast<unsigned char>(rest.front()) >= 0x80 && rest != "元")
        return std::nullopt;
    const bool foreign = !text.empty() && static_cast<unsigned char>(text.front()) >= 0x80;
    if (end == text.data() && (foreign || text.starts_with("RMB"))) return std::nullopt;
    return value;
}

TEST(AcceptanceFee, InsideAndAtTheEdgesOfEveryBand) {
    for (const fee_cases::FeeCase& row : fee_cases::kFeeCases) {
        SCOPED_TRACE(row.amount);
        const auto amount = ValueOf(row.amount);
        if (!amount) continue;
        const auto fee = AcceptanceFee(*amount);
        if (*row.fee == '\0') {
            EXPECT_FALSE(fee.has_value());
            continue;
        }
        ASSERT_TRUE(fee.has_value());
        const double expected = *ValueOf(row.fee);
        EXPECT_NEAR(*fee, expected, expected * 1e-14);
    }
}

TEST(AcceptanceFee, NextBandFormulaMeetsEachBound) {
    // The fee at a bound, computed by the formula of the band above it.
    const FeeCase upperFormulaAtBound[] = {
        {10000, 0.025 * 10000 - 200},         {100000, 0.02 * 100000 + 300},
        {200000, 0.015 * 200000 + 1300},      {500000, 0.01 * 500000 + 3800},
        {1000000, 0.009 * 1000000 + 4800},    {2000000, 0.008 * 2000000 + 6800},
        {5000000, 0.007 * 5000000 + 11800},   {10000000, 0.006 * 10000000 + 21800},
        {20000000, 0.005 * 20000000 + 41800},
    };
    for (const auto& c : upperFormulaAtBound) EXPECT_EQ(*AcceptanceFee(c.amount), c.fee) << c.amount;
}

TEST(AcceptanceFee, NoFeeForNothingToClaim) {
    for (double amount : {0.0, -0.0, -5.0, -1e300, -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(AcceptanceFee(amount).has_value()) << amount;
}

TEST(AcceptanceFee, FiniteForEveryFiniteAmount) {
    const auto largest = AcceptanceFee(std::numeric_limits<double>::max());
    ASSERT_TRUE(largest.has_value());
    EXPECT_TRUE(std::isfinite(*largest));
    EXPECT_NEAR(*largest / 8.99e305, 1.0, 1e-3);
}

}  // namespace
