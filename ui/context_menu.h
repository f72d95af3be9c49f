// The context menu of a text box that has commands of its own: the edit commands in Chinese, in the order
// and with the words and access keys of the system's own edit menu, then the design's commands. A backend
// whose toolkit has its own translated edit menu (Qt) shows that one and adds the commands. Pure data.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/design.h"

namespace ui {

enum class MenuAction { Undo, Cut, Copy, Paste, Delete, SelectAll, Separator, Command };

struct MenuEntry {
    MenuAction action = MenuAction::Separator;
    std::string text;         // "&" before the access key; empty for a separator
    std::size_t command = 0;  // for a Command: its index in the design's contextCommands
};

// 撤消, 剪切, 复制, 粘贴, 删除, 全选, then the design's commands after a separator.
std::vector<MenuEntry> ContextMenuEntries(const ControlDesign& control);

}  // namespace ui
