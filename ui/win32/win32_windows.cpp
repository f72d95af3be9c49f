/*
 * Registers the four window classes, creates their windows and turns the messages they receive
 * into WindowEvents calls. RegisterWindowClasses must succeed before a Create here can work, since
 * CreateOwnWindow finds the class by its name. From then on the thunk in the header hands each
 * message to the object's Handle, which answers it, reports it through m_events or leaves it to
 * Default. An exception thrown in a Handle lands in one shared slot, filled by ParkException and
 * emptied by RethrowParked. The courier differs from the rest: it shows nothing and only brings a
 * posted message back as DisposalDue.
 */
#include "ui/win32/win32_windows.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string_view>
#include <utility>

#include "common/errors.h"
#include "ui/win32/win32_accessible.h"

namespace ui::win32 {

namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so no system message can be
// mistaken for it.
constexpr UINT kDisposeMessage = WM_APP + 1;
constexpr UINT kDpiChangedMessage = 0x02E0;  // WM_DPICHANGED, which older headers lack

// One thread runs every window procedure and the loop that rethrows.
std::exception_ptr parked;

// BeginPaint must run even when there are no lines: it validates the update region, and without it
// Windows would keep sending WM_PAINT. The brush is a system one and is not deleted.
void PaintLines(HWND window, const Lines& lines) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    for (const RECT& pixels : lines) FillRect(dc, &pixels, GetSysColorBrush(COLOR_WINDOWTEXT));
    EndPaint(window, &paint);
}

}  // namespace

// While an error is parked, later ones are dropped, so the loop reports the one that came first.
void ParkException(std::exception_ptr error) {
    if (!parked) parked = std::move(error);
}

// Empties the slot before throwing, so the same error is not raised twice and the next one can be
// parked.
void RethrowParked() {
    if (parked) std::rethrow_exception(std::exchange(parked, nullptr));
}

void RegisterWindowClasses() {
    static bool registered = false;
    if (registered) return;
    INITCOMMONCONTROLSEX common{sizeof(common), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // With LR_SHARED the system owns the icon, so nobody destroys it. Zero width and height with
    // LR_DEFAULTSIZE mean the system's standard icon size.
    HICON icon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    HICON smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (!icon) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    const struct {
        const wchar_t* name;
        WNDPROC procedure;
        HBRUSH brush;
    } classes[] = {
        {TopWindow::kClassName, &TopWindow::Procedure, GetSysColorBrush(COLOR_BTNFACE)},
        {PageWindow::kClassName, &PageWindow::Procedure, nullptr},
        {LabelWindow::kClassName, &LabelWindow::Procedure, nullptr},
        {CourierWindow::kClassName, &CourierWindow::Procedure, nullptr},
    };
    for (const auto& entry : classes) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = entry.procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = arrow;
        // A null brush leaves the background to the window's own code: page and label fill theirs
        // from m_background.
        windowClass.hbrBackground = entry.brush;
        windowClass.lpszClassName = entry.name;
        // Compares pointers, not characters, which holds because the table stores the address of
        // that very array.
        if (entry.name == TopWindow::kClassName) {
            windowClass.hIcon = icon;
            windowClass.hIconSm = smallIcon;
        }
        if (!RegisterClassExW(&windowClass)) throw WindowSystemError("RegisterClassExW");
    }
    registered = true;
}

// The buffer has one place more than the length, for the terminating null, and is then cut to what
// was copied: "OK" gives length 2, a buffer of 3 and a result of 2.
std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // GetWindowTextW returns 0 both for an empty text and for a failure. Only the last error tells
    // them apart, so a stale one must be cleared first.
    SetLastError(0);
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    if (copied == 0 && GetLastError() != 0) throw WindowSystemError("GetWindowTextW");
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// box holds edges, not a size: left 10 and right 90 make a window 80 wide. The object reaches the
// thunk as lpCreateParams in WM_NCCREATE.
HWND CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, RECT box,
                     HWND parent, HMENU menu, void* object) {
    return CreateWindowExW(exStyle, className, text, style, box.left, box.top, box.right - box.left,
                           box.bottom - box.top, parent, menu, GetModuleHandleW(nullptr), object);
}

// ---- the top-level window ----

HWND TopWindow::Create(const std::wstring& caption, int width, int height) {
    // AdjustWindowRectEx pushes the edges outwards, so left and top may turn negative; the
    // differences give the outer size.
    RECT frame{0, 0, width, height};
    if (!AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle)) throw WindowSystemError("AdjustWindowRectEx");
    // Where it stands does not matter yet: the first Show centres it.
    const RECT box{0, 0, frame.right - frame.left, frame.bottom - frame.top};
    return BaseWindow::Create(kExStyle, caption.c_str(), kStyle, box, nullptr, nullptr);
}

void TopWindow::Place(int left, int top, int width, int height) {
    // The move comes first, because the frame is measured where the window then stands.
    if (!SetWindowPos(Window(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        throw WindowSystemError("SetWindowPos");
    // The frame's own size there is the system's: measured, not worked out from metrics.
    RECT frame{}, client{};
    if (!GetWindowRect(Window(), &frame) || !GetClientRect(Window(), &client))
        throw WindowSystemError("GetWindowRect");
    // A client rectangle starts at 0,0, so its right edge is its width. A window 416 wide with a
    // client width of 400 has 16 of frame; a wanted width of 500 then asks for 516.
    const int frameWidth = (frame.right - frame.left) - client.right;
    const int frameHeight = (frame.bottom - frame.top) - client.bottom;
    if (!SetWindowPos(Window(), nullptr, 0, 0, width + frameWidth, height + frameHeight,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        throw WindowSystemError("SetWindowPos");
}

LRESULT TopWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The backend may destroy this window and its object here: nothing touches them after.
            m_events.CloseAsked(Window());
            return 0;
        case WM_VSCROLL:
            // lParam is null for a window's own scroll bar; only scroll bar controls are passed
            // on.
            if (lParam) m_events.Scrolled(reinterpret_cast<HWND>(lParam), wParam);
            return 0;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // idFrom is read as a window handle, so tools must be registered with TTF_IDISHWND.
            if (header->code == TTN_GETDISPINFOW)
                m_events.ToolTipAsked(reinterpret_cast<HWND>(header->idFrom),
                                      *reinterpret_cast<NMTTDISPINFOW*>(lParam));
            return 0;
        }
        case WM_COMMAND:  // IDOK and IDCANCEL from the dialog manager: Enter and Esc press nothing
        case DM_GETDEFID:
            return 0;
        case WM_ACTIVATE:
            // Deactivation remembers which child had the focus, and activation returns it if that
            // window still exists. Default is not called, as it would put the focus on the
            // top-level window itself.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(Window(), focus)) m_focusKept = focus;
            } else if (m_focusKept && IsWindow(m_focusKept)) {
                SetFocus(m_focusKept);
            }
            return 0;
        case WM_PAINT:
            PaintLines(Window(), m_lines);
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT reply = m_events.AccessibleAsked(Window(), wParam, lParam)) return reply;
            break;
        case kDpiChangedMessage:
            // The backend may build this window again and dispose of it here: nothing touches it after.
            m_events.ResolutionChanged(Window(), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
    }
    return Default(message, wParam, lParam);
}

// ---- the page box ----

HWND PageWindow::Create(RECT box, HWND parent, HMENU id) {
    // WS_EX_CONTROLPARENT lets the dialog manager's Tab key reach the controls inside, and
    // WS_CLIPCHILDREN keeps the background fill from painting over them.
    constexpr DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_BORDER | WS_CLIPCHILDREN;
    return BaseWindow::Create(WS_EX_CONTROLPARENT, L"", style, box, parent, id);
}

LRESULT PageWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(Window(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
            return 1;
        }
        case WM_PAINT:
            PaintLines(Window(), m_lines);
            return 0;
        case WM_COMMAND:
            // BN_CLICKED is 0, as is the high word of a menu command; a non-null lParam shows that
            // a control sent it.
            if (HIWORD(wParam) == BN_CLICKED && lParam) m_events.Clicked(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_VSCROLL:
            if (lParam) m_events.Scrolled(reinterpret_cast<HWND>(lParam), wParam);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(Window());
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT reply = m_events.AccessibleAsked(Window(), wParam, lParam)) return reply;
            break;
    }
    return Default(message, wParam, lParam);
}

// ---- the label ----

HWND LabelWindow::Create(const std::wstring& text, RECT box, HWND parent, HMENU id) {
    return BaseWindow::Create(0, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, box, parent, id);
}

void LabelWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Window(), &paint);
    RECT client;
    GetClientRect(Window(), &client);
    FillRect(dc, &client, m_background);
    // The previous font goes back into the device context before EndPaint, so m_font is not left
    // selected there.
    HGDIOBJ old = SelectObject(dc, m_font);
    SetTextColor(dc, m_colour);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = WindowText(Window());
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
    const UINT format = DT_NOPREFIX | DT_EXPANDTABS | (m_centred ? DT_CENTER : DT_LEFT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
    SelectObject(dc, old);
    EndPaint(Window(), &paint);
}

LRESULT LabelWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the whole box
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SETTEXT: {
            // The default procedure stores the new text but does not redraw the client area, so
            // the label is invalidated afterwards for Paint to read the text again.
            const LRESULT result = Default(message, wParam, lParam);
            InvalidateRect(Window(), nullptr, TRUE);
            return result;
        }
        case WM_SETFONT:
            // The handle is only kept, not owned: the font must outlive its use here. WM_GETFONT
            // returns this same handle.
            m_font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(Window(), nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_font);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_GETOBJECT:
            if (const LRESULT reply = m_events.AccessibleAsked(Window(), wParam, lParam)) return reply;
            break;
        case kDefaultActionMessage:
            // A screen reader's default action: the click that the mouse's would be.
            m_events.Clicked(Window());
            return 0;
        case WM_LBUTTONDOWN:
            // Capture brings the button's release here even when the pointer has left the label.
            SetCapture(Window());
            return 0;
        case WM_LBUTTONUP:
            // Without the capture the press did not begin here, or was taken over, and is no
            // click.
            if (GetCapture() == Window()) {
                ReleaseCapture();
                RECT client;
                GetClientRect(Window(), &client);
                // The coordinates are signed, as a release left of the label gives a negative x.
                // Right and bottom edges lie outside: in a label 80 wide, 79 clicks and 80 does
                // not.
                if (PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
                    m_events.Clicked(Window());
            }
            return 0;
        case WM_MOUSEMOVE:
            m_events.MouseMoved(Window(), wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
    }
    return Default(message, wParam, lParam);
}

// ---- the courier ----

HWND CourierWindow::Create() {
    return BaseWindow::Create(0, L"", 0, RECT{}, HWND_MESSAGE, nullptr);
}

// DestroyWindow sends WM_NCDESTROY at once, and the thunk then clears m_window while this object
// still exists.
CourierWindow::~CourierWindow() {
    if (Window()) DestroyWindow(Window());
}

void CourierWindow::PostDisposal() {
    // Posted, not sent: the message waits in the queue, so the calling handler can return before
    // disposal.
    PostMessageW(Window(), kDisposeMessage, 0, 0);
}

LRESULT CourierWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // A modal loop inside a handler may bring this early; the end of that handler posts it again.
    if (message == kDisposeMessage) {
        m_events.DisposalDue();
        return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace ui::win32
