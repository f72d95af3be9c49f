#include "fee/other_fees.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "fee/decimal.h"
#include "fee/digits.h"
#include "fee/double_chars.h"
#include "fee/fee_schedule.h"
#include "fee/whole_double.h"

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

// The fees per case of the divorce and personality-rights cases, before the parts of the amount.
struct PerCaseRange {
    double low;
    double high;
};
constexpr PerCaseRange kDivorcePerCase{50, 300};
constexpr PerCaseRange kPersonalityPerCase{100, 500};
// Whole fen, which the figures of long lists take (OtherFeeFenFigures).
constexpr bool WholeFen(double yuan) {
    return yuan * 100 == static_cast<double>(static_cast<long long>(yuan * 100));
}
static_assert(WholeFen(kDivorcePerCase.low) && WholeFen(kDivorcePerCase.high) &&
              WholeFen(kPersonalityPerCase.low) && WholeFen(kPersonalityPerCase.high));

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
    fees.push_back(RangePlusParts("离婚案件", kDivorcePerCase.low, kDivorcePerCase.high, "财产总额",
                                  kDivorceProperty, amount));
    fees.push_back(RangePlusParts("人格权案件", kPersonalityPerCase.low, kPersonalityPerCase.high, "赔偿金额",
                                  kPersonalityDamages, amount));
    return fees;
}

namespace {

// Figures in integers: amounts in 10^-4 yuan, fees in 10^-7 (every rate has at most three decimals), and
// the bankruptcy half in 10^-8. Below 10^13 yuan the largest product, 10^17 units × 25 thousandths, stays
// far under 2^63; the half is worked only up to its cap.
constexpr int kAmountScale = 4;
constexpr int kFeeScale = kAmountScale + 3;
constexpr double kFastBelow = 1e13;
using Units = std::int64_t;

constexpr Units Pow10(int n) {
    Units p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

Units UnitsOf(double figure, int scale) {
    if (figure == kNone) return std::numeric_limits<Units>::max();
    return std::llround(figure * static_cast<double>(Pow10(scale)));
}

template <typename Number>
struct ScaledBandOf {
    Number lower;  // amount units
    Number upper;
    Number rate;    // thousandths
    Number before;  // the sum of the whole bands below, in fee units
};
using ScaledBand = ScaledBandOf<Units>;

// Each band begins where the one below ends, which PartsSum takes.
template <typename Bands>
constexpr bool Contiguous(const Bands& bands) {
    for (std::size_t i = 1; i < std::size(bands); ++i)
        if (bands[i].lower != bands[i - 1].upper) return false;
    return true;
}
static_assert(Contiguous(kExecutionBands) && Contiguous(kPreservationBands) && Contiguous(kDivorceBands) &&
              Contiguous(kPersonalityBands) && Contiguous(RatedBands));

template <std::size_t N>
std::array<ScaledBand, N> Scaled(std::span<const Band> bands) {
    std::array<ScaledBand, N> scaled{};
    Units before = 0;
    for (std::size_t i = 0; i < N; ++i) {
        scaled[i] = {UnitsOf(bands[i].lower, kAmountScale), UnitsOf(bands[i].upper, kAmountScale),
                     std::llround(bands[i].rate * 1000), before};
        if (i + 1 < N) before += (scaled[i].upper - scaled[i].lower) * scaled[i].rate;
    }
    return scaled;
}

// Σ (min(amount, upper) − lower) × rate over the bands that the amount reaches above lower, in fee units:
// the whole bands below the amount's, summed once with the tables, and the part in its band. The band is
// the count of upper bounds below the amount, worked without a branch.
template <typename Number, std::size_t N>
Number PartsSum(const std::array<ScaledBandOf<Number>, N>& bands, Number amount) {
    std::size_t band = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) band += amount > bands[i].upper;
    const ScaledBandOf<Number>& b = bands[band];
    // The larger of two, not a branch: below the first band or in it is the case of about every other
    // amount of a list for some schedules.
    const Number part = std::max(amount - b.lower, Number{0});
    return b.before + part * b.rate;
}

// The tables in integers, made once; and the same in doubles.
template <typename Number>
struct ScaledTablesOf {
    std::array<ScaledBandOf<Number>, 4> execution;
    std::array<ScaledBandOf<Number>, 2> preservation;
    std::array<ScaledBandOf<Number>, 1> divorce;
    std::array<ScaledBandOf<Number>, 2> personality;
    std::array<ScaledBandOf<Number>, RatedBands.size()> acceptance;
    Number executionBase;
    Number preservationBase;
    Number preservationCap;
    Number acceptanceBase;
    Number bankruptcyCap;
    std::array<Units, 4> perCaseFen;
};
using ScaledTables = ScaledTablesOf<Units>;

const ScaledTables& Tables() {
    static const ScaledTables tables = [] {
        std::array<Band, RatedBands.size()> acceptance{};
        for (std::size_t i = 0; i < acceptance.size(); ++i)
            acceptance[i] = {RatedBands[i].lower, RatedBands[i].upper, RatedBands[i].rate};
        return ScaledTables{Scaled<4>(kExecutionBands),
                            Scaled<2>(kPreservationBands),
                            Scaled<1>(kDivorceBands),
                            Scaled<2>(kPersonalityBands),
                            Scaled<RatedBands.size()>(acceptance),
                            UnitsOf(kExecution.baseFee, kFeeScale),
                            UnitsOf(kPreservation.baseFee, kFeeScale),
                            UnitsOf(kPreservation.cap, kFeeScale),
                            UnitsOf(FixedFee, kFeeScale),
                            UnitsOf(kBankruptcyCap, kFeeScale + 1),
                            {UnitsOf(kDivorcePerCase.low, 2), UnitsOf(kDivorcePerCase.high, 2),
                             UnitsOf(kPersonalityPerCase.low, 2), UnitsOf(kPersonalityPerCase.high, 2)}};
    }();
    return tables;
}

template <std::size_t N>
std::array<ScaledBandOf<double>, N> InDoubles(const std::array<ScaledBand, N>& bands) {
    std::array<ScaledBandOf<double>, N> doubles{};
    for (std::size_t i = 0; i < N; ++i)
        doubles[i] = {static_cast<double>(bands[i].lower), static_cast<double>(bands[i].upper),
                      static_cast<double>(bands[i].rate), static_cast<double>(bands[i].before)};
    return doubles;
}

// The integer tables as doubles, each figure exact (below 2^53) but the unbounded uppers, which stay above
// every amount.
const ScaledTablesOf<double>& DoubleTables() {
    static const ScaledTablesOf<double> tables = [] {
        const ScaledTables& t = Tables();
        const auto d = [](Units n) { return static_cast<double>(n); };
        return ScaledTablesOf<double>{InDoubles(t.execution),
                                      InDoubles(t.preservation),
                                      InDoubles(t.divorce),
                                      InDoubles(t.personality),
                                      InDoubles(t.acceptance),
                                      d(t.executionBase),
                                      d(t.preservationBase),
                                      d(t.preservationCap),
                                      d(t.acceptanceBase),
                                      d(t.bankruptcyCap),
                                      t.perCaseFen};
    }();
    return tables;
}

}  // namespace

// As Decimal::Text writes a figure in fen: the whole yuan and the fen without trailing zeros.
static_assert(kFenTextMost >= kWideDigitsRoom + kPointHundredthsRoom && kFenTextMost >= kHundredthsRoom);
char* WriteFenText(char* out, std::int64_t fen) {
    // Figures below a million yuan, all but the largest, in 32 bits: on a 32-bit processor a 64-bit
    // division is a call.
    if (fen >= 0 && fen < 100000000) [[likely]]
        return WriteHundredths(out, static_cast<std::uint32_t>(fen));
    const auto whole = static_cast<std::uint64_t>(fen / 100);
    return WritePointHundredths(WriteDigits(out, whole),
                                static_cast<std::uint32_t>(fen - static_cast<Units>(whole) * 100));
}

namespace {

// value / Divisor rounded down, for value >= 0. On a 32-bit processor a 64-bit division is a call of dozens
// of cycles, several for each amount: there the whole number nearest value times 1 / Divisor in doubles
// (exact values below 2^52, and a product within one of the quotient) is taken instead and put right by one
// step.
template <Units Divisor>
Units Quotient(Units value) {
    if constexpr (sizeof(void*) >= 8) return value / Divisor;
    if (static_cast<std::uint64_t>(value) > kBelowNoFraction) return value / Divisor;
    constexpr double kReciprocal = 1.0 / static_cast<double>(Divisor);
    auto whole = static_cast<Units>(WholeOf(DoubleOf(static_cast<std::uint64_t>(value)) * kReciprocal));
    const Units rest = value - whole * Divisor;
    if (rest < 0) {
        --whole;
    } else if (rest >= Divisor) {
        ++whole;
    }
    return whole;
}

// The same in doubles (fee/whole_double.h).
template <Units Divisor>
double Quotient(double value) {
    return FloorQuotient<Divisor>(value);
}

// A figure of units 10^-Scale to the fen, half up, as every fee is stated.
template <int Scale, typename Number>
Number ToFen(Number value) {
    constexpr Units fen = Pow10(Scale - 2);
    return Quotient<fen>(value + static_cast<Number>(fen / 2));
}

// Below 2^38 two decimals of four places that differ are two doubles (a double's step there is under
// 10^-4), so a decimal of four places that reads back as the amount is its shortest form.
constexpr double kDistinctBelow = 274877906944.0;

// The amount in units when its shortest decimal form has at most four decimals and it is below the bound.
std::optional<Units> FastUnits(double amount) {
    if (!(amount > 0 && amount < kFastBelow)) return std::nullopt;
    if (amount < kDistinctBelow) {
        constexpr auto one = static_cast<double>(Pow10(kAmountScale));
        // The amount times 10^4 is below 2^52 here: llround is a call, and a slow one on a 32-bit processor.
        const double units = NearestWhole(amount * one);
        if (units / one == amount) return static_cast<Units>(WholeOf(units));
    }
    std::array<char, 40> buffer;
    const auto result = WriteShortestDouble(buffer.data(), buffer.data() + buffer.size(), amount);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    // d[.ddd]e(+|-)dd, positive and finite here.
    const std::size_t e = text.find('e');
    Units digits = 0;
    int count = 0;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] == '.') continue;
        digits = digits * 10 + (text[i] - '0');
        ++count;
    }
    int exponent = 0;
    for (std::size_t i = e + 2; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
    if (text[e + 1] == '-') exponent = -exponent;
    const int power = exponent - (count - 1) + kAmountScale;  // the amount is digits × 10^power units
    if (power < 0) return std::nullopt;
    return digits * Pow10(power);
}

// The figures from the amount in units and the tables in the same numbers.
template <typename Number>
OtherFeeFen Figures(const ScaledTablesOf<Number>& t, Number a) {
    const auto out = [](Number fen) {
        if constexpr (std::is_same_v<Number, double>) {
            // Below 2^31 a conversion of one instruction; WholeOf goes through memory in 32 bits.
            return fen < 2147483648.0 ? Units{static_cast<std::int32_t>(fen)}
                                      : static_cast<Units>(WholeOf(fen));
        } else {
            return fen;
        }
    };
    OtherFeeFen fen;
    fen.one[0] = out(ToFen<kFeeScale>(t.executionBase + PartsSum(t.execution, a)));
    fen.one[1] =
        out(ToFen<kFeeScale>(std::min(t.preservationBase + PartsSum(t.preservation, a), t.preservationCap)));
    const Number acceptance = t.acceptanceBase + PartsSum(t.acceptance, a);
    // A third to the fen, half up, from the thousandths truncated, as DividedToFen works it.
    // The thirds of the thousandths, floor of floor, are one division by three times the unit.
    fen.one[2] = out(Quotient<10>(Quotient<3 * Pow10(kFeeScale - 3)>(acceptance) + 5));
    // Half of it in units ten times smaller, up to the cap: in integers compared with the cap before it
    // could grow past 2^63, in doubles, where it stays exact, the smaller of the two without a branch.
    Number half;
    if constexpr (std::is_same_v<Number, double>) {
        half = std::min(acceptance * 5, t.bankruptcyCap);
    } else {
        half = acceptance > Quotient<5>(t.bankruptcyCap) ? t.bankruptcyCap : acceptance * 5;
    }
    fen.one[3] = out(ToFen<kFeeScale + 1>(half));
    const Number divorce = PartsSum(t.divorce, a);
    // The fees per case are whole fen, so that each end of a range is its fee per case and the part's
    // fen, the part rounded once for both.
    const Units divorceFen = out(ToFen<kFeeScale>(divorce));
    fen.range[0] = {t.perCaseFen[0] + divorceFen, t.perCaseFen[1] + divorceFen};
    const Number personality = PartsSum(t.personality, a);
    const Units personalityFen = out(ToFen<kFeeScale>(personality));
    fen.range[1] = {t.perCaseFen[2] + personalityFen, t.perCaseFen[3] + personalityFen};
    return fen;
}

// Below 10^10 yuan, 10^14 units, every figure of the working is a whole number below 2^52 (the largest
// rate is 25 thousandths), exact in a double, and so is every step of Quotient.
constexpr double kWholeInDoublesBelow = 1e10;

// On a 32-bit processor each step of a 64-bit integer is several instructions, a double's one; on a 64-bit
// one the integers are quicker.
constexpr bool kFiguresInDoubles = sizeof(void*) < 8;

}  // namespace

std::optional<OtherFeeFen> OtherFeeFenFigures(double amount) {
    if (kFiguresInDoubles && amount > 0 && amount < kWholeInDoublesBelow) {
        constexpr auto one = static_cast<double>(Pow10(kAmountScale));
        // A decimal of at most four places: there its units, a whole number, are the amount's own.
        const double units = NearestWhole(amount * one);
        if (units / one == amount) return Figures(DoubleTables(), units);
    }
    const std::optional<Units> units = FastUnits(amount);
    if (!units) return std::nullopt;
    return Figures(Tables(), *units);
}

namespace {

constexpr std::string_view kTilde = "～";

char* WriteFenRange(char* out, const std::array<Units, 2>& range) {
    out = WriteFenText(out, range[0]);
    std::memcpy(out, kTilde.data(), kTilde.size());
    return WriteFenText(out + kTilde.size(), range[1]);
}

// The most bytes of one figure: two of kFenTextMost and "～".
constexpr std::size_t kFenFigureMost = 2 * kFenTextMost + kTilde.size();
static_assert(kOtherFeeFiguresMost >= 6 * (1 + kFenFigureMost));

}  // namespace

void OtherFeeFigures(double amount, std::array<std::string, 6>& texts) {
    const auto fen = OtherFeeFenFigures(amount);
    if (!fen) {
        const std::vector<OtherFee> fees = OtherFees(amount);
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = fees[i].fee ? FeeFigureText(*fees[i].fee) : "";
        return;
    }
    std::array<char, kFenFigureMost> text;
    for (std::size_t i = 0; i < fen->one.size(); ++i)
        texts[i].assign(text.data(), WriteFenText(text.data(), fen->one[i]));
    for (std::size_t i = 0; i < fen->range.size(); ++i)
        texts[fen->one.size() + i].assign(text.data(), WriteFenRange(text.data(), fen->range[i]));
}

char* WriteOtherFeeFigures(double amount, char* out, char separator) {
    const auto fen = OtherFeeFenFigures(amount);
    if (!fen) return nullptr;
    for (const Units one : fen->one) {
        *out = separator;
        out = WriteFenText(out + 1, one);
    }
    for (const auto& range : fen->range) {
        *out = separator;
        out = WriteFenRange(out + 1, range);
    }
    return out;
}

void AppendOtherFeeFigures(double amount, std::string& out, char separator) {
    // The six in one piece: appending each part to the string costs more than working it.
    std::array<char, kOtherFeeFiguresMost> text;
    if (char* const end = WriteOtherFeeFigures(amount, text.data(), separator)) {
        out.append(text.data(), end);
        return;
    }
    for (const OtherFee& fee : OtherFees(amount)) {
        out += separator;
        if (fee.fee) out += FeeFigureText(*fee.fee);
    }
}
