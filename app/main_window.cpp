#include "app/main_window.h"

#include "app/calculate.h"
#include "app/main_window_design.h"
#include "app/maker.h"
#include "common/errors.h"
#include "common/fp_flags.h"
#include "common/int16.h"
#include "fee/fee_working.h"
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
    WireMenuCommands();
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

// The working of the fee the box holds now; once the box holds anything else (the user typed over it, or
// the amount changed since), a warning that its figure is not the amount's fee.
std::optional<std::string> 计算受理费::受理费_ToolTip() {
    const std::string amount = 标的额.Text(), fee = 受理费.Text();
    if (auto working = FeeWorkingText(amount, fee)) return working;
    if (fee.empty()) return std::nullopt;
    return NotTheFeeNote(amount, fee);
}

std::optional<std::string> 计算受理费::受理费减半_ToolTip() {
    return std::string(HalfFeeNote);
}
