#include "fee/fee_working.h"

#include <array>
#include <cmath>
#include <exception>

#include "fee/fee_schedule.h"
#include "fee/number_text.h"

namespace {

// Powers of ten as exact literals: pow() of the Windows runtime need not be exact.
constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The part of the amount above a band's lower bound, to the digits that the amount's own text shows:
// 10000.01 − 10000 is 0.0100000000002183 in doubles, where the user sees 0.01 above the bound.
double PartAbove(double amount, double lower) {
    const double part = amount - lower;
    std::size_t digitsBeforePoint = 1;
    while (digitsBeforePoint < kPowersOfTen.size() && amount >= kPowersOfTen[digitsBeforePoint])
        ++digitsBeforePoint;
    if (digitsBeforePoint >= 15) return part;  // no decimals shown: the difference has no noise to drop
    const double scale = kPowersOfTen[15 - digitsBeforePoint];
    return std::round(part * scale) / scale;
}

std::string PartLine(double lower, std::string_view top, double part, double rate) {
    return NumberText(lower) + " 至 " + std::string(top) + " 元的部分：" + NumberText(part) + " × " +
           NumberText(rate * 100) + "% = " + NumberText(part * rate) + " 元";
}

std::optional<std::vector<std::string>> Working(std::string_view amountText, std::string_view feeText) {
    const double amount = LeadingNumber(amountText);
    const std::optional<double> fee = AcceptanceFee(amount);
    if (!fee || !std::isfinite(*fee) || NumberText(*fee) != feeText) return std::nullopt;

    std::vector<std::string> lines{"不超过 " + NumberText(FixedFeeLimit) + " 元的部分：" +
                                   NumberText(FixedFee) + " 元"};
    for (const RatedBand& band : RatedBands) {
        if (!(amount > band.lower)) break;
        if (amount > band.upper) {
            lines.push_back(PartLine(band.lower, NumberText(band.upper), band.upper - band.lower, band.rate));
            continue;
        }
        // An amount a hair above a bound, whose text shows the bound itself, has no part here to show.
        const double part = PartAbove(amount, band.lower);
        if (part > 0) lines.push_back(PartLine(band.lower, NumberText(amount), part, band.rate));
        break;
    }
    lines.push_back("合计：" + std::string(feeText) + " 元");
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> FeeWorking(std::string_view amountText,
                                                   std::string_view feeText) noexcept {
    // A tooltip has nowhere to report a failure: an amount that cannot be read (overflow), or no memory,
    // shows no working.
    try {
        return Working(amountText, feeText);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> HalfFeeWorkingText(std::string_view amountText, std::string_view feeText,
                                              std::string_view halfText) noexcept {
    try {
        std::optional<std::string> text = FeeWorkingText(amountText, feeText);
        if (!text || NumberText(LeadingNumber(feeText) / 2) != halfText) return std::nullopt;
        *text += "\n减半：" + std::string(feeText) + " ÷ 2 = " + std::string(halfText) + " 元";
        for (const std::string_view line : HalvingCases) *text += "\n" + std::string(line);
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> FeeWorkingText(std::string_view amountText, std::string_view feeText) noexcept {
    try {
        const auto lines = FeeWorking(amountText, feeText);
        if (!lines) return std::nullopt;
        std::string text;
        for (const std::string& line : *lines) {
            if (!text.empty()) text += '\n';
            text += line;
        }
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
