// The Win32 backend's message boxes as the user meets them: a thread timer, which the box's own modal
// loop dispatches, finds the dialog window (class "#32770") of this thread, reads its caption and its
// text and presses OK.
#include <windows.h>

#include <string>
#include <utility>

#include "common/wide_text.h"
#include "ui/testing/message_box_probe.h"

namespace ui {

namespace {

// The message text of a system message box is the static control with this identifier.
constexpr int kMessageTextId = 0xFFFF;

std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

bool IsDialog(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

class Win32MessageBoxAnswerer final : public MessageBoxAnswerer {
public:
    Win32MessageBoxAnswerer() {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 10, &Win32MessageBoxAnswerer::OnTimer);
    }
    ~Win32MessageBoxAnswerer() override {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    std::vector<ShownMessageBox> Take() override { return std::exchange(m_read, {}); }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (s_current) EnumThreadWindows(GetCurrentThreadId(), &Win32MessageBoxAnswerer::Visit, 0);
    }
    static BOOL CALLBACK Visit(HWND window, LPARAM) {
        if (!s_current || !IsWindowVisible(window) || !IsDialog(window)) return TRUE;
        HWND ok = GetDlgItem(window, IDOK);
        // Pressed once: the dialog may still be on the screen when the timer fires again.
        if (!ok || window == s_current->m_pressed) return TRUE;
        HWND text = GetDlgItem(window, kMessageTextId);
        s_current->m_read.push_back({WindowText(window), text ? WindowText(text) : std::string()});
        s_current->m_pressed = window;
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
        return TRUE;
    }

    static inline Win32MessageBoxAnswerer* s_current = nullptr;
    UINT_PTR m_timer = 0;
    HWND m_pressed = nullptr;
    std::vector<ShownMessageBox> m_read;
};

}  // namespace

std::unique_ptr<MessageBoxAnswerer> AnswerMessageBoxes() {
    return std::make_unique<Win32MessageBoxAnswerer>();
}

}  // namespace ui
