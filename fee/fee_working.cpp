#include "fee/fee_working.h"

#include <cmath>
#include <exception>

#include "fee/decimal.h"
#include "fee/fee_schedule.h"
#include "fee/leading_number.h"
#include "fee/number_text.h"

namespace {

// Amounts and parts as the law states them: exact decimals of the amount's shortest form, in thousands.
// Beyond any real claim (10^30 yuan, or hundreds of decimals) the exact text would fill the screen: there
// the fee box's own 15-digit form stands in.
std::string Number(const Decimal& value) {
    std::string text = value.GroupedText();
    return text.size() <= 40 ? text : NumberText(value.ToDouble());
}

std::string Yuan(const Decimal& value) {
    return Number(value) + " 元";
}

std::optional<std::vector<std::string>> Working(std::string_view amountText, std::string_view feeText) {
    const double amount = LeadingNumber(amountText);
    const std::optional<double> fee = AcceptanceFee(amount);
    if (!fee || !std::isfinite(*fee) || NumberText(*fee) != feeText) return std::nullopt;

    const Decimal exactAmount = Decimal::FromDouble(amount);
    const Decimal fixedFee = Decimal::FromDouble(FixedFee);
    std::vector<std::string> lines{
        "标的额：" + Yuan(exactAmount),
        "不超过 " + Yuan(Decimal::FromDouble(FixedFeeLimit)) + "的部分：" + Yuan(fixedFee)};
    Decimal total = fixedFee;
    for (const RatedBand& band : RatedBands) {
        if (!(amount > band.lower)) break;
        const bool whole = amount > band.upper;
        const Decimal lower = Decimal::FromDouble(band.lower);
        const Decimal top = whole ? Decimal::FromDouble(band.upper) : exactAmount;
        const Decimal rate = Decimal::FromDouble(band.rate);
        const Decimal part = top - lower;
        const Decimal product = part * rate;
        total += product;
        lines.push_back(Number(lower) + " 至 " + Yuan(top) + "的部分：" + Number(part) + " × " +
                        (rate * Decimal(100)).Text() + "% = " + Yuan(product));
        if (!whole) break;
    }
    lines.push_back("合计：" + Yuan(total));
    // The box holds the fee as the computer works it in binary and writes it to 15 digits.
    if (Decimal::Parse(feeText) != total)
        lines.push_back("受理费栏的 " + std::string(feeText) + " 元是同一费用经计算机舍入后的数值");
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

namespace {

// At most this many characters of a box's text, and "…" for the rest; never a character cut in two.
std::string Shortened(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size(); ++count) {
        if (count == characters) return std::string(text.substr(0, end)) + "…";
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text);
}

}  // namespace

std::string NotTheFeeNote(std::string_view amountText, std::string_view feeText) {
    const std::string fee = "受理费栏中的 " + Shortened(feeText, 20) + " ";
    if (amountText.find_first_not_of(" \t") == std::string_view::npos)
        return fee + "不是任何标的额的受理费：标的额栏是空的";
    return fee + "不是标的额“" + Shortened(amountText, 30) + "”的受理费";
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
