// The fee boxes' menu commands: what they copy, and the window 其他诉讼费用 that the last one opens.
#include "app/main_window.h"
#include "app/main_window_design.h"
#include "app/other_fees_window_design.h"
#include "common/errors.h"
#include "fee/fee_working.h"
#include "fee/leading_number.h"
#include "fee/money_words.h"

void 计算受理费::WireMenuCommands() {
    受理费.OnContextCommand(
        kCopyMoneyCommand, [this] { 复制金额(受理费); }, [this] { return MoneyToCopy(受理费).has_value(); });
    受理费减半.OnContextCommand(
        kCopyMoneyCommand, [this] { 复制金额(受理费减半); },
        [this] { return MoneyToCopy(受理费减半).has_value(); });
    受理费.OnContextCommand(
        kCopyWorkingCommand, [this] { 受理费_复制计算过程(); },
        [this] { return 受理费_WorkingToCopy().has_value(); });
    受理费减半.OnContextCommand(
        kCopyWorkingCommand, [this] { 受理费减半_复制计算过程(); },
        [this] { return 受理费减半_WorkingToCopy().has_value(); });
    受理费.OnContextCommand(kOtherFeesCommand, [this] { 其他诉讼费用_Open(); });
    受理费减半.OnContextCommand(kOtherFeesCommand, [this] { 其他诉讼费用_Open(); });
}

// The figure as the box holds it, with capital numerals, when it is the fee of the amount (or half of
// it): a figure that leaves the window belongs to the amount beside it.
std::optional<std::string> 计算受理费::MoneyToCopy(ui::TextBox& box) {
    const bool belongs =
        &box == &受理费 ? 受理费_WorkingToCopy().has_value() : 受理费减半_WorkingToCopy().has_value();
    if (!belongs) return std::nullopt;
    return MoneyWithWords(LeadingNumber(box.Text()));
}

std::optional<std::string> 计算受理费::受理费_WorkingToCopy() {
    return FeeWorkingText(标的额.Text(), 受理费.Text());
}

std::optional<std::string> 计算受理费::受理费减半_WorkingToCopy() {
    return HalfFeeWorkingText(标的额.Text(), 受理费.Text(), 受理费减半.Text());
}

void 计算受理费::复制金额(ui::TextBox& box) {
    if (const auto money = MoneyToCopy(box)) CopyToClipboard(*money);
}

void 计算受理费::受理费_复制计算过程() {
    if (const auto working = 受理费_WorkingToCopy()) CopyToClipboard(*working);
}

void 计算受理费::受理费减半_复制计算过程() {
    if (const auto working = 受理费减半_WorkingToCopy()) CopyToClipboard(*working);
}

// For the amount in 标的额 as read; an amount beyond a double is the overflow error, as 计算 reports it.
void 计算受理费::其他诉讼费用_Open() {
    const double amount = LeadingNumber(标的额.Text());
    if (!m_otherFees) {
        if (!m_makeOtherFeesBackend) throw WindowSystemError("建立窗口");
        m_otherFees = std::make_unique<其他诉讼费用>(m_makeOtherFeesBackend());
    }
    m_otherFees->ShowFor(amount);
}
