// The system's clipboard: text placed as CF_UNICODETEXT, as the boxes' own 复制 places it.
#include <cstring>
#include <string>

#include "common/wide_text.h"
#include "ui/win32/win32_backend.h"
#include "ui/win32/win32_calls.h"

namespace ui::win32 {

// Windows text on the clipboard ends its lines in CR LF.
void Win32Backend::CopyToClipboard(std::string_view text) {
    std::wstring wide;
    for (const wchar_t c : Wide(text)) {
        if (c == L'\n') wide += L'\r';
        wide += c;
    }
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) Fail("GlobalAlloc");
    void* locked = GlobalLock(memory);
    if (!locked) {
        GlobalFree(memory);
        Fail("GlobalLock");
    }
    std::memcpy(locked, wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(m_current ? m_current->top.Window() : nullptr)) {
        GlobalFree(memory);
        Fail("OpenClipboard");
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!placed) {
        GlobalFree(memory);  // still ours: the system took it only on success
        Fail("SetClipboardData");
    }
}

}  // namespace ui::win32
