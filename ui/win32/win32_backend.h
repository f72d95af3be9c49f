// The Win32 backend of the window layer: makes the plan's windows with the W functions, gets and sets
// their native values with UTF-8 on the layer's side, runs the message loop and shows the error box.
// Its test probe lives in ui/testing/win32/. By concern: this file and win32_backend.cpp (building,
// properties, the loop), win32_keys.cpp, win32_context_menu.cpp, win32_clipboard.cpp, win32_accessible.cpp,
// win32_windows.cpp (the window procedures).
//
// Native: typing and the caret in a box, its edit commands and their enabled state, the scroll bar's
//   arrows, track and thumb, drawing, tooltips shown, the message box, the clipboard, dpi changes.
// The layer decides: every box, line and the raise order (the plan), where the window goes, what a key
//   does (OnKey, carried out by a table), each scroll step and the wheel's, the context menu's entries,
//   what screen readers are told, every property's contract and its error texts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/context_menu.h"
#include "ui/layout_plan.h"
#include "ui/win32/win32_windows.h"

namespace ui::win32 {

// Child windows are numbered from here, so that IDOK and IDCANCEL from the dialog manager never name one.
constexpr int kFirstControlWindowId = 100;

// The window identifier of a control, as GetDlgCtrlID gives it.
inline int ControlWindowId(ControlId control) {
    return kFirstControlWindowId + static_cast<int>(control);
}

// One loaded window: its native windows, the objects behind our own classes, and the GDI objects
// they draw with. Destroying it gives all of them back.
struct LoadedWindow {
    explicit LoadedWindow(WindowEvents& events) : top(events) {}
    ~LoadedWindow() {
        if (top.Window()) DestroyWindow(top.Window());
        for (auto& [design, font] : fonts) DeleteObject(font);
        if (background) DeleteObject(background);
    }
    LoadedWindow(const LoadedWindow&) = delete;
    LoadedWindow& operator=(const LoadedWindow&) = delete;

    TopWindow top;
    std::vector<HWND> controls;  // by ControlId; null for a line
    std::vector<std::pair<FontDesign, HFONT>> fonts;
    HBRUSH background = nullptr;
    HWND toolTip = nullptr;  // owned by the top-level window, destroyed with it
    std::vector<std::unique_ptr<PageWindow>> pages;
    std::vector<std::unique_ptr<LabelWindow>> labels;
    bool shown = false;  // since it was built
};

class Win32Backend final : public Backend, private WindowEvents {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    int DotsPerInch() const override;
    void Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) override;
    void Show() override;
    void Destroy() override;
    void Rebuild(const LayoutPlan& plan) override;
    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    void MoveTop(ControlId control, int pixels) override;
    std::int16_t ScrollValue(ControlId control) const override;
    void SetScrollValue(ControlId control, std::int16_t value) override;
    std::int16_t ScrollMax(ControlId control) const override;
    void SetScrollMax(ControlId control, std::int16_t value) override;
    void CopyToClipboard(std::string_view text) override;
    void ShowErrorBox(std::string_view caption, std::string_view message) override;
    void RunEventLoop() override;
    void QuitEventLoop() override;

private:
    // The test probe (ui/testing/win32/) reads what is built from here, so that no member exists for it.
    friend class Win32Probe;

    std::optional<ControlId> ControlOf(HWND window) const;
    // WindowEvents
    void Clicked(HWND control) override;
    void MouseMoved(HWND control, WPARAM keys, POINT at) override;
    void Scrolled(HWND bar, WPARAM request) override;
    void CloseAsked(HWND top) override;
    void DisposalDue() override;
    void ToolTipAsked(HWND control, NMTTDISPINFOW& info) override;
    LRESULT AccessibleAsked(HWND control, WPARAM wParam, LPARAM lParam) noexcept override;
    bool ContextMenuAsked(HWND control, LPARAM at) override;
    void RunMenuEntry(ControlId control, const MenuEntry& entry);
    void ResolutionChanged(HWND top, int dotsPerInch, const RECT& suggested) override;
    std::optional<std::string> ToolTipOf(ControlId control);

    WindowEvents& Events() { return *this; }
    HWND Control(ControlId control) const;
    void BuildInto(LoadedWindow& load);
    void Dispatch(MSG& message);
    bool DispatchedToOwn(MSG& message);
    void ToolTipDue(const MSG& message);
    bool KeyPressed(const MSG& message);
    void KeyClick(ControlId control);
    void KeyFocus(ControlId to, bool selectText, bool backward);
    void KeyScroll(ControlId bar, ScrollRequest request);
    bool Wheeled(const MSG& message);
    void ChangeScrollValue(ControlId control, int value);
    void Raise(ControlId control, Event event, const MouseArgs& mouse = {});
    template <class Action>
    void Dispatching(Action&& action);

    WindowDesign m_design;
    LayoutPlan m_plan;
    EventSink* m_sink = nullptr;
    std::unique_ptr<LoadedWindow> m_current;
    std::vector<std::unique_ptr<LoadedWindow>>
        m_graveyard;                       // unloaded, hidden, waiting for their handler to end
    CourierWindow m_courier{*this};        // carries the deferred disposal
    std::wstring m_toolTipText;            // what the tooltip shows now; it reads it after the notification
    std::optional<RECT> m_suggestedFrame;  // where the system wants the window at its new resolution
    int m_dispatchDepth = 0;
    int m_partialNotch = 0;  // of the wheel, in its own units, not yet a whole notch
    bool m_quitRequested = false;
    bool m_inLoop = false;
    bool m_quitPosted = false;  // a WM_QUIT of its own waits in the queue
};

// Unloads deferred while the sink runs are disposed of once the outermost event is over.
template <class Action>
void Win32Backend::Dispatching(Action&& action) {
    struct Depth {
        Win32Backend& backend;
        explicit Depth(Win32Backend& of) : backend(of) { ++backend.m_dispatchDepth; }
        ~Depth() {
            if (--backend.m_dispatchDepth == 0 && !backend.m_graveyard.empty())
                backend.m_courier.PostDisposal();
        }
    } depth(*this);
    action();
}

}  // namespace ui::win32
