#include "fee/other_fees.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "fee/decimal.h"
#include "fee/fee_schedule.h"

namespace {

// Every figure of the tables is a double whose shortest decimal form is the figure the measures state, so
// that Decimal::FromDouble gives it exactly, as it does for the acceptance fee's own bands.
constexpr double kNone = std::numeric_limits<double>::infinity();

// A part of a "by parts" schedule: the part of the amount above lower, up to upper, at rate.
struct Band {
    double lower;
    double upper;  // kNone: no upper bound
    double rate;
};

// One schedule: a fee per case up to the first bound, then the parts above it, and perhaps a cap.
// Adding a schedule is adding one of these.
struct ByParts {
    double baseUpTo;
    double baseFee;  // 0: nothing more up to baseUpTo
    std::span<const Band> bands;
    double cap;  // kNone: none
};

constexpr Band kExecutionBands[] = {
    {10000, 500000, 0.015},
    {500000, 5000000, 0.01},
    {5000000, 10000000, 0.005},
    {10000000, kNone, 0.001},
};
constexpr ByParts kExecution{10000, 50, kExecutionBands, kNone};

constexpr Band kPreservationBands[] = {
    {1000, 100000, 0.01},
    {100000, kNone, 0.005},
};
constexpr ByParts kPreservation{1000, 30, kPreservationBands, 5000};

constexpr Band kDivorceBands[] = {{200000, kNone, 0.005}};
constexpr ByParts kDivorceProperty{200000, 0, kDivorceBands, kNone};

constexpr Band kPersonalityBands[] = {
    {50000, 100000, 0.01},
    {100000, kNone, 0.005},
};
constexpr ByParts kPersonalityDamages{50000, 0, kPersonalityBands, kNone};

constexpr double kBankruptcyCap = 300000;

Decimal Exact(double figure) {
    return Decimal::FromDouble(figure);
}

// The part of amount in [lower, upper], or nothing when the amount does not reach above lower.
std::optional<std::pair<Decimal, Decimal>> PartOf(const Decimal& amount, double lower, double upper) {
    const Decimal low = Exact(lower);
    if (!(low < amount)) return std::nullopt;
    const Decimal top = upper != kNone && Exact(upper) < amount ? Exact(upper) : amount;
    return std::pair{low, top};
}

// value ÷ divisor, rounded half up to the fen, and whether that is the exact quotient. Long division on
// the digits: Decimal has no division, and a third of a fee has no end.
std::pair<Decimal, bool> DividedToFen(const Decimal& value, int divisor) {
    // Thousandths of a yuan, truncated: the floor of the floor is the floor, and the third decimal with
    // what lies below it decides the rounding half up.
    const Decimal milli = value.Shifted(3);
    std::string whole = milli.Digits();
    if (milli.Exponent() >= 0)
        whole.append(static_cast<std::size_t>(milli.Exponent()), '0');
    else
        whole.resize(static_cast<std::size_t>(std::max<long long>(0, milli.Order())));
    std::string quotient;
    int remainder = 0;
    for (const char digit : whole) {
        const int current = remainder * 10 + (digit - '0');
        quotient += static_cast<char>('0' + current / divisor);
        remainder = current % divisor;
    }
    const Decimal result = Decimal::FromDigits(quotient.empty() ? "0" : quotient, -3).RoundedTo(2);
    return {result, result * Decimal(divisor) == value};
}

// Amounts and parts in the working are grouped in thousands, as in the acceptance fee's working.
std::string Yuan(const Decimal& value) {
    return value.GroupedText() + " 元";
}

std::string Percent(double rate) {
    return Exact(rate).Shifted(2).Text() + "%";
}

// The parts of the amount by the schedule: its lines and their sum, before any cap.
struct Parts {
    Decimal sum;
    std::vector<std::string> lines;
};

Parts ByPartsOf(const ByParts& schedule, const Decimal& amount, std::string_view baseLine) {
    Parts parts{Exact(schedule.baseFee), {}};
    const std::string baseUpTo = Exact(schedule.baseUpTo).GroupedText();
    if (parts.sum.IsZero())
        parts.lines.push_back(std::string(baseLine) + "不超过 " + baseUpTo + " 元的部分：不另交纳");
    else
        parts.lines.push_back("不超过 " + baseUpTo + " 元的部分：" + Yuan(parts.sum));
    for (const Band& band : schedule.bands) {
        const auto range = PartOf(amount, band.lower, band.upper);
        if (!range) break;
        const Decimal part = range->second - range->first;
        const Decimal fee = part * Exact(band.rate);
        parts.lines.push_back(range->first.GroupedText() + " 至 " + range->second.GroupedText() +
                              " 元的部分：" + part.GroupedText() + " × " + Percent(band.rate) + " = " +
                              Yuan(fee));
        parts.sum += fee;
    }
    return parts;
}

std::string Grouped(const Decimal& low, const Decimal& high) {
    return low == high ? low.GroupedText() : low.GroupedText() + "～" + high.GroupedText();
}

// The fee as it is paid, to the fen and half up, as the working's last line states it: with the exact
// figure beside it where that has more decimals.
FeeFigure ToFen(const Decimal& low, const Decimal& high, std::vector<std::string>& working) {
    const Decimal lowFen = low.RoundedTo(2), highFen = high.RoundedTo(2);
    std::string line = "合计：" + Grouped(lowFen, highFen) + " 元";
    if (lowFen != low || highFen != high) line += "（" + Grouped(low, high) + " 元四舍五入到分）";
    working.push_back(std::move(line));
    return {lowFen.Text(), highFen.Text()};
}

OtherFee Capped(std::string_view name, const ByParts& schedule, const Decimal& amount) {
    Parts parts = ByPartsOf(schedule, amount, "");
    OtherFee fee{name, std::nullopt, std::move(parts.lines)};
    Decimal total = parts.sum;
    if (schedule.cap != kNone) {
        const Decimal cap = Exact(schedule.cap);
        if (cap < total) {
            fee.working.push_back("各部分之和 " + Yuan(parts.sum) + "，最多交纳 " + Yuan(cap));
            total = cap;
        }
    }
    fee.fee = ToFen(total, total, fee.working);
    return fee;
}

OtherFee PerCase(std::string_view name, double low, double high) {
    OtherFee fee{name, std::nullopt, {}};
    if (low == high) {
        fee.working.push_back("不涉及财产数额：每件 " + Yuan(Exact(low)));
    } else {
        fee.working.push_back("不涉及财产数额：每件 " + Exact(low).GroupedText() + " 至 " +
                              Yuan(Exact(high)));
    }
    fee.fee = ToFen(Exact(low), Exact(high), fee.working);
    if (fee.fee->IsRange()) fee.working.push_back(std::string(RangeNote));
    return fee;
}

// A range per case, and the parts of the amount on top of both ends.
OtherFee RangePlusParts(std::string_view name, double low, double high, std::string_view basis,
                        const ByParts& schedule, const Decimal& amount) {
    OtherFee fee{name, std::nullopt, {"每件 " + Exact(low).GroupedText() + " 至 " + Yuan(Exact(high))}};
    Decimal extra;
    if (Decimal() < amount) {
        Parts parts = ByPartsOf(schedule, amount, basis);
        fee.working.insert(fee.working.end(), parts.lines.begin(), parts.lines.end());
        extra = parts.sum;
    }
    fee.fee = ToFen(Exact(low) + extra, Exact(high) + extra, fee.working);
    fee.working.push_back(std::string(RangeNote));
    return fee;
}

// The property-case acceptance fee by parts, from the acceptance fee's own bands, in exact decimals.
struct Acceptance {
    Decimal fee;
    std::string line;
};

Acceptance AcceptanceFeeOf(const Decimal& amount) {
    Decimal fee = Exact(FixedFee);
    std::string sum = fee.GroupedText();
    bool several = false;
    for (const RatedBand& band : RatedBands) {
        const auto range = PartOf(amount, band.lower, band.upper);
        if (!range) break;
        const Decimal part = (range->second - range->first) * Exact(band.rate);
        fee += part;
        sum += " + " + part.GroupedText();
        several = true;
    }
    return {fee, "财产案件受理费：" + (several ? sum + " = " : std::string()) + Yuan(fee)};
}

OtherFee PaymentOrder(const Decimal& amount) {
    OtherFee fee{"支付令", std::nullopt, {}};
    if (!(Decimal() < amount)) return fee;
    const Acceptance acceptance = AcceptanceFeeOf(amount);
    const auto [third, exact] = DividedToFen(acceptance.fee, 3);
    fee.working = {acceptance.line, acceptance.fee.GroupedText() + " ÷ 3 = " + Yuan(third) +
                                        (exact ? "" : "（四舍五入到分）")};
    fee.fee = ToFen(third, third, fee.working);
    return fee;
}

OtherFee Bankruptcy(const Decimal& amount) {
    OtherFee fee{"破产案件", std::nullopt, {}};
    if (!(Decimal() < amount)) return fee;
    const Acceptance acceptance = AcceptanceFeeOf(amount);
    Decimal half = acceptance.fee * Exact(0.5);
    fee.working = {acceptance.line, acceptance.fee.GroupedText() + " ÷ 2 = " + Yuan(half)};
    if (const Decimal cap = Exact(kBankruptcyCap); cap < half) {
        fee.working.push_back("超过 " + Yuan(cap) + "的，按 " + Yuan(cap) + "交纳");
        half = cap;
    }
    fee.fee = ToFen(half, half, fee.working);
    return fee;
}

}  // namespace

std::string FeeFigureText(const FeeFigure& figure) {
    return figure.IsRange() ? figure.low + "～" + figure.high : figure.low;
}

std::vector<OtherFee> OtherFees(double amountValue) {
    const bool withAmount = amountValue > 0;
    // Infinity has no decimal form, and beyond the largest double no fee is asked for.
    const Decimal amount = withAmount && std::isfinite(amountValue) ? Exact(amountValue) : Decimal();
    std::vector<OtherFee> fees;
    if (withAmount && amount.IsZero()) {  // +inf: no figure at all
        for (const std::string_view name :
             {"申请执行费", "申请保全费", "支付令", "破产案件", "离婚案件", "人格权案件"})
            fees.push_back({name, std::nullopt, {}});
        return fees;
    }
    fees.push_back(withAmount ? Capped("申请执行费", kExecution, amount) : PerCase("申请执行费", 50, 500));
    fees.push_back(withAmount ? Capped("申请保全费", kPreservation, amount) : PerCase("申请保全费", 30, 30));
    fees.push_back(PaymentOrder(amount));
    fees.push_back(Bankruptcy(amount));
    fees.push_back(RangePlusParts("离婚案件", 50, 300, "财产总额", kDivorceProperty, amount));
    fees.push_back(RangePlusParts("人格权案件", 100, 500, "赔偿金额", kPersonalityDamages, amount));
    return fees;
}
