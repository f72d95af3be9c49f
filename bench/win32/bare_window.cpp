// The baseline of the Windows benchmarks: the window 计算受理费 made by plain CreateWindowExW, with the
// program's kinds of controls, geometry, texts, fonts, tab order, icon and manifest at 96 dpi, and no
// window layer. Labels are plain STATIC controls.
// 清空 does what the program's does: the window is hidden, made again from nothing, shown, and the
// old one destroyed once the click has returned.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

namespace {

// A top window holding a page of controls and a scroll bar is built directly on the Win32 API and
// driven by a dialog-style message loop. Build fills the handles in current, which the window
// procedures, the tooltip code and the loop all read. The page procedure paints the background,
// lines and label colours and takes the click that clears; the top procedure takes closing and the
// delayed disposal. A clear moves current to old, builds the new window and posts a message, and
// only when the loop delivers that message is the old one destroyed. All of this runs on one
// thread.
constexpr wchar_t kTopClass[] = L"BareWindow";
constexpr wchar_t kPageClass[] = L"BarePage";
constexpr UINT kDisposeMessage = WM_APP + 1;
// The only child id that is not 0, so the page can tell this button from the others.
constexpr int kClearId = 101;
constexpr DWORD kTopStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// On the page as well, this style lets Tab handling step inside to the boxes and buttons.
constexpr DWORD kTopExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr wchar_t kNotice[] =
    L"本软件由某某律师事务所律师某某研发，内容仅供参考，\r\n"
    L"欲知更多，请登录www.lawfirm.example；电话：010-00000000.\r\n";

// The handles of one built window with the fonts and brush it uses. It has no destructor: copying
// it copies bare handles, and Dispose must be called once for each set.
struct Bare {
    HWND top = nullptr;
    HWND link = nullptr;
    HWND edits[3] = {};
    HWND toolTip = nullptr;  // made at the pointer's first move over a box, as the program makes its own
    HFONT window = nullptr, title = nullptr, heading = nullptr;
    HBRUSH background = nullptr;
};

// The set in use, and the hidden one awaiting disposal; old.top is null when nothing waits.
Bare current;
Bare old;

// The negative height asks for the character height in pixels, without the internal leading a
// positive one would include. The caller must delete the font.
HFONT Song(int pixels, int weight) {
    return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
}

// For a child window the menu parameter carries the control id. WM_SETFONT does not hand over the
// font, so it must outlive the control.
HWND Make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int x, int y,
          int w, int h, HFONT font, int id = 0) {
    HWND window = CreateWindowExW(exStyle, cls, text, kChild | style, x, y, w, h, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

void Build() {
    Bare& b = current;
    // Fonts and brush come before the windows: the controls are given the fonts as they are made,
    // and the page fills its background with the brush.
    b.window = Song(12, FW_NORMAL);
    b.title = Song(16, FW_BOLD);
    b.heading = Song(14, FW_BOLD);
    b.background = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // The client area wanted. The adjusted rectangle has a negative left and top, so the window's
    // size is taken from the differences.
    RECT frame{0, 0, 677, 382};
    AdjustWindowRectEx(&frame, kTopStyle, FALSE, kTopExStyle);
    // Made without WS_VISIBLE, so nothing shows until the controls are in place and the window is
    // centred.
    b.top = CreateWindowExW(kTopExStyle, kTopClass, L"计算受理费", kTopStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SendMessageW(b.top, WM_SETFONT, reinterpret_cast<WPARAM>(b.window), FALSE);

    // In tab order, as the program makes them.
    HWND page = Make(b.top, kPageClass, L"", WS_TABSTOP | WS_BORDER | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 8,
                     8, 625, 377, b.window);
    const DWORD button = WS_TABSTOP | BS_PUSHBUTTON, edit = WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
    Make(page, L"BUTTON", L"法条依据", button, 0, 392, 208, 105, 25, b.window);
    b.edits[0] = Make(page, L"EDIT", L"", edit, WS_EX_CLIENTEDGE, 136, 88, 121, 18, b.window);
    b.edits[1] = Make(page, L"EDIT", L"", edit, WS_EX_CLIENTEDGE, 432, 104, 121, 18, b.window);
    b.edits[2] = Make(page, L"EDIT", L"", edit, WS_EX_CLIENTEDGE, 432, 80, 121, 18, b.window);
    Make(page, L"BUTTON", L"清空", button, 0, 232, 208, 105, 25, b.window, kClearId);
    Make(page, L"BUTTON", L"计算", button, 0, 80, 208, 105, 25, b.window);
    const DWORD left = SS_LEFT | SS_NOPREFIX, centre = SS_CENTER | SS_NOPREFIX;
    b.link = Make(page, L"STATIC", L"www.lawfirm.example", left, 0, 160, 264, 121, 17, b.window);
    Make(page, L"STATIC", L"标的额", left, 0, 16, 88, 113, 17, b.window);
    Make(page, L"STATIC", L"受理费减半", left, 0, 312, 104, 113, 17, b.window);
    Make(page, L"STATIC", L"受理费", left, 0, 312, 80, 113, 17, b.window);
    Make(page, L"STATIC", L"计算结果区", centre, 0, 312, 24, 209, 17, b.heading);
    Make(page, L"STATIC", L"原始数据区", centre, 0, 32, 24, 209, 17, b.heading);
    Make(page, L"STATIC", L"计算受理费", centre, 0, 0, 0, 569, 17, b.title);
    Make(page, L"STATIC", kNotice, left, 0, 64, 248, 465, 41, b.window);
    HWND bar = Make(b.top, L"SCROLLBAR", L"", WS_TABSTOP | SBS_VERT, 0, 640, 8, 17, 105, b.window);
    // Only the range is set, as SIF_RANGE says; the zeros for page and position are ignored.
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, 11, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, FALSE);
    // The link lies inside the notice's rectangle (y 264 to 281 within 248 to 289), and siblings
    // clip each other, so it must be above the notice to be seen.
    SetWindowPos(b.link, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    RECT box, work;
    GetWindowRect(b.top, &box);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = box.right - box.left, h = box.bottom - box.top;
    // A window 700 wide in a work area from 0 to 1920 goes to 610. One 420 high in a work area 400
    // high would go to -10, and max keeps its title bar on the screen at 0.
    SetWindowPos(b.top, nullptr, std::max(work.left, work.left + (work.right - work.left - w) / 2),
                 std::max(work.top, work.top + (work.bottom - work.top - h) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(b.top, SW_SHOW);
    SetForegroundWindow(b.top);
    UpdateWindow(b.top);
    // Comes last because activating the top window puts the focus on that window by default.
    SetFocus(page);
}

// The program's tooltip control for the boxes, made as it makes it; its text is a fixed one here.
void ToolTipDue(const MSG& message) {
    Bare& b = current;
    // The loop calls this before dispatching the message, so the box is already a tool of the new
    // control when this first move reaches it.
    if (b.toolTip || message.message != WM_MOUSEMOVE ||
        std::find(b.edits, b.edits + 3, message.hwnd) == b.edits + 3)
        return;
    // Being owned by the top window, the tooltip is destroyed along with it and needs no call of
    // its own in Dispose.
    b.toolTip = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, b.top, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(b.toolTip, WM_SETFONT, reinterpret_cast<WPARAM>(b.window), FALSE);
    SendMessageW(b.toolTip, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    for (HWND box : b.edits) {
        TTTOOLINFOW tool{};
        // This size leaves out the last, reserved member, which common controls before version 6
        // do not accept.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // The tool is named by its window handle, and the tooltip watches that window's mouse
        // messages itself, so the loop need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = b.top;
        tool.uId = reinterpret_cast<UINT_PTR>(box);
        tool.lpszText = const_cast<wchar_t*>(L"提示");
        SendMessageW(b.toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The window goes first, with its children, since they still use the fonts and the brush. Emptying
// the set makes the test of old.top fail afterwards.
void Dispose(Bare& b) {
    DestroyWindow(b.top);
    DeleteObject(b.window);
    DeleteObject(b.title);
    DeleteObject(b.heading);
    DeleteObject(b.background);
    b = {};
}

// This runs inside the click of a button of the window being replaced, whose procedure is still on
// the call stack, so destroying it is left to a posted message. The copy must precede Build, which
// overwrites the handles in current.
void Clear() {
    old = current;
    ShowWindow(old.top, SW_HIDE);
    Build();
    PostMessageW(current.top, kDisposeMessage, 0, 0);
}

void PaintLines(HDC dc) {
    // The stock pen takes its colour from the device context, so there is no pen to create or
    // delete.
    HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (int x : {296, 280}) {
        MoveToEx(dc, x, 40, nullptr);
        LineTo(dc, x, 176);
        // LineTo leaves out its end point, so this pixel completes the line from y 40 to 176
        // inclusive.
        SetPixel(dc, x, 176, GetSysColor(COLOR_WINDOWTEXT));
    }
    SelectObject(dc, pen);
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The page class has no background brush, so the page is filled here, and 1 reports it as
        // erased.
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, current.background);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintLines(dc);
            EndPaint(window, &paint);
            return 0;
        }
        // Labels ask their parent for colours before drawing. The brush returned must stay alive
        // after this call, so it is the window's own and not one made here.
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, reinterpret_cast<HWND>(lParam) == current.link ? RGB(0, 0, 255)
                                                                            : GetSysColor(COLOR_BTNTEXT));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(current.background);
        }
        // Notifications from the edit boxes arrive here too, so both the id and the code are
        // tested.
        case WM_COMMAND:
            if (LOWORD(wParam) == kClearId && HIWORD(wParam) == BN_CLICKED) Clear();
            return 0;
        // A click on the bare page takes the focus out of a box.
        case WM_LBUTTONDOWN:
            SetFocus(window);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The default would destroy the window; here only the loop is ended, and wWinMain disposes
        // of the window afterwards.
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case kDisposeMessage:
            if (old.top) Dispose(old);
            return 0;
        // These come from the keyboard handling of IsDialogMessageW at Enter and Escape. The
        // answer 0 says there is no default button, and neither key closes the window.
        case WM_COMMAND:
        case DM_GETDEFID:
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX common{sizeof(common), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    WNDCLASSEXW top{};
    top.cbSize = sizeof(top);
    top.lpfnWndProc = TopProc;
    top.hInstance = instance;
    top.hCursor = arrow;
    top.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // A shared icon belongs to the system and must not be destroyed here.
    top.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    top.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                LR_SHARED));
    top.lpszClassName = kTopClass;
    WNDCLASSEXW page{};
    page.cbSize = sizeof(page);
    page.lpfnWndProc = PageProc;
    page.hInstance = instance;
    page.hCursor = arrow;
    page.lpszClassName = kPageClass;
    if (!RegisterClassExW(&top) || !RegisterClassExW(&page)) return 1;
    Build();
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        ToolTipDue(message);
        // The handle is read afresh for each message because a clear replaces the window. A
        // message handled here has already been dispatched, so it must not go on to
        // DispatchMessageW.
        if (IsDialogMessageW(current.top, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Dispose(current);
    return 0;
}
