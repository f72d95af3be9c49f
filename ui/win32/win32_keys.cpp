// Keys and the wheel: each key stroke of the window's controls is named, handed to the layer, and its
// answer carried out by the backend's table of operations, before the dialog manager and the control see
// it; the wheel over the scroll bar steps it by the layer's WheeledValue.
#include <windowsx.h>

#include <utility>

#include "ui/keyboard.h"
#include "ui/property_contract.h"
#include "ui/win32/win32_backend.h"
#include "ui/win32/win32_calls.h"

namespace ui::win32 {

namespace {

// The keys the layer's rules know, by their virtual-key codes.
constexpr std::pair<WPARAM, KeyName> kKeyNames[] = {
    {VK_TAB, KeyName::Tab},       {VK_RETURN, KeyName::Enter}, {VK_SPACE, KeyName::Space},
    {VK_ESCAPE, KeyName::Escape}, {VK_LEFT, KeyName::Left},    {VK_RIGHT, KeyName::Right},
    {VK_UP, KeyName::Up},         {VK_DOWN, KeyName::Down},    {VK_PRIOR, KeyName::PageUp},
    {VK_NEXT, KeyName::PageDown}, {VK_HOME, KeyName::Home},    {VK_END, KeyName::End},
};

}  // namespace

// The layer's answer to a key, carried out before the dialog manager and the control see it; true when
// the key was taken.
bool Win32Backend::KeyPressed(const MSG& message) {
    const std::optional<ControlId> focused = ControlOf(message.hwnd);
    if (!focused && message.hwnd != m_current->top.Window()) return false;
    if (!m_sink) return false;
    constexpr LPARAM kWasDown = 1 << 30;
    KeyStroke stroke;
    stroke.key = KeyNameOf(kKeyNames, message.wParam);
    stroke.down = message.message == WM_KEYDOWN;
    stroke.repeat = stroke.down && (message.lParam & kWasDown);
    stroke.shift = GetKeyState(VK_SHIFT) < 0;
    stroke.controlOrAlt = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    static constexpr KeyActions<Win32Backend> kActions{&Win32Backend::KeyClick, &Win32Backend::KeyFocus,
                                                       &Win32Backend::KeyScroll};
    return CarryOut(*this, kActions, focused, stroke, m_sink->OnKey(focused, stroke));
}

void Win32Backend::KeyClick(ControlId control) {
    Raise(control, Event::Click);
}

void Win32Backend::KeyFocus(ControlId to, bool selectText, bool) {
    HWND window = Control(to);
    SetFocus(window);
    if (selectText) SendMessageW(window, EM_SETSEL, 0, -1);
}

void Win32Backend::KeyScroll(ControlId bar, ScrollRequest request) {
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!ReadScrollInfo(Control(bar), info)) Fail(contract::kReadScrollValue);
    ChangeScrollValue(bar, ScrolledValue(m_plan.scrollSteps, request, info.nPos, info.nMax));
}

// Whole notches of the wheel over the scroll bar, wherever the system sent the message (the focus, or
// the window under the pointer); a fine-grained wheel's parts of a notch add up.
bool Win32Backend::Wheeled(const MSG& message) {
    const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    const auto control = ControlOf(WindowFromPoint(at));
    if (!control || m_design.controls[*control].kind != ControlKind::VScrollBar) return false;
    m_partialNotch -= GET_WHEEL_DELTA_WPARAM(message.wParam);
    const int notches = m_partialNotch / WHEEL_DELTA;
    m_partialNotch %= WHEEL_DELTA;
    if (notches == 0) return true;
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!ReadScrollInfo(Control(*control), info)) Fail(contract::kReadScrollValue);
    ChangeScrollValue(*control, WheeledValue(m_plan.scrollSteps, notches, info.nPos, info.nMax));
    return true;
}

}  // namespace ui::win32
