// The fee's working by parts (计算过程) for the tooltip of 受理费, and the note for that of 受理费减半.
// Pure text from the texts of the boxes: no window, no state; the window decides when to show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "标的额：<amount as read> 元", one line a band that the amount reaches, then "合计：<fee> 元": worked in
// exact decimals on the amount's shortest decimal form and written in thousands, so that the lines add up.
// Where the fee box's text differs from that exact total, a last line says that the box holds the same fee as
// the computer rounds it. Nothing when the fee box does not hold exactly the fee computed for the amount (the
// user has typed into it, or the amount changed since), when the amount has no fee, or when the amount
// cannot be read. Never raises.
std::optional<std::vector<std::string>> FeeWorking(std::string_view amountText,
                                                   std::string_view feeText) noexcept;

// The same lines joined by "\n", as a tooltip or an accessible description takes them.
std::optional<std::string> FeeWorkingText(std::string_view amountText, std::string_view feeText) noexcept;

// The working of 受理费减半 as its menu copies it: the fee's working, the halving, and the cases in which
// the measures halve the fee. Nothing when the fee has no working or the half box does not hold half of
// the fee box. Never raises.
std::optional<std::string> HalfFeeWorkingText(std::string_view amountText, std::string_view feeText,
                                              std::string_view halfText) noexcept;

// The one line that says the fee box's text is not the fee of the amount box's text, for a fee box that holds
// something else (the fee of an earlier amount, or what the user typed): "受理费栏中的 8800 不是标的额
// “人民币：100,000元”的受理费". Long texts are cut short with "…". Never raises but out of memory.
std::string NotTheFeeNote(std::string_view amountText, std::string_view feeText);

// When a court charges half the acceptance fee.
inline constexpr std::string_view HalfFeeNote =
    "以调解方式结案、当事人申请撤诉或者适用简易程序审理的案件，减半交纳受理费。";

// Each case of the measures that halves the acceptance fee, with its article.
inline constexpr std::string_view HalvingCases[] = {
    "以调解方式结案或者当事人申请撤诉的，减半交纳案件受理费（第十五条）",
    "适用简易程序审理的案件减半交纳案件受理费（第十六条）",
    "被告提起反诉、有独立请求权的第三人提出与本案有关的诉讼请求，人民法院决定合并审理的，分别减半交纳案件受理"
    "费（第十八条）",
};
