#include "ui/context_menu.h"

namespace ui {

std::vector<MenuEntry> ContextMenuEntries(const ControlDesign& control) {
    std::vector<MenuEntry> entries{
        {MenuAction::Undo, "撤消(&U)"}, {MenuAction::Separator, ""},         {MenuAction::Cut, "剪切(&T)"},
        {MenuAction::Copy, "复制(&C)"}, {MenuAction::Paste, "粘贴(&P)"},     {MenuAction::Delete, "删除(&D)"},
        {MenuAction::Separator, ""},    {MenuAction::SelectAll, "全选(&A)"},
    };
    if (!control.contextCommands.empty()) entries.push_back({MenuAction::Separator, ""});
    for (std::size_t i = 0; i < control.contextCommands.size(); ++i)
        entries.push_back({MenuAction::Command, control.contextCommands[i], i});
    return entries;
}

}  // namespace ui
