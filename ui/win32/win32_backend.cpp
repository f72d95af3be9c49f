#include "ui/win32/win32_backend.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "common/errors.h"
#include "ui/win32/wide_text.h"

namespace ui::win32 {

namespace {

constexpr wchar_t kTopClass[] = L"ShouLiFeiWindow";
constexpr wchar_t kPageClass[] = L"ShouLiFeiPage";
constexpr wchar_t kLabelClass[] = L"ShouLiFeiLabel";
constexpr wchar_t kCourierClass[] = L"ShouLiFeiCourier";
constexpr UINT kDisposeMessage = WM_APP + 1;

// A fixed single frame with a close box; the design has one size only.
constexpr DWORD kTopStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kTopExStyle = WS_EX_CONTROLPARENT;
constexpr LPARAM kNoTextLimit = 0x7FFFFFFE;

[[noreturn]] void Fail(const std::string& operation) {
    throw WindowSystemError(operation);
}

int Pixels(double twips, int dpi) {
    return TwipsToPixels(twips, dpi);
}

COLORREF Rgb(const Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

Colour FromRgb(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

bool Focusable(ControlKind kind) {
    return kind == ControlKind::CommandButton || kind == ControlKind::TextBox || kind == ControlKind::PictureBox ||
           kind == ControlKind::VScrollBar;
}

}  // namespace

// How a label paints itself; it owns nothing it points to.
struct LabelStyle {
    COLORREF colour = 0;
    UINT format = DT_LEFT;
    HBRUSH background = nullptr;
    HFONT font = nullptr;
};

// What a container paints: its background and the lines that lie in it.
struct PageStyle {
    HBRUSH background = nullptr;
    std::vector<RECT> lines;  // pixel ends: left/top is one end, right/bottom the other
};

struct LoadedWindow {
    HWND top = nullptr;
    std::vector<HWND> controls;  // by ControlId; null for a line
    std::vector<float> tops;     // twips, as last set
    std::vector<std::pair<FontDesign, HFONT>> fonts;
    std::vector<HFONT> controlFonts;
    HBRUSH background = nullptr;
    std::vector<std::unique_ptr<LabelStyle>> labels;
    std::vector<std::unique_ptr<PageStyle>> pages;
    PageStyle topStyle;
    bool placed = false;
    HWND lastFocus = nullptr;  // given back when the window is activated again
};

namespace {

void RegisterClasses(WNDPROC top, WNDPROC page, WNDPROC label, WNDPROC courier) {
    static bool registered = false;
    if (registered) return;
    INITCOMMONCONTROLSEX common{sizeof(common), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    HICON smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                    GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (!icon) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    const struct {
        const wchar_t* name;
        WNDPROC procedure;
        HBRUSH brush;
    } classes[] = {
        {kTopClass, top, GetSysColorBrush(COLOR_BTNFACE)},
        {kPageClass, page, nullptr},
        {kLabelClass, label, nullptr},
        {kCourierClass, courier, nullptr},
    };
    for (const auto& entry : classes) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = entry.procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = arrow;
        windowClass.hbrBackground = entry.brush;
        windowClass.lpszClassName = entry.name;
        if (entry.name == kTopClass) {
            windowClass.hIcon = icon;
            windowClass.hIconSm = smallIcon;
        }
        if (!RegisterClassExW(&windowClass)) Fail("RegisterClassExW");
    }
    registered = true;
}

void PaintLines(HDC dc, const PageStyle& style) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (const RECT& line : style.lines) {
        MoveToEx(dc, line.left, line.top, nullptr);
        LineTo(dc, line.right, line.bottom);
        // LineTo leaves out the last pixel; the design's line includes both ends.
        SetPixel(dc, line.right, line.bottom, GetSysColor(COLOR_WINDOWTEXT));
    }
    SelectObject(dc, old);
}

BOOL CALLBACK CountTopWindow(HWND window, LPARAM counter) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name) == kTopClass) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SetLastError(0);
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    if (copied == 0 && GetLastError() != 0) Fail("GetWindowTextW");
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

}  // namespace

Win32Backend::Win32Backend() {
    RegisterClasses(TopProc, PageProc, LabelProc, CourierProc);
    m_courier = CreateWindowExW(0, kCourierClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_courier) Fail("CreateWindowExW");
}

Win32Backend::~Win32Backend() {
    if (m_current) Dispose(*m_current);
    m_current.reset();
    m_dispatchDepth = 0;
    DisposeGraveyard();
    SetWindowLongPtrW(m_courier, GWLP_USERDATA, 0);
    DestroyWindow(m_courier);
}

Win32Backend* Win32Backend::OfRoot(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    return root ? reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(root, GWLP_USERDATA)) : nullptr;
}

LoadedWindow& Win32Backend::Loaded() const {
    if (!m_current) Fail("窗口未加载");
    return *m_current;
}

HWND Win32Backend::Native(ControlId control) const {
    const LoadedWindow& load = Loaded();
    if (control >= load.controls.size() || !load.controls[control]) Fail("无此控件窗口");
    return load.controls[control];
}

HWND Win32Backend::ScrollBar(ControlId control) const {
    HWND bar = Native(control);
    if (m_design.controls[control].kind != ControlKind::VScrollBar) Fail("不是滚动条");
    return bar;
}

std::optional<ControlId> Win32Backend::ControlOf(HWND window) const {
    if (!m_current || !window) return std::nullopt;
    const int id = GetDlgCtrlID(window) - kFirstControlWindowId;
    if (id < 0 || static_cast<std::size_t>(id) >= m_current->controls.size()) return std::nullopt;
    if (m_current->controls[static_cast<std::size_t>(id)] != window) return std::nullopt;
    return static_cast<ControlId>(id);
}

// ---- lifecycle ----

void Win32Backend::Build(const WindowDesign& design, EventSink& sink) {
    if (m_current) Fail("窗口已加载");
    HDC screen = GetDC(nullptr);
    if (!screen) Fail("GetDC");
    m_dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    m_dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    m_design = design;
    auto load = std::make_unique<LoadedWindow>();
    try {
        BuildInto(*load, m_design);
    } catch (...) {
        Dispose(*load);
        throw;
    }
    m_current = std::move(load);
    m_sink = &sink;
    m_quitRequested = false;
}

void Win32Backend::BuildInto(LoadedWindow& load, const WindowDesign& design) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto fontFor = [&](const FontDesign& font) {
        for (const auto& [asked, handle] : load.fonts)
            if (asked == font) return handle;
        const int height = -static_cast<int>(std::lround(font.points * m_dpiY / 72.0));
        HFONT handle = CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, static_cast<DWORD>(font.charset),
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                   Wide(font.face).c_str());
        if (!handle) Fail("CreateFontW");
        load.fonts.emplace_back(font, handle);
        return handle;
    };
    HFONT windowFont = fontFor(design.font);
    load.background = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (!load.background) Fail("CreateSolidBrush");
    load.topStyle.background = load.background;

    RECT frame{0, 0, Pixels(design.clientWidth, m_dpiX), Pixels(design.clientHeight, m_dpiY)};
    if (!AdjustWindowRectEx(&frame, kTopStyle, FALSE, kTopExStyle)) Fail("AdjustWindowRectEx");
    load.top = CreateWindowExW(kTopExStyle, kTopClass, Wide(design.caption).c_str(), kTopStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               instance, this);
    if (!load.top) Fail("CreateWindowExW " + design.caption);
    SendMessageW(load.top, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);

    const std::size_t count = design.controls.size();
    load.controls.assign(count, nullptr);
    load.controlFonts.assign(count, nullptr);
    load.tops.assign(count, 0);
    std::vector<PageStyle*> pageOf(count, nullptr);

    // Tab order is z-order among siblings, so controls are made in tab-index order.
    std::vector<ControlId> order(count);
    std::iota(order.begin(), order.end(), ControlId{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](ControlId a, ControlId b) { return design.controls[a].tabIndex < design.controls[b].tabIndex; });

    auto containerOf = [&](const ControlDesign& control) -> std::optional<ControlId> {
        if (control.container.empty()) return std::nullopt;
        for (ControlId id = 0; id < count; ++id)
            if (design.controls[id].name == control.container && design.controls[id].kind == ControlKind::PictureBox)
                return id;
        Fail("没有容器 " + control.container);
    };

    std::vector<bool> made(count, false);
    for (bool progress = true; progress;) {
        progress = false;
        for (ControlId id : order) {
            const ControlDesign& control = design.controls[id];
            if (made[id]) continue;
            const auto container = containerOf(control);
            if (container && !made[*container]) continue;
            HWND parent = container ? load.controls[*container] : load.top;
            PageStyle* parentStyle = container ? pageOf[*container] : &load.topStyle;
            made[id] = progress = true;
            load.tops[id] = static_cast<float>(control.top);

            if (control.kind == ControlKind::Line) {
                parentStyle->lines.push_back(RECT{Pixels(control.x1, m_dpiX), Pixels(control.y1, m_dpiY),
                                                  Pixels(control.x2, m_dpiX), Pixels(control.y2, m_dpiY)});
                continue;
            }

            HFONT font = control.font ? fontFor(*control.font) : windowFont;
            const std::wstring text = Wide(control.text);
            const int x = Pixels(control.left, m_dpiX), y = Pixels(control.top, m_dpiY);
            const int width = Pixels(control.width, m_dpiX), height = Pixels(control.height, m_dpiY);
            auto* menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ControlWindowId(id)));
            constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
            HWND window = nullptr;
            switch (control.kind) {
            case ControlKind::CommandButton:
                window = CreateWindowExW(0, L"BUTTON", text.c_str(), child | WS_TABSTOP | BS_PUSHBUTTON, x, y, width,
                                         height, parent, menu, instance, nullptr);
                break;
            case ControlKind::TextBox: {
                const DWORD align = control.alignment == Alignment::Centre ? ES_CENTER : ES_LEFT;
                window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), child | WS_TABSTOP | ES_AUTOHSCROLL | align,
                                         x, y, width, height, parent, menu, instance, nullptr);
                if (window) SendMessageW(window, EM_SETLIMITTEXT, kNoTextLimit, 0);
                break;
            }
            case ControlKind::Label: {
                auto style = std::make_unique<LabelStyle>();
                style->colour = control.foreColour ? Rgb(*control.foreColour) : GetSysColor(COLOR_BTNTEXT);
                style->format = DT_NOPREFIX | DT_EXPANDTABS | (control.alignment == Alignment::Centre ? DT_CENTER : DT_LEFT);
                style->background = load.background;
                style->font = font;
                window = CreateWindowExW(0, kLabelClass, text.c_str(), child, x, y, width, height, parent, menu, instance,
                                         style.get());
                load.labels.push_back(std::move(style));
                break;
            }
            case ControlKind::PictureBox: {
                auto style = std::make_unique<PageStyle>();
                style->background = load.background;
                pageOf[id] = style.get();
                window = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"",
                                         child | WS_TABSTOP | WS_BORDER | WS_CLIPCHILDREN, x, y, width, height, parent,
                                         menu, instance, style.get());
                load.pages.push_back(std::move(style));
                break;
            }
            case ControlKind::VScrollBar:
                window = CreateWindowExW(0, L"SCROLLBAR", L"", child | WS_TABSTOP | SBS_VERT, x, y, width, height, parent,
                                         menu, instance, nullptr);
                if (window) {
                    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS | SIF_PAGE, 0, 0, 0, 0, 0};
                    SetScrollInfo(window, SB_CTL, &info, FALSE);
                }
                break;
            case ControlKind::Line:
                break;
            }
            if (!window) Fail("CreateWindowExW " + control.name);
            load.controls[id] = window;
            load.controlFonts[id] = font;
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }

    // Pin the z-order to tab order explicitly, then lift the controls that stack above their siblings.
    std::vector<HWND> previous;  // last placed child, per parent
    std::vector<HWND> parents;
    for (ControlId id : order) {
        HWND window = load.controls[id];
        if (!window) continue;
        HWND parent = GetParent(window);
        auto at = std::find(parents.begin(), parents.end(), parent);
        HWND after = HWND_TOP;
        if (at == parents.end()) {
            parents.push_back(parent);
            previous.push_back(window);
        } else {
            HWND& last = previous[static_cast<std::size_t>(at - parents.begin())];
            after = last;
            last = window;
        }
        SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    for (ControlId id = 0; id < count; ++id)
        if (design.controls[id].stackedOnTop && load.controls[id])
            SetWindowPos(load.controls[id], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Backend::Show() {
    LoadedWindow& load = Loaded();
    if (!load.placed) {
        RECT frame, work;
        if (!GetWindowRect(load.top, &frame)) Fail("GetWindowRect");
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) Fail("SystemParametersInfoW");
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        // Centred on the work area; never with the caption off its top-left.
        const int x = std::max(work.left, work.left + (work.right - work.left - width) / 2);
        const int y = std::max(work.top, work.top + (work.bottom - work.top - height) / 2);
        if (!SetWindowPos(load.top, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) Fail("SetWindowPos");
        load.placed = true;
    }
    ShowWindow(load.top, SW_SHOW);
    SetForegroundWindow(load.top);
    UpdateWindow(load.top);

    // The focus goes to the first control in tab order that can take it.
    std::optional<ControlId> first;
    for (ControlId id = 0; id < m_design.controls.size(); ++id) {
        const ControlDesign& control = m_design.controls[id];
        if (!Focusable(control.kind) || !load.controls[id]) continue;
        if (!first || control.tabIndex < m_design.controls[*first].tabIndex) first = id;
    }
    if (first) {
        load.lastFocus = load.controls[*first];
        SetFocus(load.lastFocus);
    }
}

// The old window may be the one whose click is running: it is hidden and cut off from the sink at once,
// and destroyed only when that handler has returned.
void Win32Backend::Destroy() {
    if (!m_current) return;
    std::unique_ptr<LoadedWindow> load = std::move(m_current);
    m_sink = nullptr;
    SetWindowLongPtrW(load->top, GWLP_USERDATA, 0);
    ShowWindow(load->top, SW_HIDE);
    if (m_dispatchDepth == 0) {
        Dispose(*load);
    } else {
        m_graveyard.push_back(std::move(load));
    }
}

void Win32Backend::Dispose(LoadedWindow& load) {
    if (load.top) {
        SetWindowLongPtrW(load.top, GWLP_USERDATA, 0);
        DestroyWindow(load.top);
        load.top = nullptr;
    }
    for (auto& [design, font] : load.fonts) DeleteObject(font);
    load.fonts.clear();
    if (load.background) DeleteObject(load.background);
    load.background = nullptr;
}

void Win32Backend::DisposeGraveyard() {
    if (m_dispatchDepth > 0) return;
    std::vector<std::unique_ptr<LoadedWindow>> graves = std::move(m_graveyard);
    m_graveyard.clear();
    for (auto& load : graves) Dispose(*load);
}

void Win32Backend::ClosedByUser() {
    std::unique_ptr<LoadedWindow> load = std::move(m_current);
    EventSink* sink = m_sink;
    m_sink = nullptr;
    Dispose(*load);
    ++m_dispatchDepth;
    try {
        if (sink) sink->OnClosedByUser();
    } catch (...) {
        if (!m_pending) m_pending = std::current_exception();
    }
    if (--m_dispatchDepth == 0 && !m_graveyard.empty()) PostMessageW(m_courier, kDisposeMessage, 0, 0);
}

// ---- events ----

void Win32Backend::Raise(ControlId control, Event event, const MouseArgs& mouse) {
    if (!m_sink) return;
    ++m_dispatchDepth;
    try {
        m_sink->OnControlEvent(control, event, mouse);
    } catch (const std::exception& error) {
        // The layer reports what its handlers raise; this is a failure of the dispatch itself.
        try {
            ReportError(m_design.caption, error.what());
        } catch (...) {
            if (!m_pending) m_pending = std::current_exception();
        }
    } catch (...) {
        if (!m_pending) m_pending = std::current_exception();
    }
    if (--m_dispatchDepth == 0 && !m_graveyard.empty()) PostMessageW(m_courier, kDisposeMessage, 0, 0);
}

void Win32Backend::Rethrow() {
    if (!m_pending) return;
    std::exception_ptr pending = std::exchange(m_pending, nullptr);
    std::rethrow_exception(pending);
}

void Win32Backend::Scrolled(HWND bar, WPARAM request) {
    const auto control = ControlOf(bar);
    if (!control) return;
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(bar, SB_CTL, &info)) return;
    int value = info.nPos;
    switch (LOWORD(request)) {
    case SB_LINEDOWN:
    case SB_PAGEDOWN: ++value; break;
    case SB_LINEUP:
    case SB_PAGEUP: --value; break;
    case SB_TOP: value = info.nMin; break;
    case SB_BOTTOM: value = info.nMax; break;
    case SB_THUMBPOSITION: value = HIWORD(request); break;
    default: return;  // the thumb being dragged, the end of a scroll: the value does not change
    }
    ChangeScrollValue(*control, std::clamp(value, info.nMin, info.nMax));
}

void Win32Backend::ChangeScrollValue(ControlId control, int value) {
    HWND bar = ScrollBar(control);
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(bar, SB_CTL, &info)) Fail("GetScrollInfo");
    if (info.nPos == value) return;
    info.fMask = SIF_POS;
    info.nPos = value;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    Raise(control, Event::Change);
}

void Win32Backend::Dispatch(MSG& message) {
    if (m_current && (message.hwnd == m_current->top || IsChild(m_current->top, message.hwnd))) {
        HWND top = m_current->top;
        if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
            GetKeyState(VK_MENU) >= 0) {
            Tab(GetKeyState(VK_SHIFT) < 0);
            return;
        }
        if (IsDialogMessageW(top, &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Tab order by tab index over the page box too: the dialog manager would step into a control parent
// and never stop on it.
void Win32Backend::Tab(bool backward) {
    LoadedWindow& load = Loaded();
    std::vector<ControlId> stops;
    for (ControlId id = 0; id < m_design.controls.size(); ++id) {
        HWND window = load.controls[id];
        if (window && Focusable(m_design.controls[id].kind) && IsWindowVisible(window) && IsWindowEnabled(window))
            stops.push_back(id);
    }
    if (stops.empty()) return;
    std::stable_sort(stops.begin(), stops.end(), [&](ControlId a, ControlId b) {
        return m_design.controls[a].tabIndex < m_design.controls[b].tabIndex;
    });
    HWND focus = GetFocus();
    std::size_t next = backward ? stops.size() - 1 : 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        HWND window = load.controls[stops[i]];
        if (window == focus || IsChild(window, focus)) {
            // A control inside a container that has the focus is nearer than the container itself.
            next = backward ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
            if (window == focus) break;
        }
    }
    SetFocus(load.controls[stops[next]]);
}

LRESULT CALLBACK Win32Backend::TopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_CLOSE:
        // A window cut off from the sink is already unloaded; its disposal is pending.
        if (backend && backend->m_current && backend->m_current->top == window) backend->ClosedByUser();
        return 0;
    case WM_VSCROLL:
        if (backend && lParam) backend->Scrolled(reinterpret_cast<HWND>(lParam), wParam);
        return 0;
    case WM_COMMAND:  // IDOK and IDCANCEL from the dialog manager: Enter and Esc press nothing
    case DM_GETDEFID:
        return 0;
    case WM_ACTIVATE:
        if (backend && backend->m_current && backend->m_current->top == window) {
            LoadedWindow& load = *backend->m_current;
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) load.lastFocus = focus;
            } else if (load.lastFocus && IsWindow(load.lastFocus)) {
                SetFocus(load.lastFocus);
            }
            return 0;
        }
        break;
    case WM_PAINT:
        if (backend && backend->m_current && backend->m_current->top == window) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintLines(dc, backend->m_current->topStyle);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const auto* style = reinterpret_cast<const PageStyle*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        if (style) {
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, style->background);
            return 1;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (style) PaintLines(dc, *style);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            if (Win32Backend* backend = OfRoot(window)) {
                if (const auto control = backend->ControlOf(reinterpret_cast<HWND>(lParam)))
                    backend->Raise(*control, Event::Click);
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* style = reinterpret_cast<LabelStyle*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole box
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        if (style) {
            FillRect(dc, &client, style->background);
            HGDIOBJ old = SelectObject(dc, style->font);
            SetTextColor(dc, style->colour);
            SetBkMode(dc, TRANSPARENT);
            const std::wstring text = WindowText(window);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, style->format);
            SelectObject(dc, old);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_SETFONT:
        if (style) style->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return style ? reinterpret_cast<LRESULT>(style->font) : 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window) {
            ReleaseCapture();
            RECT client;
            GetClientRect(window, &client);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The handler may unload this very label: nothing touches it after the event.
            if (PtInRect(&client, at)) {
                if (Win32Backend* backend = OfRoot(window)) {
                    if (const auto control = backend->ControlOf(window)) backend->Raise(*control, Event::Click);
                }
            }
        }
        return 0;
    case WM_MOUSEMOVE:
        if (Win32Backend* backend = OfRoot(window)) {
            if (const auto control = backend->ControlOf(window)) {
                MouseArgs mouse;
                mouse.button = static_cast<std::int16_t>(((wParam & MK_LBUTTON) ? 1 : 0) | ((wParam & MK_RBUTTON) ? 2 : 0) |
                                                         ((wParam & MK_MBUTTON) ? 4 : 0));
                mouse.shift = static_cast<std::int16_t>(((wParam & MK_SHIFT) ? 1 : 0) | ((wParam & MK_CONTROL) ? 2 : 0) |
                                                        (GetKeyState(VK_MENU) < 0 ? 4 : 0));
                mouse.x = static_cast<float>(GET_X_LPARAM(lParam) * 1440.0 / backend->m_dpiX);
                mouse.y = static_cast<float>(GET_Y_LPARAM(lParam) * 1440.0 / backend->m_dpiY);
                backend->Raise(*control, Event::MouseMove, mouse);
            }
        }
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::CourierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == kDisposeMessage) {
        // A modal loop inside a handler may bring this early; the end of that handler posts it again.
        if (auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            backend->DisposeGraveyard();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---- properties ----

HWND Win32Backend::WithText(ControlId control) const {
    HWND window = Native(control);
    const ControlKind kind = m_design.controls[control].kind;
    if (kind != ControlKind::TextBox && kind != ControlKind::Label && kind != ControlKind::CommandButton)
        Fail("控件没有文本");
    return window;
}

std::string Win32Backend::Text(ControlId control) const {
    return Utf8(WindowText(WithText(control)));
}

void Win32Backend::SetText(ControlId control, std::string_view text) {
    if (!SetWindowTextW(WithText(control), Wide(text).c_str())) Fail("SetWindowTextW");
}

float Win32Backend::Top(ControlId control) const {
    const LoadedWindow& load = Loaded();
    if (control >= load.tops.size()) Fail("无此控件");
    return load.tops[control];
}

void Win32Backend::SetTop(ControlId control, float twips) {
    HWND window = Native(control);
    const double pixels = static_cast<double>(twips) * m_dpiY / 1440.0;
    if (!std::isfinite(pixels) || std::fabs(pixels) > 1e6) Fail("Top 超出范围");
    const ControlDesign& design = m_design.controls[control];
    if (!SetWindowPos(window, nullptr, Pixels(design.left, m_dpiX), Pixels(twips, m_dpiY), 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        Fail("SetWindowPos");
    m_current->tops[control] = twips;
}

float Win32Backend::Height(ControlId control) const {
    Loaded();
    if (control >= m_design.controls.size()) Fail("无此控件");
    const ControlDesign& design = m_design.controls[control];
    return static_cast<float>(design.kind == ControlKind::Line ? std::abs(design.y2 - design.y1) : design.height);
}

std::int16_t Win32Backend::ScrollValue(ControlId control) const {
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(ScrollBar(control), SB_CTL, &info)) Fail("GetScrollInfo");
    return static_cast<std::int16_t>(info.nPos);
}

void Win32Backend::SetScrollValue(ControlId control, std::int16_t value) {
    if (value < 0 || value > ScrollMax(control)) Fail("滚动条值超出范围");
    ChangeScrollValue(control, value);
}

std::int16_t Win32Backend::ScrollMax(ControlId control) const {
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(ScrollBar(control), SB_CTL, &info)) Fail("GetScrollInfo");
    return static_cast<std::int16_t>(info.nMax);
}

void Win32Backend::SetScrollMax(ControlId control, std::int16_t value) {
    HWND bar = ScrollBar(control);
    if (value < 0) Fail("滚动条最大值超出范围");
    const std::int16_t before = ScrollValue(control);
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, value, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // A value beyond the new maximum follows it down, and that is a change.
    if (before > value) {
        info.fMask = SIF_POS;
        info.nPos = before;
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        ChangeScrollValue(control, value);
    }
}

void Win32Backend::ReportError(std::string_view caption, std::string_view message) {
    if (m_keepReports) {
        m_reports.emplace_back(message);
        return;
    }
    HWND owner = m_current && IsWindowVisible(m_current->top) ? m_current->top : nullptr;
    MessageBoxW(owner, Wide(message).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR);
}

void Win32Backend::RunEventLoop() {
    MSG message;
    while (!m_quitRequested) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        Dispatch(message);
        Rethrow();
    }
    m_quitRequested = false;
}

void Win32Backend::QuitEventLoop() {
    m_quitRequested = true;
    PostQuitMessage(0);
}

// ---- probe ----

void Win32Backend::ProcessEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            m_quitRequested = true;
            continue;
        }
        Dispatch(message);
        Rethrow();
    }
}

POINT Win32Backend::BoxOrigin(ControlId control) const {
    const PixelRect box = Geometry(control);
    const ControlDesign& design = m_design.controls.at(control);
    HWND parent = m_current->top;
    if (!design.container.empty()) {
        for (ControlId id = 0; id < m_design.controls.size(); ++id)
            if (m_design.controls[id].name == design.container) parent = m_current->controls[id];
    }
    POINT origin{box.left, box.top};
    ClientToScreen(parent, &origin);
    return origin;
}

HWND Win32Backend::WindowAt(POINT screen) const {
    HWND window = Loaded().top;
    // A user cannot point at what is scrolled out of view.
    POINT inTop = screen;
    ScreenToClient(window, &inTop);
    RECT client{};
    GetClientRect(window, &client);
    if (!PtInRect(&client, inTop)) throw std::out_of_range("the point lies outside the window");
    for (;;) {
        POINT client = screen;
        ScreenToClient(window, &client);
        HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == window) return window;
        window = child;
    }
}

void Win32Backend::PostMouse(HWND target, POINT screen, UINT message, WPARAM keys) {
    POINT client = screen;
    ScreenToClient(target, &client);
    PostMessageW(target, message, keys, MAKELPARAM(client.x, client.y));
}

void Win32Backend::Click(ControlId control) {
    const PixelRect box = Geometry(control);
    ClickAt(control, {box.width / 2, box.height / 2});
}

void Win32Backend::ClickAt(ControlId control, PixelPoint at) {
    const POINT origin = BoxOrigin(control);
    const POINT screen{origin.x + at.x, origin.y + at.y};
    HWND target = WindowAt(screen);
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    PostMouse(target, screen, WM_LBUTTONDOWN, MK_LBUTTON);
    PostMouse(target, screen, WM_LBUTTONUP, 0);
    ProcessEvents();
}

void Win32Backend::MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) {
    const POINT origin = BoxOrigin(control);
    const POINT screen{origin.x + at.x, origin.y + at.y};
    HWND target = WindowAt(screen);
    WPARAM keys = 0;
    if (buttons.button & 1) keys |= MK_LBUTTON;
    if (buttons.button & 2) keys |= MK_RBUTTON;
    if (buttons.button & 4) keys |= MK_MBUTTON;
    if (buttons.shift & 1) keys |= MK_SHIFT;
    if (buttons.shift & 2) keys |= MK_CONTROL;
    BYTE keyboard[256] = {};
    GetKeyboardState(keyboard);
    const BYTE alt = keyboard[VK_MENU];
    keyboard[VK_MENU] = (buttons.shift & 4) ? 0x80 : 0;
    SetKeyboardState(keyboard);
    // As the system does for a real pointer: the window under it sets its cursor first, then hears the move.
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    PostMouse(target, screen, WM_MOUSEMOVE, keys);
    ProcessEvents();
    GetKeyboardState(keyboard);
    keyboard[VK_MENU] = alt;
    SetKeyboardState(keyboard);
}

void Win32Backend::TypeText(ControlId control, const std::string& utf8) {
    HWND window = Native(control);
    SetFocus(window);
    const std::wstring text = Wide(utf8);
    // A long text arrives as a paste does, in one replacement at the caret: key by key the edit control
    // would measure its whole text again for every character.
    constexpr std::size_t kLongestTyped = 4096;
    if (text.size() > kLongestTyped) {
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    } else {
        for (wchar_t unit : text) PostMessageW(window, WM_CHAR, unit, 1);
    }
    ProcessEvents();
}

void Win32Backend::PressKey(Key key) {
    HWND target = GetFocus();
    if (!target) target = Loaded().top;
    UINT virtualKey = 0;
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab: virtualKey = VK_TAB; break;
    case Key::Enter: virtualKey = VK_RETURN; break;
    case Key::Escape: virtualKey = VK_ESCAPE; break;
    case Key::Down: virtualKey = VK_DOWN; break;
    case Key::Up: virtualKey = VK_UP; break;
    case Key::PageDown: virtualKey = VK_NEXT; break;
    case Key::PageUp: virtualKey = VK_PRIOR; break;
    }
    BYTE keyboard[256] = {};
    GetKeyboardState(keyboard);
    const BYTE shift = keyboard[VK_SHIFT];
    keyboard[VK_SHIFT] = key == Key::ShiftTab ? 0x80 : 0;
    SetKeyboardState(keyboard);
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | (1u << 30) | (1u << 31)));
    ProcessEvents();
    GetKeyboardState(keyboard);
    keyboard[VK_SHIFT] = shift;
    SetKeyboardState(keyboard);
}

// The notifications the scroll bar sends its parent when its arrows are pressed or its thumb is moved.
void Win32Backend::ScrollLine(ControlId scrollBar, int lines) {
    HWND bar = ScrollBar(scrollBar);
    HWND parent = GetParent(bar);
    const WORD request = lines > 0 ? SB_LINEDOWN : SB_LINEUP;
    for (int i = 0; i < std::abs(lines); ++i) PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(request, 0), reinterpret_cast<LPARAM>(bar));
    PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
    ProcessEvents();
}

void Win32Backend::DragThumb(ControlId scrollBar, int toValue, bool release) {
    HWND bar = ScrollBar(scrollBar);
    HWND parent = GetParent(bar);
    const WORD position = static_cast<WORD>(std::clamp(toValue, 0, 0xFFFF));
    PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(bar));
    if (release) {
        PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar));
        PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
    }
    ProcessEvents();
}

void Win32Backend::MoveWindow(PixelPoint topLeft) {
    if (!SetWindowPos(Loaded().top, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        Fail("SetWindowPos");
    ProcessEvents();
}

void Win32Backend::CloseByFrame() {
    PostMessageW(Loaded().top, WM_SYSCOMMAND, SC_CLOSE, 0);
    ProcessEvents();
}

void Win32Backend::KeepErrorReports(bool keep) {
    m_keepReports = keep;
}

std::vector<std::string> Win32Backend::TakeErrorReports() {
    return std::exchange(m_reports, {});
}

bool Win32Backend::WindowVisible() const {
    return m_current && IsWindowVisible(m_current->top);
}

int Win32Backend::TopLevelWindows() const {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

PixelRect Win32Backend::ClientRect() const {
    HWND top = Loaded().top;
    RECT client;
    if (!GetClientRect(top, &client)) Fail("GetClientRect");
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    return {origin.x, origin.y, client.right, client.bottom};
}

PixelPoint Win32Backend::ScreenSize() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

PixelRect Win32Backend::Geometry(ControlId control) const {
    const LoadedWindow& load = Loaded();
    if (control >= load.controls.size()) Fail("无此控件");
    const ControlDesign& design = m_design.controls[control];
    if (design.kind == ControlKind::Line) {
        const int x1 = Pixels(design.x1, m_dpiX), x2 = Pixels(design.x2, m_dpiX);
        const int y1 = Pixels(design.y1, m_dpiY), y2 = Pixels(design.y2, m_dpiY);
        return {std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)), std::max(1, std::abs(y2 - y1))};
    }
    HWND window = load.controls[control];
    RECT box;
    if (!GetWindowRect(window, &box)) Fail("GetWindowRect");
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

std::optional<ControlId> Win32Backend::Focus() const {
    return ControlOf(GetFocus());
}

// A label draws a line break, CR LF or a lone CR or LF, as one new line.
std::string Win32Backend::ShownText(ControlId control) const {
    std::string text = Text(control);
    if (m_design.controls[control].kind != ControlKind::Label) return text;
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

ShownFont Win32Backend::Font(ControlId control) const {
    HWND window = Native(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    if (!font || !GetObjectW(font, sizeof(logical), &logical)) Fail("WM_GETFONT");
    ShownFont shown;
    shown.face = Utf8(logical.lfFaceName);
    shown.points = -logical.lfHeight * 72.0 / m_dpiY;
    for (const auto& [asked, handle] : m_current->fonts)
        if (handle == font) shown.points = asked.points;  // the size asked for, not its rounding to pixels
    shown.weight = logical.lfWeight;
    shown.italic = logical.lfItalic != 0;
    shown.underline = logical.lfUnderline != 0;
    shown.strikeOut = logical.lfStrikeOut != 0;
    return shown;
}

Colour Win32Backend::TextColour(ControlId control) const {
    HWND window = Native(control);
    switch (m_design.controls[control].kind) {
    case ControlKind::Label: {
        const auto* style = reinterpret_cast<const LabelStyle*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return FromRgb(style->colour);
    }
    case ControlKind::TextBox: return FromRgb(GetSysColor(COLOR_WINDOWTEXT));
    default: return FromRgb(GetSysColor(COLOR_BTNTEXT));
    }
}

Alignment Win32Backend::TextAlignment(ControlId control) const {
    HWND window = Native(control);
    switch (m_design.controls[control].kind) {
    case ControlKind::Label: {
        const auto* style = reinterpret_cast<const LabelStyle*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return (style->format & DT_CENTER) ? Alignment::Centre : Alignment::Left;
    }
    case ControlKind::TextBox:
        return (GetWindowLongW(window, GWL_STYLE) & ES_CENTER) ? Alignment::Centre : Alignment::Left;
    case ControlKind::CommandButton: return Alignment::Centre;
    default: return Alignment::Left;
    }
}

bool Win32Backend::IsAbove(ControlId upper, ControlId lower) const {
    HWND high = Native(upper), low = Native(lower);
    if (GetParent(high) != GetParent(low)) Fail("不是同一容器中的控件");
    for (HWND window = GetWindow(high, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT))
        if (window == low) return true;
    return false;
}

bool Win32Backend::HandCursorShown() const {
    return GetCursor() == LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
}

OwnHandles Win32Backend::Handles() const {
    OwnHandles handles;
    auto add = [&](const LoadedWindow& load) {
        if (load.top) handles.windows.push_back(load.top);
        for (HWND window : load.controls)
            if (window) handles.windows.push_back(window);
        for (const auto& [design, font] : load.fonts) handles.fonts.push_back(font);
        if (load.background) handles.brushes.push_back(load.background);
    };
    if (m_current) add(*m_current);
    for (const auto& load : m_graveyard) add(*load);
    return handles;
}

HWND Win32Backend::WindowHandle() const {
    return m_current ? m_current->top : nullptr;
}

HWND Win32Backend::ControlHandle(ControlId control) const {
    if (!m_current || control >= m_current->controls.size()) return nullptr;
    return m_current->controls[control];
}

Win32Backend& Win32Of(Backend& backend) {
    return dynamic_cast<Win32Backend&>(backend);
}

}  // namespace ui::win32

namespace ui {

std::unique_ptr<Backend> MakeBackend() {
    return std::make_unique<win32::Win32Backend>();
}

TestProbe& ProbeOf(Backend& backend) {
    return win32::Win32Of(backend);
}

}  // namespace ui
