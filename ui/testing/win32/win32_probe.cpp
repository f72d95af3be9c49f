/*
 * Plays the user against the windows the Win32 backend built, and reads back what they show. A
 * control id is resolved to a window through the identifier that window carries; a place in a
 * control becomes a screen point, then the window found there by hit-testing. Input is mostly
 * posted to the thread's queue and then drained through ProcessEvents, so its handlers have run
 * when the call returns. The reading methods ask the live window or the backend's state. Tooltip
 * readings need a HoverToolTip first, and the cursor reading reflects the last pointer call.
 */
#include "ui/testing/win32/win32_probe.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "common/errors.h"
#include "common/wide_text.h"
#include "ui/win32/win32_windows.h"

namespace ui::win32 {

namespace {

[[noreturn]] void Fail(const std::string& operation) {
    throw WindowSystemError(operation);
}

// COLORREF keeps red in its lowest byte, so the channels are taken out by macro, not by shifting
// as for 0xRRGGBB: 0x00030201 gives red 1, green 2, blue 3.
Colour FromRgb(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// Counts by class name, so message boxes and tooltips of the same thread are left out, while a
// hidden top window still counts. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CountTopWindow(HWND window, LPARAM counter) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name) == TopWindow::kClassName) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Mouse messages carry client coordinates of the window that receives them, so the screen point is
// converted for this target. Posting, not sending, lets the message pass through the backend's own
// dispatch.
void PostMouse(HWND target, POINT screen, UINT message, WPARAM keys) {
    POINT client = screen;
    ScreenToClient(target, &client);
    PostMessageW(target, message, keys, MAKELPARAM(client.x, client.y));
}

// Holds a key of the keyboard state down, or up, until the end of the scope.
class HeldKey {
public:
    // With down false the key is forced up, so a key really pressed during the test does not leak
    // in. 0x80 is the bit that marks a key as down. The state changed is this thread's own, so the
    // object must live until the posted messages have been dispatched.
    HeldKey(int key, bool down) : m_key(key) {
        BYTE keyboard[256] = {};
        GetKeyboardState(keyboard);
        m_before = keyboard[key];
        keyboard[key] = down ? 0x80 : 0;
        SetKeyboardState(keyboard);
    }
    ~HeldKey() {
        BYTE keyboard[256] = {};
        // The state is read afresh and one entry put back, so changes to other keys made during
        // the scope survive.
        GetKeyboardState(keyboard);
        keyboard[m_key] = m_before;
        SetKeyboardState(keyboard);
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    int m_key;
    BYTE m_before = 0;
};

ShownFont ShownFontOf(const Win32Backend& backend, HWND window) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    if (!font || !GetObjectW(font, sizeof(logical), &logical)) Fail("WM_GETFONT");
    ShownFont shown;
    shown.face = Utf8(logical.lfFaceName);
    // The size asked for is preferred because a font's height is whole pixels: 10 points at 96
    // dots per inch is 13.33, kept as 13, which would read back as 9.75. The fallback serves fonts
    // the backend did not make; lfHeight is negative for a character height, hence the minus: -16
    // gives 12 points.
    shown.points = Win32Probe::AskedPoints(backend, font)
                       .value_or(-logical.lfHeight * 72.0 / Win32Probe::Plan(backend).dotsPerInch);
    shown.weight = logical.lfWeight;
    shown.italic = logical.lfItalic != 0;
    shown.underline = logical.lfUnderline != 0;
    shown.strikeOut = logical.lfStrikeOut != 0;
    return shown;
}

// Takes ownership of the string and frees it, whatever the result. S_FALSE, a success code meaning
// there is no such text, gives an empty string just as a failure does. The length comes from the
// BSTR itself, not from a terminator.
std::string Answer(HRESULT result, BSTR text) {
    std::string utf8 = result == S_OK && text ? Utf8(std::wstring(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return utf8;
}

// Drops a CR just where an LF follows it, so a lone CR stays in the text: "a\r\nb\rc" becomes
// "a\nb\rc".
std::string WithoutCarriageReturns(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
    return Utf8(out);
}

// The context menu being read: the system's popup menu runs a loop of its own, and this timer, called
// from inside it, reads the menu and then walks it with the arrow keys to the entry asked for.
struct MenuWalk {
    // Empty when the menu is just to be read; the walk then closes it without choosing.
    std::optional<std::wstring> choose;
    std::vector<ShownMenuItem> shown;
    bool read = false;
    bool found = false;
    // Position of the entry to choose, counted with the separators, so it indexes both the menu
    // and the shown list. It stays -1 when nothing matches.
    int target = -1;
    int ticks = 0;
};
// A timer procedure has no argument for user data, so the walk in progress is reached through this
// pointer. OpenContextMenu sets it before starting the timer and clears it after killing the
// timer.
MenuWalk* g_menuWalk = nullptr;

// Each tick does one small step and returns, since the menu handles the posted key only after
// control goes back to its loop. The first tick that finds the menu reads it; later ones press
// Down until the target is highlighted, then Enter.
void CALLBACK WalkMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    MenuWalk& walk = *g_menuWalk;
    const auto stop = [&](HWND popup, WPARAM key) {
        if (popup) PostMessageW(popup, WM_KEYDOWN, key, 0);
        KillTimer(nullptr, timer);
    };
    // "#32768" is the system's window class for popup menus.
    HWND popup = FindWindowW(L"#32768", nullptr);
    // The limit ends a walk that gets nowhere, after at least about four seconds at 10 ms a tick.
    // Without it the menu's loop, and the test waiting on it, would not end.
    if (++walk.ticks > 400) return stop(popup, VK_ESCAPE);
    if (!popup || !IsWindowVisible(popup)) return;
    auto* menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    if (!menu) return;
    if (!walk.read) {
        walk.read = true;
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            wchar_t text[256] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            const bool separator = (state & MF_SEPARATOR) != 0;
            // As a user reads it: without the access key's "(&C)" or a tab and a shortcut.
            std::wstring read = text;
            // "Copy(&C)\tCtrl+C" is cut at the tab to "Copy(&C)", then loses the four characters
            // from "(&" and reads "Copy"; "&Copy" loses just its ampersand. Without a tab, find
            // gives npos and substr keeps the whole text. The entry to choose is compared with
            // this cleaned form.
            read = read.substr(0, read.find(L'\t'));
            if (const auto key = read.find(L"(&"); key != std::wstring::npos && read.size() >= key + 4)
                read.erase(key, 4);
            std::erase(read, L'&');
            walk.shown.push_back(
                {separator ? "" : Utf8(read), !separator && !(state & (MF_GRAYED | MF_DISABLED))});
            if (!separator && walk.choose && *walk.choose == read) walk.target = i;
        }
        // Reached both when no entry was asked for and when the asked one is missing; found stays
        // false, and the caller raises in the second case alone.
        if (walk.target < 0) return stop(popup, VK_ESCAPE);
        walk.found = true;
        // A disabled entry cannot be chosen: the menu closes as a user's Enter on it would leave it.
        if (!walk.shown[static_cast<std::size_t>(walk.target)].enabled) return stop(popup, VK_ESCAPE);
    }
    // The highlight is checked before another Down is posted, so Enter goes out only once the menu
    // itself reports the target as selected. Counting key presses instead would depend on which
    // entries the menu skips.
    if (GetMenuState(menu, static_cast<UINT>(walk.target), MF_BYPOSITION) & MF_HILITE)
        return stop(popup, VK_RETURN);
    PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
}

}  // namespace

// Sending WM_CONTEXTMENU does not return until the menu has closed, so the timer has to be running
// beforehand; it is what reads and closes the menu. An entry that is present but disabled is no
// error here: it is returned as disabled and not chosen.
std::vector<ShownMenuItem> Win32Probe::OpenContextMenu(ControlId textBox,
                                                       const std::optional<std::string>& choose) {
    HWND edit = Native(textBox);
    MenuWalk walk;
    if (choose) walk.choose = Wide(*choose);
    g_menuWalk = &walk;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &WalkMenu);
    if (!timer) Fail("SetTimer");
    SetFocus(edit);
    // As the menu key sends it: the menu opens where the keyboard is.
    SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), -1);
    KillTimer(nullptr, timer);
    g_menuWalk = nullptr;
    // Handles what the menu and the chosen entry left in the queue before the result is judged.
    ProcessEvents();
    if (choose && !walk.found) throw std::invalid_argument("no entry " + *choose + " on the menu");
    return walk.shown;
}

std::string Win32Probe::ClipboardText() const {
    if (!OpenClipboard(nullptr)) Fail("OpenClipboard");
    std::wstring text;
    // The handle stays the clipboard's property, so it is locked, copied and unlocked but not
    // freed, and this must be done before CloseClipboard. A clipboard without text gives an empty
    // string.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::wstring lines;
    // Every CR goes, also a lone one, unlike in WithoutCarriageReturns.
    for (const wchar_t c : text)
        if (c != L'\r') lines += c;
    return Utf8(lines);
}

Win32Probe::Win32Probe(Win32Backend& backend) : m_backend(backend) {}

// Raises when no window is loaded, so callers can use the result without a null check.
HWND Win32Probe::Top() const {
    HWND top = WindowHandle(m_backend);
    if (!top) Fail("窗口未加载");
    return top;
}

HWND Win32Probe::Native(ControlId control) const {
    // Called for its check alone: a window that is not loaded is reported as such, not as a
    // missing control.
    Top();
    HWND window = ControlHandle(m_backend, control);
    if (!window) Fail("无此控件窗口");
    return window;
}

HWND Win32Probe::ScrollBar(ControlId control) const {
    HWND bar = Native(control);
    // Plain indexing is enough here, since ControlHandle has already refused an id beyond the
    // design's controls and Native has raised.
    if (Design(m_backend).controls[control].kind != ControlKind::VScrollBar) Fail("不是滚动条");
    return bar;
}

void Win32Probe::ProcessEvents() {
    DispatchWaiting(m_backend);
}

// Starts from Geometry, not from the control's window, so it also works for a Line, which its
// parent draws. A box at (10, 20) in a parent whose client area begins at (300, 200) on the screen
// gives (310, 220).
POINT Win32Probe::BoxOrigin(ControlId control) const {
    const PixelRect box = Geometry(control);
    const std::optional<ControlId> parentId = Plan(m_backend).controls.at(control).parent;
    HWND parent = parentId ? ControlHandle(m_backend, *parentId) : Top();
    POINT origin{box.left, box.top};
    ClientToScreen(parent, &origin);
    return origin;
}

// Finds the window a pointer would hit, which may be another control lying over the one the test
// named; the input then goes to that one. Raises out_of_range for a point outside the top window's
// client area, whose right and bottom edges do not belong to it: in a client 400 wide, x = 400 is
// outside.
HWND Win32Probe::WindowAt(POINT screen) const {
    HWND window = Top();
    // A user cannot point at what is scrolled out of view.
    POINT inTop = screen;
    ScreenToClient(window, &inTop);
    RECT client{};
    GetClientRect(window, &client);
    if (!PtInRect(&client, inTop)) throw std::out_of_range("the point lies outside the window");
    for (;;) {
        POINT inWindow = screen;
        ScreenToClient(window, &inWindow);
        // The call looks at direct children only, so the loop goes down one level a turn. It
        // answers the window itself when no child is hit, which ends the descent.
        HWND child = ChildWindowFromPointEx(window, inWindow, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == window) return window;
        window = child;
    }
}

void Win32Probe::Click(ControlId control) {
    const PixelRect box = Geometry(control);
    ClickAt(control, {box.width / 2, box.height / 2});
}

void Win32Probe::ClickAt(ControlId control, PixelPoint at) {
    const POINT origin = BoxOrigin(control);
    const POINT screen{origin.x + at.x, origin.y + at.y};
    // The target is settled once, before either button message, so press and release reach the
    // same window even if handling the press changes the layout.
    HWND target = WindowAt(screen);
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    PostMouse(target, screen, WM_LBUTTONDOWN, MK_LBUTTON);
    PostMouse(target, screen, WM_LBUTTONUP, 0);
    ProcessEvents();
}

void Win32Probe::MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) {
    const POINT origin = BoxOrigin(control);
    const POINT screen{origin.x + at.x, origin.y + at.y};
    HWND target = WindowAt(screen);
    WPARAM keys = 0;
    if (buttons.button & 1) keys |= MK_LBUTTON;
    if (buttons.button & 2) keys |= MK_RBUTTON;
    if (buttons.button & 4) keys |= MK_MBUTTON;
    if (buttons.shift & 1) keys |= MK_SHIFT;
    if (buttons.shift & 2) keys |= MK_CONTROL;
    // The key flags of a mouse message have no bit for Alt, so it is put into the keyboard state,
    // where a handler looks for it. The object is destroyed after ProcessEvents, so Alt still
    // holds while the move is handled.
    const HeldKey alt(VK_MENU, buttons.shift & 4);
    // As the system does for a real pointer: the window under it sets its cursor first, then hears the move.
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    PostMouse(target, screen, WM_MOUSEMOVE, keys);
    ProcessEvents();
}

void Win32Probe::TypeText(ControlId control, const std::string& utf8) {
    HWND window = Native(control);
    SetFocus(window);
    const std::wstring text = Wide(utf8);
    // A long text arrives as a paste does, in one replacement at the caret: key by key the edit control
    // would measure its whole text again for every character.
    constexpr std::size_t kLongestTyped = 4096;
    // Counted in UTF-16 units: 4096 are still typed, 4097 are replaced in one go. The typed case
    // also stays well under the 10,000 posted messages a queue holds by default.
    if (text.size() > kLongestTyped) {
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    } else {
        // A character outside the basic plane arrives as two WM_CHAR messages, one for each
        // surrogate.
        for (wchar_t unit : text) PostMessageW(window, WM_CHAR, unit, 1);
    }
    ProcessEvents();
}

void Win32Probe::PressKey(Key key) {
    HoldKey(key, 0);
}

// As the system posts a held key: WM_KEYDOWN, again with the previous state's bit for each repeat,
// then WM_KEYUP.
void Win32Probe::HoldKey(Key key, int repeats) {
    // The target is fixed before posting, so the repeats and the release go to the same window
    // even when the first press moves the focus.
    HWND target = GetFocus();
    if (!target) target = Top();
    UINT virtualKey = 0;
    switch (key) {
        case Key::Tab:
        case Key::ShiftTab:
            virtualKey = VK_TAB;
            break;
        case Key::Enter:
            virtualKey = VK_RETURN;
            break;
        case Key::Escape:
            virtualKey = VK_ESCAPE;
            break;
        case Key::Space:
            virtualKey = VK_SPACE;
            break;
        case Key::Down:
            virtualKey = VK_DOWN;
            break;
        case Key::Up:
            virtualKey = VK_UP;
            break;
        case Key::Left:
            virtualKey = VK_LEFT;
            break;
        case Key::Right:
            virtualKey = VK_RIGHT;
            break;
        case Key::PageDown:
            virtualKey = VK_NEXT;
            break;
        case Key::PageUp:
            virtualKey = VK_PRIOR;
            break;
        case Key::Home:
            virtualKey = VK_HOME;
            break;
        case Key::End:
            virtualKey = VK_END;
            break;
    }
    // Besides pressing Shift for ShiftTab, this lifts it for the other keys, so plain Tab moves
    // forward whatever the real keyboard does.
    const HeldKey shift(VK_SHIFT, key == Key::ShiftTab);
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The low word is the repeat count, the scan code sits at bit 16, bit 30 says the key was
    // already down and bit 31 that it is being released. For Tab, scan code 0x0F, the press is
    // 0x000F0001, a repeat 0x400F0001 and the release 0xC00F0001.
    PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    for (int i = 0; i < repeats; ++i)
        PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30)));
    PostMessageW(target, WM_KEYUP, virtualKey,
                 static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
    ProcessEvents();
}

// The pointer rests on the control's centre; the system sends the wheel to the focused window, with the
// pointer's place on the screen.
void Win32Probe::Wheel(ControlId control, int notches) {
    const PixelRect box = Geometry(control);
    const POINT origin = BoxOrigin(control);
    const POINT centre{origin.x + box.width / 2, origin.y + box.height / 2};
    // Called for its exception only; its result is not the wheel's target.
    WindowAt(centre);  // a user cannot point at what is scrolled out of view
    SetCursorPos(centre.x, centre.y);
    HWND target = GetFocus();
    if (!target) target = Top();
    // Positive notches scroll down, which Windows expresses as a negative delta: 2 notches give
    // -240. The cast through short keeps the sign in the 16 bits of the high word.
    const auto delta = static_cast<WORD>(static_cast<short>(-WHEEL_DELTA * notches));
    PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(centre.x, centre.y));
    ProcessEvents();
}

// The notifications the scroll bar sends its parent when its arrows are pressed or its thumb is moved.
void Win32Probe::ScrollLine(ControlId scrollBar, int lines) {
    HWND bar = ScrollBar(scrollBar);
    HWND parent = GetParent(bar);
    const WORD request = lines > 0 ? SB_LINEDOWN : SB_LINEUP;
    // -3 lines post three SB_LINEUP requests and then one SB_ENDSCROLL; 0 lines post the end
    // alone.
    for (int i = 0; i < std::abs(lines); ++i)
        PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(request, 0), reinterpret_cast<LPARAM>(bar));
    PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
    ProcessEvents();
}

void Win32Probe::DragThumb(ControlId scrollBar, int toValue, bool release) {
    HWND bar = ScrollBar(scrollBar);
    HWND parent = GetParent(bar);
    // The message has 16 bits for the position, so the value is clamped, not wrapped: 70000
    // becomes 65535 and -5 becomes 0.
    const WORD position = static_cast<WORD>(std::clamp(toValue, 0, 0xFFFF));
    PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(bar));
    // Without release the thumb stays held: the parent has heard of tracking but not of a final
    // position or an end, so a test can look at the state during the drag.
    if (release) {
        PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
                     reinterpret_cast<LPARAM>(bar));
        PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
    }
    ProcessEvents();
}

void Win32Probe::MoveWindow(PixelPoint topLeft) {
    // The position is that of the outer frame, so ClientRect afterwards reports a point further in
    // by the border and caption.
    if (!SetWindowPos(Top(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        Fail("SetWindowPos");
    ProcessEvents();
}

void Win32Probe::CloseByFrame() {
    // The same command the frame's close box sends, so the window's own closing logic runs and may
    // refuse.
    PostMessageW(Top(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ProcessEvents();
}

bool Win32Probe::WindowVisible() const {
    // Asks WindowHandle, not Top, so an unloaded window answers false instead of raising.
    HWND top = WindowHandle(m_backend);
    return top && IsWindowVisible(top);
}

int Win32Probe::TopLevelWindows() const {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

PixelRect Win32Probe::ClientRect() const {
    HWND top = Top();
    RECT client;
    if (!GetClientRect(top, &client)) Fail("GetClientRect");
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height; only
    // the origin needs converting to the screen.
    return {origin.x, origin.y, client.right, client.bottom};
}

PixelPoint Win32Probe::ScreenSize() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The box is relative to the parent's client area, as BoxOrigin expects. The checked at() comes
// first, so an unknown id raises out_of_range before the kind is looked at.
PixelRect Win32Probe::Geometry(ControlId control) const {
    Top();
    if (Design(m_backend).controls.at(control).kind == ControlKind::Line)
        return Plan(m_backend).controls[control].box;  // drawn by its parent where the plan put it
    HWND window = Native(control);
    RECT box;
    if (!GetWindowRect(window, &box)) Fail("GetWindowRect");
    // A RECT is laid out as two points, so one call converts both corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

std::optional<ControlId> Win32Probe::Focus() const {
    return ControlOf(m_backend, GetFocus());
}

// A label draws a line break, CR LF or a lone CR or LF, as one new line.
std::string Win32Probe::ShownText(ControlId control) const {
    std::string text = m_backend.Text(control);
    if (Design(m_backend).controls[control].kind != ControlKind::Label) return text;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            shown += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

ShownFont Win32Probe::Font(ControlId control) const {
    return ShownFontOf(m_backend, Native(control));
}

// What oleacc answers, as a screen reader in this process would ask. Where Wine's oleacc does not know a
// system class that Windows' does, the answer Windows gives from the window is taken: a push button is
// one, named by its caption.
AccessibleInfo Win32Probe::Accessible(ControlId control) const {
    HWND window = Native(control);
    // As the shell's callers do: an apartment-threaded COM, kept for the thread.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        Fail("AccessibleObjectFromWindow");
    VARIANT self;
    // Asks about the object itself, not one of its child elements; the same variant serves all
    // three questions.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    AccessibleInfo info;
    BSTR text = nullptr;
    HRESULT result = accessible->get_accName(self, &text);
    info.name = Answer(result, text);
    // Answer has freed the first string, so the pointer is cleared; a call that fails without
    // writing to it would otherwise have it freed twice.
    text = nullptr;
    result = accessible->get_accDescription(self, &text);
    info.description = Answer(result, text);
    VARIANT role;
    VariantInit(&role);
    // A role may also come as a string; that and a failure count as 0, which matches no case and
    // leaves the role at its default.
    const long roleNumber =
        SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4 ? role.lVal : 0;
    VariantClear(&role);
    accessible->Release();

    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    // BS_PUSHBUTTON is zero, so it cannot be tested as a bit: the type bits are masked out and
    // compared.
    const bool pushButton = std::wstring_view(className) == L"Button" &&
                            (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON;
    switch (roleNumber) {
        case ROLE_SYSTEM_TEXT:
            info.role = AccessibleRole::Text;
            break;
        case ROLE_SYSTEM_PUSHBUTTON:
            info.role = AccessibleRole::Button;
            break;
        case ROLE_SYSTEM_LINK:
            info.role = AccessibleRole::Link;
            break;
        case ROLE_SYSTEM_STATICTEXT:
            info.role = AccessibleRole::Label;
            break;
        case ROLE_SYSTEM_CLIENT:
            if (pushButton) info.role = AccessibleRole::Button;
            break;
    }
    if (pushButton && info.name.empty()) info.name = Utf8(WindowText(window));
    return info;
}

// The pointer rests on the box's centre; the tooltip control, which watches the box, shows its tip once
// its delay has passed.
std::optional<std::string> Win32Probe::HoverToolTip(ControlId control) {
    HWND window = Native(control);
    // A tip still showing from an earlier hover is taken down first, or the wait below would end
    // at once on the old one.
    if (HWND shown = ToolTipHandle(m_backend)) SendMessageW(shown, TTM_POP, 0, 0);
    RECT box;
    GetWindowRect(window, &box);
    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    SetCursorPos(centre.x, centre.y);
    PostMouse(window, centre, WM_MOUSEMOVE, 0);
    ProcessEvents();  // the first move over a box makes the tooltip control
    HWND tip = ToolTipHandle(m_backend);
    if (!tip) Fail("没有提示控件");
    // The tooltip's own initial delay plus half a second of grace: a delay of 500 ms gives at most
    // about a second of waiting. The loop must keep dispatching, since the tip appears through a
    // timer message.
    const DWORD wait = static_cast<DWORD>(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) + 500;
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps past zero.
    while (!IsWindowVisible(tip) && GetTickCount() - start < wait) {
        ProcessEvents();
        Sleep(10);
    }
    ProcessEvents();
    if (!IsWindowVisible(tip)) return std::nullopt;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    if (!SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return std::nullopt;
    // The tip's tool is identified by its window handle, so a tip that belongs to another control
    // raises instead of passing as this one's.
    if (tool.uId != reinterpret_cast<UINT_PTR>(window)) Fail("提示不属于此控件");
    std::wstring text(4096, L'\0');
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    // The buffer was filled with 4096 zeros; it is cut to the text received.
    text.resize(wcslen(text.c_str()));
    if (text.empty()) return std::nullopt;
    return WithoutCarriageReturns(text);
}

// Needs a tip on the screen, so HoverToolTip has to come first; otherwise it raises.
ShownFont Win32Probe::ToolTipFont() const {
    HWND tip = ToolTipHandle(m_backend);
    if (!tip || !IsWindowVisible(tip)) Fail("没有显示提示");
    return ShownFontOf(m_backend, tip);
}

PixelPoint Win32Probe::ToolTipSize() const {
    HWND tip = ToolTipHandle(m_backend);
    RECT box;
    if (!tip || !IsWindowVisible(tip) || !GetWindowRect(tip, &box)) Fail("没有显示提示");
    return {box.right - box.left, box.bottom - box.top};
}

Colour Win32Probe::TextColour(ControlId control) const {
    HWND window = Native(control);
    // A label window knows its own colour. The other kinds are answered with the system colour for
    // their kind, not with one read from the screen.
    if (const LabelWindow* label = LabelWindow::Of(window)) return FromRgb(label->Colour());
    if (Design(m_backend).controls[control].kind == ControlKind::TextBox)
        return FromRgb(GetSysColor(COLOR_WINDOWTEXT));
    return FromRgb(GetSysColor(COLOR_BTNTEXT));
}

Alignment Win32Probe::TextAlignment(ControlId control) const {
    HWND window = Native(control);
    if (const LabelWindow* label = LabelWindow::Of(window))
        return label->Centred() ? Alignment::Centre : Alignment::Left;
    switch (Design(m_backend).controls[control].kind) {
        case ControlKind::TextBox:
            return (GetWindowLongW(window, GWL_STYLE) & ES_CENTER) ? Alignment::Centre : Alignment::Left;
        case ControlKind::CommandButton:
            return Alignment::Centre;
        default:
            return Alignment::Left;
    }
}

bool Win32Probe::IsAbove(ControlId upper, ControlId lower) const {
    HWND high = Native(upper), low = Native(lower);
    if (GetParent(high) != GetParent(low)) Fail("不是同一容器中的控件");
    // GW_HWNDNEXT steps down the stacking order, so meeting the lower window on the way proves the
    // upper one is above it. The same control given twice answers false. Order means something
    // among siblings only, hence the check on the parents.
    for (HWND window = GetWindow(high, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT))
        if (window == low) return true;
    return false;
}

bool Win32Probe::HandCursorShown() const {
    // System cursors are shared, so loading one again gives the same handle and comparing handles
    // is enough. The current cursor is the one set in answer to WM_SETCURSOR, which ClickAt and
    // MouseMove send.
    return GetCursor() == LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
}

// Read back from the window's own surface, where its children draw too.
Picture Win32Probe::GrabClient() const {
    HWND top = Top();
    RECT client;
    if (!GetClientRect(top, &client)) Fail("GetClientRect");
    Picture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    HDC window = GetDC(top);
    if (!window) Fail("GetDC");
    HDC memory = CreateCompatibleDC(window);
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down. At 32 bits a pixel the rows need
    // no padding, so the bits can be copied as one block of width times height.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const bool copied = memory && bitmap && SelectObject(memory, bitmap) &&
                        BitBlt(memory, 0, 0, picture.width, picture.height, window, 0, 0, SRCCOPY);
    if (copied) {
        // GDI may batch its drawing, so it is flushed before the pixels are read directly from
        // memory.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height);
        // The top byte of such a pixel is undefined and would spoil comparisons: 0xFF102030
        // becomes 0x102030.
        for (std::uint32_t& pixel : picture.rgb) pixel &= 0xFFFFFFu;
    }
    // The DC goes first, because a bitmap still selected into one cannot be deleted. A failed copy
    // is raised only after everything has been released.
    if (memory) DeleteDC(memory);
    if (bitmap) DeleteObject(bitmap);
    ReleaseDC(top, window);
    if (!copied) Fail("BitBlt");
    return picture;
}

// ---- what the backend built, read from its own state as its friend ----

HWND Win32Probe::WindowHandle(const Win32Backend& backend) {
    return backend.m_current ? backend.m_current->top.Window() : nullptr;
}

// Null until a first hover has made the tooltip control, so callers check it.
HWND Win32Probe::ToolTipHandle(const Win32Backend& backend) {
    return backend.m_current ? backend.m_current->toolTip : nullptr;
}

namespace {

struct ControlSearch {
    int id;
    HWND found = nullptr;
};

// EnumChildWindows visits nested descendants too, so controls inside containers are found; FALSE
// ends the search at the first match.
BOOL CALLBACK FindControl(HWND child, LPARAM data) {
    auto& search = *reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(child) != search.id) return TRUE;
    search.found = child;
    return FALSE;
}

}  // namespace

// Found as the system finds a dialog's controls, by the identifier each control window carries.
HWND Win32Probe::ControlHandle(const Win32Backend& backend, ControlId control) {
    HWND top = WindowHandle(backend);
    if (!top || control >= Design(backend).controls.size()) return nullptr;
    ControlSearch search{ControlWindowId(control)};
    EnumChildWindows(top, FindControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The way back from window to control, and it must match the numbering of ControlWindowId: if the
// first identifier were 100, a window with 103 would be control 3. The top window itself, a null
// handle and windows outside the top one give no control. A negative difference is refused before
// the cast to an unsigned size.
std::optional<ControlId> Win32Probe::ControlOf(const Win32Backend& backend, HWND window) {
    HWND top = WindowHandle(backend);
    if (!top || !window || !IsChild(top, window)) return std::nullopt;
    const int id = GetDlgCtrlID(window) - kFirstControlWindowId;
    if (id < 0 || static_cast<std::size_t>(id) >= Design(backend).controls.size()) return std::nullopt;
    return static_cast<ControlId>(id);
}

std::optional<double> Win32Probe::AskedPoints(const Win32Backend& backend, HFONT font) {
    if (backend.m_current)
        for (const auto& [asked, handle] : backend.m_current->fonts)
            if (handle == font) return asked.points;
    return std::nullopt;
}

// Gathers the handles of the current load and of those in m_graveyard, so windows and fonts the
// backend still holds from earlier loads are included. Null handles are left out.
OwnHandles Win32Probe::Handles(const Win32Backend& backend) {
    OwnHandles handles;
    auto add = [&](const LoadedWindow& load) {
        if (load.top.Window()) handles.windows.push_back(load.top.Window());
        if (load.toolTip) handles.windows.push_back(load.toolTip);
        for (HWND window : load.controls)
            if (window) handles.windows.push_back(window);
        for (const auto& [design, font] : load.fonts) handles.fonts.push_back(font);
        if (load.background) handles.brushes.push_back(load.background);
    };
    if (backend.m_current) add(*backend.m_current);
    for (const auto& load : backend.m_graveyard) add(*load);
    return handles;
}

void Win32Probe::DispatchWaiting(Win32Backend& backend) {
    MSG message;
    // With no window filter this takes the whole thread's messages, including those posted while
    // draining, and returns once the queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW has removed the quit message, so the backend is told that it was requested
        // and is no longer pending. The draining goes on, so messages behind it are still handled.
        if (message.message == WM_QUIT) {
            backend.m_quitRequested = true;
            backend.m_quitPosted = false;
            continue;
        }
        backend.Dispatch(message);
        // Done after each message, not at the end, so an exception comes out right behind the
        // message that caused it, with the later ones still queued.
        RethrowParked();
    }
}

}  // namespace ui::win32

namespace ui {

std::unique_ptr<TestProbe> MakeProbe(Backend& backend) {
    // The cast to a reference throws std::bad_cast when the backend is not the Win32 one.
    return std::make_unique<win32::Win32Probe>(dynamic_cast<win32::Win32Backend&>(backend));
}

}  // namespace ui
