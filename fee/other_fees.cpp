#include "fee/other_fees.h"

#include <limits>
#include <span>

#include "fee/fee_schedule.h"
#include "fee/other_fees_decimal.h"

namespace {

// A part of a "by parts" schedule: the part of the amount above lower, up to upper, at rate.
struct Band {
    std::string_view lower;
    std::string_view upper;  // empty: no upper bound
    std::string_view rate;
};

// One schedule: a fee per case up to the first bound, then the parts above it, and perhaps a cap.
// Adding a schedule is adding one of these.
struct ByParts {
    std::string_view baseUpTo;
    std::string_view baseFee;  // "0": nothing more up to baseUpTo
    std::span<const Band> bands;
    std::string_view cap;  // empty: none
};

constexpr Band kExecutionBands[] = {
    {"10000", "500000", "0.015"},
    {"500000", "5000000", "0.01"},
    {"5000000", "10000000", "0.005"},
    {"10000000", "", "0.001"},
};
constexpr ByParts kExecution{"10000", "50", kExecutionBands, ""};

constexpr Band kPreservationBands[] = {
    {"1000", "100000", "0.01"},
    {"100000", "", "0.005"},
};
constexpr ByParts kPreservation{"1000", "30", kPreservationBands, "5000"};

constexpr Band kDivorceBands[] = {{"200000", "", "0.005"}};
constexpr ByParts kDivorceProperty{"200000", "0", kDivorceBands, ""};

constexpr Band kPersonalityBands[] = {
    {"50000", "100000", "0.01"},
    {"100000", "", "0.005"},
};
constexpr ByParts kPersonalityDamages{"50000", "0", kPersonalityBands, ""};

constexpr std::string_view kBankruptcyCap = "300000";

std::string Yuan(const Decimal& value) {
    return value.Text() + " 元";
}

std::string Percent(const Decimal& rate) {
    return (rate * Decimal::Parse("100")).Text() + "%";
}

// The parts of the amount by the schedule: its lines and their sum, before any cap.
struct Parts {
    Decimal sum;
    std::vector<std::string> lines;
    std::vector<Decimal> figures;  // the base fee, then each part's fee
};

Parts ByPartsOf(const ByParts& schedule, const Decimal& amount, std::string_view baseLine) {
    Parts parts{Decimal::Parse(schedule.baseFee), {}, {}};
    parts.figures.push_back(parts.sum);
    const Decimal baseUpTo = Decimal::Parse(schedule.baseUpTo);
    if (parts.sum.IsZero())
        parts.lines.push_back(std::string(baseLine) + "不超过 " + baseUpTo.Text() + " 元的部分：不另交纳");
    else
        parts.lines.push_back("不超过 " + baseUpTo.Text() + " 元的部分：" + Yuan(parts.sum));
    for (const Band& band : schedule.bands) {
        const Decimal lower = Decimal::Parse(band.lower);
        if (!(lower < amount)) break;
        const bool beyond = !band.upper.empty() && Decimal::Parse(band.upper) < amount;
        const Decimal top = beyond ? Decimal::Parse(band.upper) : amount;
        const Decimal part = top - lower;
        const Decimal rate = Decimal::Parse(band.rate);
        const Decimal fee = part * rate;
        parts.lines.push_back(lower.Text() + " 至 " + top.Text() + " 元的部分：" + part.Text() + " × " +
                              Percent(rate) + " = " + Yuan(fee));
        parts.sum = parts.sum + fee;
        parts.figures.push_back(fee);
    }
    return parts;
}

FeeFigure One(const Decimal& fee) {
    return {fee.Text(), fee.Text()};
}

std::string Total(const FeeFigure& figure) {
    return "合计：" + FeeFigureText(figure) + " 元";
}

OtherFee Capped(std::string_view name, const ByParts& schedule, const Decimal& amount) {
    Parts parts = ByPartsOf(schedule, amount, "");
    OtherFee fee{name, std::nullopt, std::move(parts.lines)};
    Decimal total = parts.sum;
    if (!schedule.cap.empty()) {
        const Decimal cap = Decimal::Parse(schedule.cap);
        if (cap < total) {
            fee.working.push_back("各部分之和 " + parts.sum.Text() + " 元，最多交纳 " + Yuan(cap));
            total = cap;
        }
    }
    fee.fee = One(total);
    fee.working.push_back(Total(*fee.fee));
    return fee;
}

OtherFee PerCase(std::string_view name, std::string_view low, std::string_view high) {
    OtherFee fee{name, FeeFigure{std::string(low), std::string(high)}, {}};
    if (low == high) {
        fee.working.push_back("不涉及财产数额：每件 " + std::string(low) + " 元");
    } else {
        fee.working.push_back("不涉及财产数额：每件 " + std::string(low) + " 至 " + std::string(high) + " 元");
    }
    fee.working.push_back(Total(*fee.fee));
    if (fee.fee->IsRange()) fee.working.push_back(std::string(RangeNote));
    return fee;
}

// A range per case, and the parts of the amount on top of both ends.
OtherFee RangePlusParts(std::string_view name, std::string_view low, std::string_view high,
                        std::string_view basis, const ByParts& schedule, const Decimal& amount) {
    OtherFee fee{name, std::nullopt, {"每件 " + std::string(low) + " 至 " + std::string(high) + " 元"}};
    Decimal extra = Decimal::Parse("0");
    if (amount.IsPositive()) {
        Parts parts = ByPartsOf(schedule, amount, basis);
        fee.working.insert(fee.working.end(), parts.lines.begin(), parts.lines.end());
        extra = parts.sum;
    }
    fee.fee = FeeFigure{(Decimal::Parse(low) + extra).Text(), (Decimal::Parse(high) + extra).Text()};
    fee.working.push_back(Total(*fee.fee));
    fee.working.push_back(std::string(RangeNote));
    return fee;
}

// The property-case acceptance fee by parts, from the acceptance fee's own bands, in exact decimals.
struct Acceptance {
    Decimal fee;
    std::string line;
};

Acceptance AcceptanceFeeOf(const Decimal& amount) {
    Decimal fee = Decimal::FromDouble(FixedFee);
    std::string sum = fee.Text();
    bool several = false;
    for (const RatedBand& band : RatedBands) {
        const Decimal lower = Decimal::FromDouble(band.lower);
        if (!(lower < amount)) break;
        const bool beyond = band.upper != std::numeric_limits<double>::infinity() &&
                            Decimal::FromDouble(band.upper) < amount;
        const Decimal top = beyond ? Decimal::FromDouble(band.upper) : amount;
        const Decimal part = (top - lower) * Decimal::FromDouble(band.rate);
        fee = fee + part;
        sum += " + " + part.Text();
        several = true;
    }
    return {fee, "财产案件受理费：" + (several ? sum + " = " : std::string()) + Yuan(fee)};
}

OtherFee PaymentOrder(const Decimal& amount) {
    OtherFee fee{"支付令", std::nullopt, {}};
    if (!amount.IsPositive()) return fee;
    const Acceptance acceptance = AcceptanceFeeOf(amount);
    const auto [third, exact] = acceptance.fee.DividedRoundedToFen(3);
    fee.working = {acceptance.line, acceptance.fee.Text() + " ÷ 3 = " + Yuan(third) + (exact ? "" : "（四舍五入到分）")};
    fee.fee = One(third);
    fee.working.push_back(Total(*fee.fee));
    return fee;
}

OtherFee Bankruptcy(const Decimal& amount) {
    OtherFee fee{"破产案件", std::nullopt, {}};
    if (!amount.IsPositive()) return fee;
    const Acceptance acceptance = AcceptanceFeeOf(amount);
    Decimal half = acceptance.fee * Decimal::Parse("0.5");
    fee.working = {acceptance.line, acceptance.fee.Text() + " ÷ 2 = " + Yuan(half)};
    if (const Decimal cap = Decimal::Parse(kBankruptcyCap); cap < half) {
        fee.working.push_back("超过 " + cap.Text() + " 元的，按 " + cap.Text() + " 元交纳");
        half = cap;
    }
    fee.fee = One(half);
    fee.working.push_back(Total(*fee.fee));
    return fee;
}

}  // namespace

std::string FeeFigureText(const FeeFigure& figure) {
    return figure.IsRange() ? figure.low + "～" + figure.high : figure.low;
}

std::vector<OtherFee> OtherFees(double amountValue) {
    const bool withAmount = amountValue > 0;
    const Decimal amount = withAmount ? Decimal::FromDouble(amountValue) : Decimal::Parse("0");
    std::vector<OtherFee> fees;
    fees.push_back(withAmount ? Capped("申请执行费", kExecution, amount) : PerCase("申请执行费", "50", "500"));
    fees.push_back(withAmount ? Capped("申请保全费", kPreservation, amount) : PerCase("申请保全费", "30", "30"));
    fees.push_back(PaymentOrder(amount));
    fees.push_back(Bankruptcy(amount));
    fees.push_back(RangePlusParts("离婚案件", "50", "300", "财产总额", kDivorceProperty, amount));
    fees.push_back(RangePlusParts("人格权案件", "100", "500", "赔偿金额", kPersonalityDamages, amount));
    return fees;
}
