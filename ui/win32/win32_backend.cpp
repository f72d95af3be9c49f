#include "ui/win32/win32_backend.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/errors.h"
#include "common/wide_text.h"
#include "ui/keyboard.h"
#include "ui/property_contract.h"
#include "ui/win32/system_library.h"
#include "ui/win32/win32_accessible.h"
#include "ui/win32/win32_calls.h"

namespace ui::win32 {

namespace {

COLORREF Rgb(const Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// The system's controls do not know their labels, tooltips or, under Wine, their roles: screen readers
// are answered here. A text box's context menu is the layer's when the design gives it commands.
// Subclassed by their window procedure, not by comctl32's SetWindowSubclass: Wine reads that one's
// window property from the wine server at every message to the control, a quarter of a Clear's time.
enum SystemClass { kButton, kEdit, kScrollBar, kSystemClasses };

// The system's procedure of each class, the one every window of it starts with.
WNDPROC systemProcedure[kSystemClasses] = {};

template <SystemClass of>
LRESULT CALLBACK AnsweringControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU || message == WM_GETOBJECT) {
        // Every window of the top-level one reports to the same events; a window already cut off from
        // its top-level one is left to the system.
        if (const TopWindow* top = TopWindow::Of(GetAncestor(window, GA_ROOT))) {
            WindowEvents& events = top->Events();
            if (message == WM_GETOBJECT) {
                if (const LRESULT reply = events.AccessibleAsked(window, wParam, lParam)) return reply;
            } else {
                try {
                    if (events.ContextMenuAsked(window, lParam)) return 0;
                } catch (...) {
                    ParkException(std::current_exception());
                    return 0;
                }
            }
        }
    }
    return CallWindowProcW(systemProcedure[of], window, message, wParam, lParam);
}

template <SystemClass of>
bool AnswerFor(HWND window) {
    const auto answering = reinterpret_cast<LONG_PTR>(&AnsweringControl<of>);
    const auto before = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, answering));
    if (!before) return false;
    if (!systemProcedure[of]) systemProcedure[of] = before;
    if (before == systemProcedure[of]) return true;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
    return false;
}

// A new child window goes below its siblings made before it, so the plan's raise order from the top
// down, each container before what it holds, stacks the windows without raising one: under Wine each
// raise is a round trip to the wine server. Lines are painted by their container, under its children.
std::vector<ControlId> CreationOrder(const LayoutPlan& plan) {
    std::vector<std::vector<ControlId>> inside(plan.controls.size());  // from the top down
    std::vector<ControlId> outermost;
    for (auto id = plan.raiseOrder.rbegin(); id != plan.raiseOrder.rend(); ++id) {
        const auto& parent = plan.controls[*id].parent;
        (parent ? inside[*parent] : outermost).push_back(*id);
    }
    std::vector<ControlId> order;
    order.reserve(plan.controls.size());
    const auto make = [&](const auto& self, const std::vector<ControlId>& siblings) -> void {
        for (ControlId id : siblings) {
            order.push_back(id);
            self(self, inside[id]);
        }
    };
    make(make, outermost);
    return order;
}

// The plan's roles as the system names them; a line, which is not told, is the client area's.
constexpr long kSystemRoles[] = {
    ROLE_SYSTEM_CLIENT,     ROLE_SYSTEM_TEXT,     ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_LINK,
    ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_GROUPING, ROLE_SYSTEM_SCROLLBAR,
};

}  // namespace

namespace {
// Every backend alive on the thread: the one loop dispatches keys to whichever window has them.
std::vector<Win32Backend*>& LiveBackends() {
    static std::vector<Win32Backend*> backends;
    return backends;
}
}  // namespace

Win32Backend::Win32Backend() {
    RegisterWindowClasses();
    if (!m_courier.Create()) Fail("CreateWindowExW");
    LiveBackends().push_back(this);
}

Win32Backend::~Win32Backend() {
    std::erase(LiveBackends(), this);
    m_current.reset();
    m_dispatchDepth = 0;
    m_graveyard.clear();
}

// The layer calls only with a control of the right kind while the window is built.
HWND Win32Backend::Control(ControlId control) const {
    return m_current->controls.at(control);
}

std::optional<ControlId> Win32Backend::ControlOf(HWND window) const {
    if (!m_current || !window) return std::nullopt;
    const int id = GetDlgCtrlID(window) - kFirstControlWindowId;
    if (id < 0 || static_cast<std::size_t>(id) >= m_current->controls.size()) return std::nullopt;
    if (m_current->controls[static_cast<std::size_t>(id)] != window) return std::nullopt;
    return static_cast<ControlId>(id);
}

// ---- lifecycle ----

int Win32Backend::DotsPerInch() const {
    HDC screen = GetDC(nullptr);
    if (!screen) Fail("GetDC");
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void Win32Backend::Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) {
    m_design = design;
    m_plan = plan;
    auto load = std::make_unique<LoadedWindow>(Events());
    BuildInto(*load);  // a failure leaves nothing behind: load gives back what it holds
    m_current = std::move(load);
    m_sink = &sink;
    m_quitRequested = false;
}

void Win32Backend::BuildInto(LoadedWindow& load) {
    const WindowDesign& design = m_design;
    const LayoutPlan& plan = m_plan;
    auto fontFor = [&](const FontDesign& font) {
        for (const auto& [asked, handle] : load.fonts)
            if (asked == font) return handle;
        const int height = -static_cast<int>(std::lround(font.points * plan.dotsPerInch / 72.0));
        HFONT handle = CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE,
                                   static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(font.face).c_str());
        if (!handle) Fail("CreateFontW");
        load.fonts.emplace_back(font, handle);
        return handle;
    };
    HFONT windowFont = fontFor(design.font);
    load.background = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (!load.background) Fail("CreateSolidBrush");

    HWND top = load.top.Create(Wide(design.caption), plan.clientWidth, plan.clientHeight);
    if (!top) Fail("CreateWindowExW " + design.caption);
    SendMessageW(top, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);

    const std::size_t count = design.controls.size();
    load.controls.assign(count, nullptr);
    std::vector<PageWindow*> pageOf(count, nullptr);
    for (ControlId id : CreationOrder(plan)) {
        const ControlDesign& control = design.controls[id];
        const PlannedControl& planned = plan.controls[id];
        HWND parent = planned.parent ? load.controls[*planned.parent] : top;
        if (control.kind == ControlKind::Line) {
            for (const PixelRect& at : planned.linePixels) {
                const RECT pixels{at.left, at.top, at.left + at.width, at.top + at.height};
                if (planned.parent) {
                    pageOf[*planned.parent]->AddLine(pixels);
                } else {
                    load.top.AddLine(pixels);
                }
            }
            continue;
        }

        HFONT font = control.font ? fontFor(*control.font) : windowFont;
        const std::wstring text = Wide(planned.text);
        const PixelRect& at = planned.box;
        const RECT box{at.left, at.top, at.left + at.width, at.top + at.height};
        auto* menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ControlWindowId(id)));
        constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        const bool centred = planned.alignment == Alignment::Centre;
        HWND window = nullptr;
        switch (control.kind) {
            case ControlKind::CommandButton:
                window = CreateOwnWindow(0, L"BUTTON", text.c_str(), child | WS_TABSTOP | BS_PUSHBUTTON, box,
                                         parent, menu, nullptr);
                break;
            case ControlKind::TextBox:
                window =
                    CreateOwnWindow(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                                    child | WS_TABSTOP | ES_AUTOHSCROLL | (centred ? ES_CENTER : ES_LEFT) |
                                        (control.readOnly ? ES_READONLY : 0),
                                    box, parent, menu, nullptr);
                if (window) SendMessageW(window, EM_SETLIMITTEXT, contract::kTextBoxLimit, 0);
                break;
            case ControlKind::Label: {
                const COLORREF colour =
                    planned.foreColour ? Rgb(*planned.foreColour) : GetSysColor(COLOR_BTNTEXT);
                auto& label = load.labels.emplace_back(
                    std::make_unique<LabelWindow>(Events(), colour, centred, load.background));
                window = label->Create(text, box, parent, menu);
                break;
            }
            case ControlKind::PictureBox: {
                auto& page = load.pages.emplace_back(std::make_unique<PageWindow>(Events(), load.background));
                pageOf[id] = page.get();
                window = page->Create(box, parent, menu);
                break;
            }
            case ControlKind::VScrollBar:
                window = CreateOwnWindow(0, L"SCROLLBAR", L"", child | WS_TABSTOP | SBS_VERT, box, parent,
                                         menu, nullptr);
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
        bool answered = true;
        if (control.kind == ControlKind::TextBox) answered = AnswerFor<kEdit>(window);
        if (control.kind == ControlKind::CommandButton) answered = AnswerFor<kButton>(window);
        if (control.kind == ControlKind::VScrollBar) answered = AnswerFor<kScrollBar>(window);
        if (!answered) Fail("SetWindowLongPtrW " + control.name);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void Win32Backend::Show() {
    LoadedWindow& load = *m_current;
    HWND top = load.top.Window();
    const bool first = !load.shown;
    if (first) {
        RECT frame, work;
        if (!GetWindowRect(top, &frame)) Fail("GetWindowRect");
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) Fail("SystemParametersInfoW");
        const PixelPoint origin =
            CentredOrigin({0, 0, frame.right - frame.left, frame.bottom - frame.top},
                          {work.left, work.top, work.right - work.left, work.bottom - work.top});
        if (!SetWindowPos(top, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
            Fail("SetWindowPos");
        load.shown = true;
    }
    ShowWindow(top, SW_SHOW);
    SetForegroundWindow(top);
    UpdateWindow(top);
    if (first && m_plan.firstFocus) {
        HWND focus = load.controls[*m_plan.firstFocus];
        load.top.SetFocusKept(focus);
        SetFocus(focus);
    }
}

// The old window may be the one whose click is running: it is hidden and cut off from the sink at once,
// and destroyed only when that handler has returned.
void Win32Backend::Destroy() {
    if (!m_current) return;
    std::unique_ptr<LoadedWindow> load = std::move(m_current);
    m_sink = nullptr;
    ShowWindow(load->top.Window(), SW_HIDE);
    if (m_dispatchDepth > 0) m_graveyard.push_back(std::move(load));
}

// The old windows go as an unload's do: the message that asked for this is still being handled by one.
void Win32Backend::Rebuild(const LayoutPlan& plan) {
    if (!m_current) Fail("窗口未建立");
    LoadedWindow& old = *m_current;
    HWND oldTop = old.top.Window();
    const std::size_t count = m_design.controls.size();
    struct Kept {
        std::optional<std::wstring> text;
        std::optional<SCROLLINFO> bar;
    };
    std::vector<Kept> kept(count);
    for (ControlId id = 0; id < count; ++id) {
        HWND window = old.controls[id];
        if (!window) continue;
        switch (m_design.controls[id].kind) {
            case ControlKind::TextBox:
            case ControlKind::Label:
            case ControlKind::CommandButton:
                kept[id].text = WindowText(window);
                break;
            case ControlKind::VScrollBar: {
                SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS | SIF_PAGE, 0, 0, 0, 0, 0};
                if (!ReadScrollInfo(window, info)) Fail("GetScrollInfo");
                kept[id].bar = info;
                break;
            }
            default:
                break;
        }
    }
    // The focus, or where it goes back to when the window is active again.
    HWND focus = GetFocus();
    if (!focus || !IsChild(oldTop, focus)) focus = old.top.FocusKept();
    std::optional<ControlId> focused;
    for (ControlId id = 0; id < count && focus; ++id)
        if (old.controls[id] && (old.controls[id] == focus || IsChild(old.controls[id], focus))) focused = id;
    const bool visible = IsWindowVisible(oldTop);
    const bool active = GetForegroundWindow() == oldTop;
    RECT frame{};
    if (!GetWindowRect(oldTop, &frame)) Fail("GetWindowRect");
    const RECT at = m_suggestedFrame.value_or(frame);
    m_suggestedFrame.reset();

    LayoutPlan before = std::exchange(m_plan, plan);
    auto load = std::make_unique<LoadedWindow>(Events());
    try {
        BuildInto(*load);
        for (ControlId id = 0; id < count; ++id) {
            HWND window = load->controls[id];
            if (kept[id].text && !SetWindowTextW(window, kept[id].text->c_str())) Fail("SetWindowTextW");
            if (kept[id].bar) {
                SCROLLINFO info = *kept[id].bar;
                info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
                SetScrollInfo(window, SB_CTL, &info, FALSE);
            }
        }
        load->top.Place(at.left, at.top, plan.clientWidth, plan.clientHeight);
    } catch (...) {
        m_plan = std::move(before);
        throw;
    }
    load->shown = old.shown;
    HWND top = load->top.Window();
    HWND newFocus = focused ? load->controls[*focused] : nullptr;
    if (newFocus) load->top.SetFocusKept(newFocus);

    std::unique_ptr<LoadedWindow> gone = std::exchange(m_current, std::move(load));
    if (visible) {
        ShowWindow(top, active ? SW_SHOW : SW_SHOWNOACTIVATE);
        if (active) SetForegroundWindow(top);
        UpdateWindow(top);
    }
    if (newFocus && (active || !visible)) SetFocus(newFocus);
    ShowWindow(oldTop, SW_HIDE);
    // Outside any message of its own the old window goes at once, with gone.
    if (m_dispatchDepth > 0) m_graveyard.push_back(std::move(gone));
}

// The window layer plans the window again at the new resolution and has it rebuilt.
void Win32Backend::ResolutionChanged(HWND top, int dotsPerInch, const RECT& suggested) {
    if (!m_current || m_current->top.Window() != top) return;
    m_suggestedFrame = suggested;
    if (EventSink* sink = m_sink) Dispatching([&] { sink->OnResolutionChanged(dotsPerInch); });
    m_suggestedFrame.reset();
}

void Win32Backend::DisposalDue() {
    if (m_dispatchDepth > 0) return;
    const auto graves = std::exchange(m_graveyard, {});  // disposed of here, when they go out of scope
}

// ---- events ----

void Win32Backend::Raise(ControlId control, Event event, const MouseArgs& mouse) {
    if (EventSink* sink = m_sink) Dispatching([&] { sink->OnControlEvent(control, event, mouse); });
}

// The layer unloads through Destroy, which waits for the end of this message to dispose of the window.
// A window cut off from the sink is already unloaded.
void Win32Backend::CloseAsked(HWND top) {
    if (!m_current || m_current->top.Window() != top) return;
    if (EventSink* sink = m_sink) Dispatching([&] { sink->OnCloseRequested(); });
}

// Worked out by the window layer as the tooltip shows; an empty text shows none.
void Win32Backend::ToolTipAsked(HWND control, NMTTDISPINFOW& info) {
    m_toolTipText.clear();
    info.hinst = nullptr;
    info.szText[0] = L'\0';
    if (const auto id = ControlOf(control)) {
        const std::optional<std::string> text = ToolTipOf(*id);
        // The tooltip control breaks its lines at CR LF.
        if (text) {
            for (const wchar_t c : Wide(*text)) {
                if (c == L'\n') m_toolTipText += L'\r';
                m_toolTipText += c;
            }
        }
    }
    info.lpszText = m_toolTipText.data();
}

std::optional<std::string> Win32Backend::ToolTipOf(ControlId control) {
    std::optional<std::string> text;
    if (EventSink* sink = m_sink) Dispatching([&] { text = sink->OnToolTipRequested(control); });
    return text;
}

// Each control as the plan names it, in the role of its kind; a box is described by its tooltip as it
// would show now, and a link's default action clicks it. The window's client area is named by its caption.
LRESULT Win32Backend::AccessibleAsked(HWND control, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        const LONG object = static_cast<LONG>(lParam);
        if (!m_current || (object != OBJID_CLIENT && object != OBJID_WINDOW)) return 0;
        AccessibleAnswers answers;
        if (control == m_current->top.Window()) {
            // The frame is a window named by its caption (Wine's own window object says neither), and
            // so is its client area.
            answers.name = Wide(m_design.caption);
            if (object == OBJID_WINDOW) answers.role = ROLE_SYSTEM_WINDOW;
            return AccessibleReply(control, wParam, object, answers);
        }
        if (object != OBJID_CLIENT) return 0;
        const auto id = ControlOf(control);
        if (!id) return 0;
        const PlannedControl& planned = m_plan.controls[*id];
        answers.role = kSystemRoles[static_cast<std::size_t>(planned.role)];
        if (!planned.accessibleName.empty()) answers.name = Wide(planned.accessibleName);
        if (planned.role == AccessibleRole::Link) {
            answers.linked = true;
            answers.defaultAction = L"打开";
        }
        if (planned.role == AccessibleRole::Text) answers.description = Wide(ToolTipOf(*id).value_or(""));
        // The window may be gone once the layer has answered.
        if (!IsWindow(control)) return 0;
        return AccessibleReply(control, wParam, OBJID_CLIENT, answers);
    } catch (...) {
        ParkException(std::current_exception());
        return 0;
    }
}

void Win32Backend::Clicked(HWND control) {
    if (const auto id = ControlOf(control)) Raise(*id, Event::Click);
}

void Win32Backend::MouseMoved(HWND control, WPARAM keys, POINT at) {
    const auto id = ControlOf(control);
    if (!id) return;
    MouseArgs mouse;
    mouse.button = static_cast<std::int16_t>(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
                                             ((keys & MK_MBUTTON) ? 4 : 0));
    mouse.shift = static_cast<std::int16_t>(((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) |
                                            (GetKeyState(VK_MENU) < 0 ? 4 : 0));
    mouse.x = PixelsToTwips(at.x, m_plan.dotsPerInch);
    mouse.y = PixelsToTwips(at.y, m_plan.dotsPerInch);
    Raise(*id, Event::MouseMove, mouse);
}

void Win32Backend::Scrolled(HWND bar, WPARAM request) {
    const auto control = ControlOf(bar);
    if (!control) return;
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!ReadScrollInfo(bar, info)) Fail(contract::kReadScrollValue);
    int value = info.nPos;
    switch (LOWORD(request)) {
        case SB_THUMBPOSITION:
            value = std::clamp(static_cast<int>(HIWORD(request)), info.nMin, info.nMax);
            break;
        case SB_THUMBTRACK:
        case SB_ENDSCROLL:
            return;  // the thumb being dragged, the end of a scroll: the value does not change
        default: {
            static constexpr std::pair<WORD, ScrollRequest> kRequests[] = {
                {SB_LINEUP, ScrollRequest::LineUp}, {SB_LINEDOWN, ScrollRequest::LineDown},
                {SB_PAGEUP, ScrollRequest::PageUp}, {SB_PAGEDOWN, ScrollRequest::PageDown},
                {SB_TOP, ScrollRequest::Top},       {SB_BOTTOM, ScrollRequest::Bottom}};
            const auto found =
                std::find_if(std::begin(kRequests), std::end(kRequests),
                             [&](const auto& entry) { return entry.first == LOWORD(request); });
            if (found == std::end(kRequests)) return;
            value = ScrolledValue(m_plan.scrollSteps, found->second, value, info.nMax);
        }
    }
    ChangeScrollValue(*control, value);
}

void Win32Backend::ChangeScrollValue(ControlId control, int value) {
    HWND bar = Control(control);
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    if (!ReadScrollInfo(bar, info)) Fail(contract::kReadScrollValue);
    if (info.nPos == value) return;
    info.fMask = SIF_POS;
    info.nPos = value;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    Raise(control, Event::Change);
}

// One tooltip control for the text boxes, each asking for its text when it is about to show. Made at the
// pointer's first move over a box rather than at every load, which Clear would pay for each time. It
// watches the boxes from then on; the move that made it reaches it on its way to the box. One that cannot
// be made is left out, with nothing of it kept, and tried again at the next move: the boxes work without
// it, and an error here would end the message loop.
void Win32Backend::ToolTipDue(const MSG& message) {
    LoadedWindow& load = *m_current;
    const auto box = ControlOf(message.hwnd);
    if (load.toolTip || !box || m_design.controls[*box].kind != ControlKind::TextBox) return;
    HWND top = load.top.Window();
    HWND tip = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip) return;
    HFONT windowFont = nullptr;
    for (const auto& [asked, handle] : load.fonts)
        if (asked == m_design.font) windowFont = handle;
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
    // A width turns on its line breaks; the lines of a working are far narrower than the screen.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    for (ControlId id = 0; id < m_design.controls.size(); ++id) {
        if (m_design.controls[id].kind != ControlKind::TextBox) continue;
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;  // what comctl32 5 takes, without the version 6 manifest too
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = top;
        tool.uId = reinterpret_cast<UINT_PTR>(load.controls[id]);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        if (!SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
            DestroyWindow(tip);
            return;
        }
    }
    load.toolTip = tip;
}

void Win32Backend::Dispatch(MSG& message) {
    for (Win32Backend* backend : LiveBackends())
        if (backend->DispatchedToOwn(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// The layer's keys and wheel, then the dialog manager, for a message to this backend's window.
bool Win32Backend::DispatchedToOwn(MSG& message) {
    if (!m_current) return false;
    HWND top = m_current->top.Window();
    if (message.hwnd != top && !IsChild(top, message.hwnd)) return false;
    if (message.message == WM_MOUSEMOVE) ToolTipDue(message);
    if ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) && KeyPressed(message)) return true;
    if (message.message == WM_MOUSEWHEEL && Wheeled(message)) return true;
    if (IsDialogMessageW(top, &message)) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

// ---- properties ----

std::string Win32Backend::Text(ControlId control) const {
    return DesignText(m_design.controls.at(control).kind, Utf8(WindowText(Control(control))));
}

void Win32Backend::SetText(ControlId control, std::string_view text) {
    const std::wstring shown = Wide(ShownText(m_design.controls.at(control).kind, text));
    if (!SetWindowTextW(Control(control), shown.c_str())) Fail("SetWindowTextW");
}

void Win32Backend::MoveTop(ControlId control, int pixels) {
    if (!SetWindowPos(Control(control), nullptr, m_plan.controls.at(control).box.left, pixels, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        Fail("SetWindowPos");
}

std::int16_t Win32Backend::ScrollValue(ControlId control) const {
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    if (!ReadScrollInfo(Control(control), info)) Fail("GetScrollInfo");
    return static_cast<std::int16_t>(info.nPos);
}

void Win32Backend::SetScrollValue(ControlId control, std::int16_t value) {
    ChangeScrollValue(control, value);
}

std::int16_t Win32Backend::ScrollMax(ControlId control) const {
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!ReadScrollInfo(Control(control), info)) Fail("GetScrollInfo");
    return static_cast<std::int16_t>(info.nMax);
}

void Win32Backend::SetScrollMax(ControlId control, std::int16_t value) {
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, value, 0, 0, 0};
    SetScrollInfo(Control(control), SB_CTL, &info, TRUE);
}

// ---- report and loop ----

void Win32Backend::ShowErrorBox(std::string_view caption, std::string_view message) {
    HWND owner = m_current && IsWindowVisible(m_current->top.Window()) ? m_current->top.Window() : nullptr;
    MessageBoxW(owner, Wide(message).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR);
}

void Win32Backend::RunEventLoop() {
    MSG message;
    m_inLoop = true;
    struct Leave {
        bool& inLoop;
        ~Leave() { inLoop = false; }
    } leave{m_inLoop};
    while (!m_quitRequested) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            m_quitPosted = false;
            break;
        }
        Dispatch(message);
        RethrowParked();
    }
    // The loop ended on the request itself: the WM_QUIT it posted would end the next loop of the thread
    // at once, a message box's or another window's.
    if (m_quitPosted) {
        PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        m_quitPosted = false;
    }
    m_quitRequested = false;
}

// Only the loop of this backend's own window ends: another window's backend, never in a loop of its own,
// keeps the request for a loop it might run later, as Qt's does.
void Win32Backend::QuitEventLoop() {
    m_quitRequested = true;
    if (m_inLoop && !m_quitPosted) {
        PostQuitMessage(0);
        m_quitPosted = true;
    }
}

// ---- the backend's own handles ----

}  // namespace ui::win32

namespace ui {

std::unique_ptr<Backend> MakeBackend() {
    // Before the window system loads anything on the program's behalf.
    win32::LoadLibrariesFromSystemOnly();
    return std::make_unique<win32::Win32Backend>();
}

}  // namespace ui
