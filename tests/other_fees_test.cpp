#include "fee/other_fees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

enum Schedule { kExecution, kPreservation, kPaymentOrder, kBankruptcy, kDivorce, kPersonality };

struct FigureCase {
    double amount;
    const char* figure;  // as FeeFigureText writes it; "" for no fee
};

std::string FigureOf(Schedule schedule, double amount) {
    const std::vector<OtherFee> fees = OtherFees(amount);
    const OtherFee& fee = fees.at(schedule);
    return fee.fee ? FeeFigureText(*fee.fee) : "";
}

void ExpectFigures(Schedule schedule, std::initializer_list<FigureCase> cases) {
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(FigureOf(schedule, c.amount), c.figure);
    }
}

TEST(OtherFees, NamesInOrder) {
    const std::vector<OtherFee> fees = OtherFees(1);
    ASSERT_EQ(fees.size(), 6u);
    const char* names[] = {"申请执行费", "申请保全费", "支付令", "破产案件", "离婚案件", "人格权案件"};
    for (std::size_t i = 0; i < fees.size(); ++i) EXPECT_EQ(fees[i].name, names[i]);
}

// The figures were worked by the measures' rule in exact decimals, below, at and above every bound, and
// stated to the fen, half up.
TEST(OtherFees, ExecutionFee) {
    ExpectFigures(kExecution, {
                                  {0, "50～500"},  // no amount: per case, the province's figure
                                  {-5, "50～500"},
                                  {1, "50"},
                                  {10000, "50"},
                                  {10000.01, "50"},
                                  {12345.67, "85.19"},  // 85.18505
                                  {500000, "7400"},
                                  {500001, "7400.01"},
                                  {600000, "8400"},
                                  {5000000, "52400"},
                                  {5000001, "52400.01"},  // 52400.005: half up
                                  {10000000, "77400"},
                                  {10000001, "77400"},
                                  {1e9, "1067400"},
                              });
}

TEST(OtherFees, PreservationFeeAndItsCap) {
    ExpectFigures(kPreservation, {
                                     {0, "30"},
                                     {1, "30"},
                                     {1000, "30"},
                                     {1000.5, "30.01"},
                                     {12345.67, "143.46"},  // 143.4567
                                     {100000, "1020"},
                                     {100001, "1020.01"},
                                     {100000.99, "1020"},  // 1020.00495
                                     {895999.99, "5000"},  // 4999.99995, below the cap
                                     {896000, "5000"},     // where the parts reach the cap
                                     {896000.01, "5000"},
                                     {1e8, "5000"},
                                 });
}

// A third does not end in decimals: rounded half up to the fen.
TEST(OtherFees, PaymentOrderIsAThirdOfTheAcceptanceFee) {
    ExpectFigures(kPaymentOrder, {
                                     {0, ""},
                                     {-1, ""},
                                     {1, "16.67"},
                                     {10000, "16.67"},
                                     {12345.67, "36.21"},
                                     {10242.70, "18.69"},  // of the exact 56.0675, not the box's double
                                     {100000, "766.67"},
                                     {150000, "1100"},
                                     {300000, "1933.33"},
                                     {1e9, "1680600"},
                                 });
}

TEST(OtherFees, BankruptcyIsHalfTheAcceptanceFeeAtMost300000) {
    ExpectFigures(kBankruptcy, {
                                   {0, ""},
                                   {10000, "25"},
                                   {12345.67, "54.32"},
                                   {10242.70, "28.03"},  // 28.03375
                                   {10001, "25.01"},     // 25.0125
                                   {100000, "1150"},
                                   {111639999.99, "300000"},  // 299999.999975
                                   {111640000, "300000"},
                                   {111640000.01, "300000"},
                                   {1e9, "300000"},
                               });
}

TEST(OtherFees, RangesPlusTheirParts) {
    ExpectFigures(kDivorce, {
                                {0, "50～300"},
                                {200000, "50～300"},
                                {200000.01, "50～300"},
                                {200001, "50.01～300.01"},  // 50.005～300.005
                                {300000, "550～800"},
                            });
    ExpectFigures(kPersonality, {
                                    {0, "100～500"},
                                    {50000, "100～500"},
                                    {50000.01, "100～500"},
                                    {50000.5, "100.01～500.01"},  // 100.005～500.005
                                    {60000, "200～600"},
                                    {100000, "600～1000"},
                                    {200000, "1100～1500"},
                                });
}

struct WorkingCase {
    Schedule schedule;
    double amount;
    Lines lines;
};

// Every line of a few workings: the parts add up to the total, and a range says whose figure it is.
TEST(OtherFees, WorkingByParts) {
    const std::string note(RangeNote);
    const WorkingCase cases[] = {
        {kExecution,
         600000,
         {"不超过 10,000 元的部分：50 元", "10,000 至 500,000 元的部分：490,000 × 1.5% = 7,350 元",
          "500,000 至 600,000 元的部分：100,000 × 1% = 1,000 元", "合计：8,400 元"}},
        {kExecution, 0, {"不涉及财产数额：每件 50 至 500 元", "合计：50～500 元", note}},
        {kExecution, 5000, {"不超过 10,000 元的部分：50 元", "合计：50 元"}},
        {kExecution,
         10000.01,
         {"不超过 10,000 元的部分：50 元", "10,000 至 10,000.01 元的部分：0.01 × 1.5% = 0.00015 元",
          "合计：50 元（50.00015 元四舍五入到分）"}},
        {kPreservation,
         1000000,
         {"不超过 1,000 元的部分：30 元", "1,000 至 100,000 元的部分：99,000 × 1% = 990 元",
          "100,000 至 1,000,000 元的部分：900,000 × 0.5% = 4,500 元",
          "各部分之和 5,520 元，最多交纳 5,000 元", "合计：5,000 元"}},
        {kPreservation, 0, {"不涉及财产数额：每件 30 元", "合计：30 元"}},
        {kPaymentOrder,
         100000,
         {"财产案件受理费：50 + 2,250 = 2,300 元", "2,300 ÷ 3 = 766.67 元（四舍五入到分）",
          "合计：766.67 元"}},
        {kPaymentOrder,
         150000,
         {"财产案件受理费：50 + 2,250 + 1,000 = 3,300 元", "3,300 ÷ 3 = 1,100 元", "合计：1,100 元"}},
        {kPaymentOrder,
         5000,
         {"财产案件受理费：50 元", "50 ÷ 3 = 16.67 元（四舍五入到分）", "合计：16.67 元"}},
        {kBankruptcy,
         12345.67,
         {"财产案件受理费：50 + 58.64175 = 108.64175 元", "108.64175 ÷ 2 = 54.320875 元",
          "合计：54.32 元（54.320875 元四舍五入到分）"}},
        {kBankruptcy,
         1e9,
         {"财产案件受理费：50 + 2,250 + 2,000 + 4,500 + 5,000 + 9,000 + 24,000 + 35,000 + 60,000 + 4,900,000 "
          "= "
          "5,041,800 元",
          "5,041,800 ÷ 2 = 2,520,900 元", "超过 300,000 元的，按 300,000 元交纳", "合计：300,000 元"}},
        {kDivorce,
         300000,
         {"每件 50 至 300 元", "财产总额不超过 200,000 元的部分：不另交纳",
          "200,000 至 300,000 元的部分：100,000 × 0.5% = 500 元", "合计：550～800 元", note}},
        {kDivorce,
         100000,
         {"每件 50 至 300 元", "财产总额不超过 200,000 元的部分：不另交纳", "合计：50～300 元", note}},
        {kDivorce, 0, {"每件 50 至 300 元", "合计：50～300 元", note}},
        {kPersonality,
         200000,
         {"每件 100 至 500 元", "赔偿金额不超过 50,000 元的部分：不另交纳",
          "50,000 至 100,000 元的部分：50,000 × 1% = 500 元",
          "100,000 至 200,000 元的部分：100,000 × 0.5% = 500 元", "合计：1,100～1,500 元", note}},
        {kPersonality,
         50000.5,
         {"每件 100 至 500 元", "赔偿金额不超过 50,000 元的部分：不另交纳",
          "50,000 至 50,000.5 元的部分：0.5 × 1% = 0.005 元",
          "合计：100.01～500.01 元（100.005～500.005 元四舍五入到分）", note}},
    };
    for (const WorkingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.schedule << " " << c.amount);
        EXPECT_EQ(OtherFees(c.amount).at(c.schedule).working, c.lines);
    }
}

TEST(OtherFees, FixedFeesAsTheMeasuresGiveThem) {
    ASSERT_EQ(FixedCaseFees.size(), 13u);
    EXPECT_EQ(FixedCaseFees[0].name, "其他非财产案件");
    EXPECT_EQ(FeeFigureText({std::string(FixedCaseFees[1].low), std::string(FixedCaseFees[1].high)}),
              "500～1000");
    EXPECT_EQ(FeeFigureText({std::string(FixedCaseFees[2].low), std::string(FixedCaseFees[2].high)}), "10");
    for (const FixedCaseFee& fee : FixedCaseFees) EXPECT_FALSE(fee.name.empty());
    // The maritime applications of the measures' article 14.
    const struct {
        const char* name;
        const char* figure;
    } maritime[] = {
        {"申请设立海事赔偿责任限制基金", "1000～10000"},
        {"申请海事强制令", "1000～5000"},
        {"申请船舶优先权催告", "1000～5000"},
        {"申请海事债权登记", "1000"},
        {"申请共同海损理算", "1000"},
    };
    for (const auto& m : maritime) {
        const auto fee = std::find_if(FixedCaseFees.begin(), FixedCaseFees.end(),
                                      [&](const FixedCaseFee& f) { return f.name == m.name; });
        ASSERT_NE(fee, FixedCaseFees.end()) << m.name;
        EXPECT_EQ(FeeFigureText({std::string(fee->low), std::string(fee->high)}), m.figure) << m.name;
    }
}

}  // namespace

namespace {

// The figures alone are the figures of the fees with their working, for every kind of amount: at and
// beside every bound of every table, amounts of one to four decimals and of more, up to and beyond the
// integers' reach, none, negative and infinite.
TEST(OtherFees, FiguresAloneAreTheFiguresOfTheWorking) {
    std::vector<double> amounts = {0,
                                   -5,
                                   -0.0,
                                   0.0001,
                                   0.01,
                                   0.1,
                                   1,
                                   999.99,
                                   1000,
                                   1000.0001,
                                   12345.67,
                                   10242.70,
                                   1e12,
                                   9999999999999.99,
                                   1e13,
                                   1.5e13,
                                   1e15,
                                   1e300,
                                   std::numeric_limits<double>::infinity(),
                                   0.30000000000000004,
                                   1.23456,
                                   12345.6789,
                                   1e-5,
                                   5e-324};
    for (const double bound : {1000.0, 10000.0, 50000.0, 100000.0, 200000.0, 500000.0, 1e6, 2e6, 5e6, 1e7,
                               2e7, 6e7, 1.2e8, 1e9, 1e10})
        for (const double step : {-0.0001, -0.01, 0.0, 0.01, 0.0001, 1.0}) amounts.push_back(bound + step);
    std::uint64_t seed = 20250103;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int decimals = static_cast<int>(seed >> 60) % 6;
        const double whole =
            static_cast<double>((seed >> 20) % 100000000000ULL) / std::pow(10.0, (seed >> 12) % 8);
        amounts.push_back(std::round(whole * std::pow(10.0, decimals)) / std::pow(10.0, decimals));
    }
    // One set of texts for all, as the console keeps it: nothing of one amount may stay for the next.
    std::array<std::string, 6> texts;
    for (const double amount : amounts) {
        SCOPED_TRACE(amount);
        const std::vector<OtherFee> fees = OtherFees(amount);
        OtherFeeFigures(amount, texts);
        for (std::size_t i = 0; i < fees.size(); ++i)
            EXPECT_EQ(texts[i], fees[i].fee ? FeeFigureText(*fees[i].fee) : "") << i;
    }
}

}  // namespace
