// The window classes of the Win32 backend and their procedures: the top-level window, the page box,
// the label and the message-only courier. One thunk, BaseWindow, keeps each window's object in
// GWLP_USERDATA from WM_NCCREATE on and parks what a procedure throws, so that no exception unwinds
// through the system's frames. The windows report input to WindowEvents; they know nothing of the design.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <exception>
#include <string>
#include <vector>

namespace ui::win32 {

// What the windows tell the backend, each call naming the window it came from.
class WindowEvents {
public:
    virtual void Clicked(HWND control) = 0;
    virtual void MouseMoved(HWND control, WPARAM keys, POINT at) = 0;  // at: pixels in the control
    virtual void Scrolled(HWND bar, WPARAM request) = 0;
    virtual void CloseAsked(HWND top) = 0;
    virtual void DisposalDue() = 0;
    // A tooltip is about to show over control: info's text is to be filled in.
    virtual void ToolTipAsked(HWND control, NMTTDISPINFOW& info) = 0;
    // WM_CONTEXTMENU on a text box: at is the message's lParam, -1 from the keyboard. False leaves the
    // menu to the system.
    virtual bool ContextMenuAsked(HWND control, LPARAM at) = 0;
    // WM_GETOBJECT: the reply, or 0 to let the system answer. Never raises.
    virtual LRESULT AccessibleAsked(HWND control, WPARAM wParam, LPARAM lParam) noexcept = 0;
    // WM_DPICHANGED: the top-level window is now on a screen of dotsPerInch, and the system suggests
    // this frame for it there.
    virtual void ResolutionChanged(HWND top, int dotsPerInch, const RECT& suggested) = 0;

protected:
    ~WindowEvents() = default;
};

// The first exception a window procedure threw since the last call, rethrown by the loop that
// dispatched the message, outside the system's frames.
void ParkException(std::exception_ptr error);
void RethrowParked();

// Registers the window classes once, with the program's icon on the top-level one.
void RegisterWindowClasses();

// The text of a window, as the system holds it.
std::wstring WindowText(HWND window);

// CreateWindowExW with object behind the new window (null for a system class); box in the parent's
// client pixels. Null on failure, as CreateWindowExW.
HWND CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, RECT box,
                     HWND parent, HMENU menu, void* object);

template <class Derived>
class BaseWindow {
public:
    BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    HWND Window() const { return m_window; }

    // The object of a window of this class; null for any other window.
    static Derived* Of(HWND window) {
        if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Procedure))
            return nullptr;
        return reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Derived* self = nullptr;
        if (message == WM_NCCREATE) {
            self = static_cast<Derived*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            if (self) self->m_window = window;
        } else {
            self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        }
        // Messages before WM_NCCREATE, or after WM_NCDESTROY has cut the object off.
        if (!self) return DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->m_window = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        try {
            // The object may be gone when Handle returns: nothing here touches it afterwards.
            return self->Handle(message, wParam, lParam);
        } catch (...) {
            ParkException(std::current_exception());
            return 0;
        }
    }

protected:
    ~BaseWindow() = default;

    HWND Create(DWORD exStyle, const wchar_t* text, DWORD style, RECT box, HWND parent, HMENU menu) {
        return CreateOwnWindow(exStyle, Derived::kClassName, text, style, box, parent, menu,
                               static_cast<Derived*>(this));
    }
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(m_window, message, wParam, lParam);
    }

private:
    HWND m_window = nullptr;
};

// The pixels of lines, filled in the text colour straight on a window's client area.
using Lines = std::vector<RECT>;

// The window's client area: it draws the lines that lie in it, gives the focus back when the window is
// activated again, and passes the close box and its scroll bars on.
class TopWindow final : public BaseWindow<TopWindow> {
public:
    static constexpr wchar_t kClassName[] = L"ShouLiFeiWindow";
    static constexpr DWORD kStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    static constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

    explicit TopWindow(WindowEvents& events) : m_events(events) {}
    // Hidden, its client area width by height pixels. Each Create returns null on failure.
    HWND Create(const std::wstring& caption, int width, int height);
    // Moves the window's frame to left, top and sizes it so that its client area is width by height
    // pixels there, with the frame that the system gives it on that screen.
    void Place(int left, int top, int width, int height);

    void AddLine(RECT line) { m_lines.push_back(line); }
    void SetFocusKept(HWND control) { m_focusKept = control; }
    HWND FocusKept() const { return m_focusKept; }
    WindowEvents& Events() const { return m_events; }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    WindowEvents& m_events;
    Lines m_lines;
    HWND m_focusKept = nullptr;
};

// A picture box holding other controls: it fills its background, draws its lines, takes the focus
// when clicked, and passes its buttons' clicks and its scroll bars on.
class PageWindow final : public BaseWindow<PageWindow> {
public:
    static constexpr wchar_t kClassName[] = L"ShouLiFeiPage";

    PageWindow(WindowEvents& events, HBRUSH background) : m_events(events), m_background(background) {}
    HWND Create(RECT box, HWND parent, HMENU id);

    void AddLine(RECT line) { m_lines.push_back(line); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    WindowEvents& m_events;
    HBRUSH m_background;
    Lines m_lines;
};

// A label: drawn text in its colour and font, on the window's background, clickable and reporting the
// pointer over it. It owns nothing it points to.
class LabelWindow final : public BaseWindow<LabelWindow> {
public:
    static constexpr wchar_t kClassName[] = L"ShouLiFeiLabel";

    LabelWindow(WindowEvents& events, COLORREF colour, bool centred, HBRUSH background)
        : m_events(events), m_colour(colour), m_centred(centred), m_background(background) {}
    HWND Create(const std::wstring& text, RECT box, HWND parent, HMENU id);

    COLORREF Colour() const { return m_colour; }
    bool Centred() const { return m_centred; }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint();

    WindowEvents& m_events;
    COLORREF m_colour;
    bool m_centred;
    HBRUSH m_background;
    HFONT m_font = nullptr;
};

// A message-only window that carries the disposal of unloaded windows out of the handler that unloaded them.
class CourierWindow final : public BaseWindow<CourierWindow> {
public:
    static constexpr wchar_t kClassName[] = L"ShouLiFeiCourier";

    explicit CourierWindow(WindowEvents& events) : m_events(events) {}
    HWND Create();
    ~CourierWindow();

    void PostDisposal();

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    WindowEvents& m_events;
};

}  // namespace ui::win32
