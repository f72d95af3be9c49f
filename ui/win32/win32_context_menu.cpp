// A text box's context menu: the edit commands done by the box itself, enabled as the system's own edit
// menu enables them, then the design's commands, each raised as the window's context command. Which
// entries there are, and in which order, is the layer's (ContextMenuEntries).
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "ui/context_menu.h"
#include "ui/win32/win32_backend.h"
#include "ui/win32/win32_calls.h"

namespace ui::win32 {

// The layer's menu, shown where the system would show its own; the edit commands are the edit control's.
// A box without commands of its own keeps the system's menu.
bool Win32Backend::ContextMenuAsked(HWND control, LPARAM at) {
    const auto id = ControlOf(control);
    if (!id || m_design.controls[*id].contextCommands.empty()) return false;
    const std::vector<MenuEntry> entries = ContextMenuEntries(m_design.controls[*id]);
    HMENU menu = CreatePopupMenu();
    if (!menu) Fail("CreatePopupMenu");
    struct Owned {
        HMENU menu;
        ~Owned() { DestroyMenu(menu); }
    } owned{menu};
    DWORD start = 0, end = 0;
    SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const bool writable = (GetWindowLongW(control, GWL_STYLE) & ES_READONLY) == 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        if (entry.action == MenuAction::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        bool enabled = true;
        switch (entry.action) {
            case MenuAction::Undo:
                enabled = writable && SendMessageW(control, EM_CANUNDO, 0, 0) != 0;
                break;
            case MenuAction::Cut:
            case MenuAction::Delete:
                enabled = writable && selected;
                break;
            case MenuAction::Copy:
                enabled = selected;
                break;
            case MenuAction::Paste:
                enabled = writable && IsClipboardFormatAvailable(CF_UNICODETEXT);
                break;
            case MenuAction::SelectAll: {
                const auto length = static_cast<DWORD>(GetWindowTextLengthW(control));
                enabled = length > 0 && !(start == 0 && end == length);
                break;
            }
            case MenuAction::Command:
                enabled = false;
                if (EventSink* sink = m_sink)
                    Dispatching([&] { enabled = sink->ContextCommandEnabled(*id, entry.command); });
                break;
            default:
                break;
        }
        const std::wstring text = Wide(entry.text);
        if (!AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), i + 1, text.c_str()))
            Fail("AppendMenuW");
    }
    // A failure reported while the commands were asked may have let the user close the window.
    if (!IsWindow(control) || !m_current) return true;
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {
        // From the keyboard: below the box's left end, as the system's own edit menu.
        RECT box{};
        GetWindowRect(control, &box);
        point = {box.left, box.bottom};
    }
    SetFocus(control);
    HWND top = m_current->top.Window();
    const LoadedWindow* shown = m_current.get();
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                         point.x, point.y, 0, top, nullptr));
    // The window may have been unloaded while the menu was open.
    if (chosen == 0 || chosen > entries.size() || m_current.get() != shown) return true;
    RunMenuEntry(*id, entries[chosen - 1]);
    return true;
}

void Win32Backend::RunMenuEntry(ControlId control, const MenuEntry& entry) {
    HWND edit = Control(control);
    switch (entry.action) {
        case MenuAction::Undo:
            SendMessageW(edit, WM_UNDO, 0, 0);
            break;
        case MenuAction::Cut:
            SendMessageW(edit, WM_CUT, 0, 0);
            break;
        case MenuAction::Copy:
            SendMessageW(edit, WM_COPY, 0, 0);
            break;
        case MenuAction::Paste:
            SendMessageW(edit, WM_PASTE, 0, 0);
            break;
        case MenuAction::Delete:
            SendMessageW(edit, WM_CLEAR, 0, 0);
            break;
        case MenuAction::SelectAll:
            SendMessageW(edit, EM_SETSEL, 0, -1);
            break;
        case MenuAction::Command:
            if (EventSink* sink = m_sink)
                Dispatching([&] { sink->OnContextCommand(control, entry.command); });
            break;
        case MenuAction::Separator:
            break;
    }
}

}  // namespace ui::win32
