#include "app/main_window.h"

#include "app/main_window_design.h"
#include "app/maker.h"
#include "app/other_fees_window_design.h"
#include "common/errors.h"
#include "common/fp_flags.h"
#include "common/int16.h"
#include "fee/calculate.h"
#include "fee/fee_working.h"
#include "fee/money_words.h"
#include "fee/number_text.h"
#include "links/hyperlink.h"
#include "links/link_cursor.h"

namespace {
// One unit of scroll value moves the page by this many twips.
constexpr float kScrollStepTwips = 500;
constexpr std::int16_t kScrollStepProduct = -500;
}  // namespace

计算受理费::计算受理费(std::unique_ptr<ui::Backend> backend)
    : 计算受理费(std::move(backend), MainWindowDesign()) {}

计算受理费::计算受理费(std::unique_ptr<ui::Backend> backend, ui::WindowDesign design)
    : ui::Window(std::move(design), std::move(backend)) {
    清空按钮.OnClick([this] { 清空按钮_Click(); });
    计算按钮.OnClick([this] { 计算按钮_Click(); });
    主页.OnClick([this] { 主页_Click(); });
    主页.OnMouseMove([this](std::int16_t button, std::int16_t shift, float x, float y) {
        主页_MouseMove(button, shift, x, y);
    });
    法条依据按钮.OnClick([this] { 法条依据按钮_Click(); });
    OnLoad([this] { Form_Load(); });
    滚动条.OnChange([this] { 滚动条_Change(); });
    受理费.OnToolTip([this] { return 受理费_ToolTip(); });
    受理费减半.OnToolTip([this] { return 受理费减半_ToolTip(); });
    受理费.OnContextCommand(kCopyMoneyCommand, [this] { 复制金额(受理费); });
    受理费减半.OnContextCommand(kCopyMoneyCommand, [this] { 复制金额(受理费减半); });
    受理费.OnContextCommand(kCopyWorkingCommand, [this] { 受理费_复制计算过程(); });
    受理费减半.OnContextCommand(kCopyWorkingCommand, [this] { 受理费减半_复制计算过程(); });
    受理费.OnContextCommand(kOtherFeesCommand, [this] { 其他诉讼费用_Open(); });
    受理费减半.OnContextCommand(kOtherFeesCommand, [this] { 其他诉讼费用_Open(); });
}

// Unload, then show: the window is rebuilt from its design, centred, with Form_Load run again.
void 计算受理费::清空按钮_Click() {
    Unload();
    Show();
}

void 计算受理费::计算按钮_Click() {
    Calculate(标的额, 受理费, 受理费减半);
}

void 计算受理费::主页_Click() {
    超级链接::OpenLink(HomePageAddress);
}

void 计算受理费::主页_MouseMove(std::int16_t, std::int16_t, float, float) {
    光标变手::SetLinkCursor();
}

void 计算受理费::法条依据按钮_Click() {
    超级链接::OpenLink(LegalBasisAddress());
}

void 计算受理费::Form_Load() {
    const double height = 大图框.Height();
    ClearFpFlags();
    // The quotient stays a double: 5652 / 500 is 11.304, and an exact half goes to the even neighbour.
    滚动条.SetMax(RoundToInt16(Checked(height / kScrollStepTwips)));
}

void 计算受理费::滚动条_Change() {
    大图框.SetTop(CheckedMul16(滚动条.Value(), kScrollStepProduct));
}

// The working of the fee the box holds now: none once the user has typed over it.
std::optional<std::string> 计算受理费::受理费_ToolTip() {
    return FeeWorkingText(标的额.Text(), 受理费.Text());
}

std::optional<std::string> 计算受理费::受理费减半_ToolTip() {
    return std::string(HalfFeeNote);
}

// The figure as the box holds it, with capital numerals; nothing when the box holds no amount of money.
void 计算受理费::复制金额(ui::TextBox& box) {
    const std::string text = box.Text();
    if (text.empty()) return;
    if (const auto money = MoneyWithWords(LeadingNumber(text))) CopyToClipboard(*money);
}

void 计算受理费::受理费_复制计算过程() {
    if (const auto working = FeeWorkingText(标的额.Text(), 受理费.Text())) CopyToClipboard(*working);
}

void 计算受理费::受理费减半_复制计算过程() {
    if (const auto working = HalfFeeWorkingText(标的额.Text(), 受理费.Text(), 受理费减半.Text()))
        CopyToClipboard(*working);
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
