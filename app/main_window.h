// The window 计算受理费: its controls by name, the wiring of their events through them, and its
// handlers. Everything the window does is one of these handlers; they talk only through the controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/other_fees_window.h"
#include "ui/controls.h"
#include "ui/window.h"

class 计算受理费 final : public ui::Window {
public:
    explicit 计算受理费(std::unique_ptr<ui::Backend> backend);
    // A window built from another design, for tests of the handlers' arithmetic. Raises DesignError
    // when a control below is missing from it or of another kind.
    计算受理费(std::unique_ptr<ui::Backend> backend, ui::WindowDesign design);

    ui::VScrollBar 滚动条{*this, "滚动条"};
    ui::PictureBox 大图框{*this, "大图框"};
    ui::CommandButton 计算按钮{*this, "计算按钮"};
    ui::CommandButton 清空按钮{*this, "清空按钮"};
    ui::TextBox 受理费{*this, "受理费"};
    ui::TextBox 受理费减半{*this, "受理费减半"};
    ui::TextBox 标的额{*this, "标的额"};
    ui::CommandButton 法条依据按钮{*this, "法条依据按钮"};
    ui::Label 主页{*this, "主页"};

    void 清空按钮_Click();
    void 计算按钮_Click();
    void 主页_Click();
    void 主页_MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
    void 法条依据按钮_Click();
    void Form_Load();
    void 滚动条_Change();
    // The tooltips of the two fee boxes, worked out each time one is shown.
    std::optional<std::string> 受理费_ToolTip();
    std::optional<std::string> 受理费减半_ToolTip();
    // The commands of the two fee boxes' menus: they copy or open, and change no box. The copies act
    // only while 受理费 holds the fee of the amount in 标的额 (and 受理费减半 half of it); otherwise the
    // menu shows them disabled.
    void 复制金额(ui::TextBox& box);
    void 受理费_复制计算过程();
    void 受理费减半_复制计算过程();
    void 其他诉讼费用_Open();

    // Where the window 其他诉讼费用 gets its backend when it is first opened: the program gives its
    // own, a test one with a probe on it. Without one the window cannot be made.
    using BackendMaker = std::function<std::unique_ptr<ui::Backend>()>;
    void SetOtherFeesBackendMaker(BackendMaker maker) { m_makeOtherFeesBackend = std::move(maker); }
    // The window once it has been opened, else null.
    其他诉讼费用* OtherFeesWindow() const { return m_otherFees.get(); }

private:
    // What the copy commands would copy now: nothing where a figure does not belong to the amount.
    std::optional<std::string> MoneyToCopy(ui::TextBox& box);
    std::optional<std::string> 受理费_WorkingToCopy();
    std::optional<std::string> 受理费减半_WorkingToCopy();
    // Wires the fee boxes' menu commands to the handlers above (main_window_menu.cpp).
    void WireMenuCommands();

    BackendMaker m_makeOtherFeesBackend;
    std::unique_ptr<其他诉讼费用> m_otherFees;
};
