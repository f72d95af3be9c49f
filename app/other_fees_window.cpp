#include "app/other_fees_window.h"

#include "app/other_fees_window_design.h"
#include "fee/decimal.h"
#include "fee/money_words.h"
#include "fee/other_fees.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

其他诉讼费用::其他诉讼费用(std::unique_ptr<ui::Backend> backend)
    : ui::Window(OtherFeesWindowDesign(), std::move(backend)) {
    for (const OtherFee& fee : OtherFees(0)) m_figures.push_back({ui::TextBox(*this, fee.name), "", {}, ""});
    for (std::size_t i = 0; i < FixedCaseFees.size(); ++i)
        m_figures.push_back({ui::TextBox(*this, FixedFeeBoxName(i)), "", {}, ""});
    for (Figure& figure : m_figures) Wire(figure);
    OnLoad([this] { Form_Load(); });
}

void 其他诉讼费用::Wire(Figure& figure) {
    figure.box.OnToolTip([&figure]() -> std::optional<std::string> {
        if (figure.working.empty()) return std::nullopt;
        return figure.working;
    });
    figure.box.OnContextCommand(
        kCopyMoneyCommand, [this, &figure] { CopyToClipboard(*figure.money); },
        [&figure] { return figure.money.has_value(); });
    figure.box.OnContextCommand(
        kCopyWorkingCommand, [this, &figure] { CopyToClipboard(figure.working); },
        [&figure] { return !figure.working.empty(); });
}

void 其他诉讼费用::ShowFor(double amount) {
    m_amount = amount;
    if (Loaded()) Fill();
    Show();
}

void 其他诉讼费用::Form_Load() {
    Fill();
}

// The figures are worked out once for the amount; the boxes show them, the menus copy them.
void 其他诉讼费用::Fill() {
    const std::vector<OtherFee> fees = OtherFees(m_amount);
    for (std::size_t i = 0; i < fees.size(); ++i) {
        Figure& figure = m_figures[i];
        const OtherFee& fee = fees[i];
        figure.text = fee.fee ? FeeFigureText(*fee.fee) : "无";
        figure.money = fee.fee ? DecimalMoneyRangeWithWords(fee.fee->low, fee.fee->high) : std::nullopt;
        figure.working = Joined(fee.working);
    }
    for (std::size_t i = 0; i < FixedCaseFees.size(); ++i) {
        Figure& figure = m_figures[fees.size() + i];
        const FixedCaseFee& fee = FixedCaseFees[i];
        const FeeFigure range{std::string(fee.low), std::string(fee.high)};
        figure.text = FeeFigureText(range);
        figure.money = DecimalMoneyRangeWithWords(range.low, range.high);
        const std::string low = Decimal::Parse(range.low)->GroupedText();
        const std::string high = Decimal::Parse(range.high)->GroupedText();
        figure.working =
            std::string(fee.name) + "：每件 " + (range.IsRange() ? low + " 至 " + high : low) + " 元";
        if (range.IsRange()) figure.working += "\n" + std::string(RangeNote);
    }
    for (Figure& figure : m_figures) figure.box.SetText(figure.text);
    SetText(标的额说明.Id(), m_amount > 0 ? "标的额：" + Decimal::FromDouble(m_amount).GroupedText() + " 元"
                                          : "标的额：未填写（按不涉及财产数额的案件计算）");
}
