// The Win32 backend of the window layer: real windows made with the W functions, UTF-8 on the layer's
// side, and the test probe that drives them with the messages the system would send. It knows nothing
// of the program's own window beyond the design it is given.
#pragma once

#include <windows.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/test_probe.h"

namespace ui::win32 {

// Child windows are numbered from here, so that IDOK and IDCANCEL from the dialog manager never name one.
constexpr int kFirstControlWindowId = 100;

// The window identifier of a control, as GetDlgCtrlID gives it.
inline int ControlWindowId(ControlId control) {
    return kFirstControlWindowId + static_cast<int>(control);
}

// What the backend holds now, by its own handles: the loaded window and every one still waiting for
// disposal. GetGuiResources cannot be trusted under Wine, so this is how tests see leaks.
struct OwnHandles {
    std::vector<HWND> windows;  // top-level windows and all their children
    std::vector<HFONT> fonts;
    std::vector<HBRUSH> brushes;
};

struct LoadedWindow;

class Win32Backend final : public Backend, public TestProbe {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    void Build(const WindowDesign& design, EventSink& sink) override;
    void Show() override;
    void Destroy() override;
    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    float Top(ControlId control) const override;
    void SetTop(ControlId control, float twips) override;
    float Height(ControlId control) const override;
    std::int16_t ScrollValue(ControlId control) const override;
    void SetScrollValue(ControlId control, std::int16_t value) override;
    std::int16_t ScrollMax(ControlId control) const override;
    void SetScrollMax(ControlId control, std::int16_t value) override;
    void ReportError(std::string_view caption, std::string_view message) override;
    void RunEventLoop() override;
    void QuitEventLoop() override;

    void ProcessEvents() override;
    void Click(ControlId control) override;
    void ClickAt(ControlId control, PixelPoint at) override;
    void MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) override;
    void TypeText(ControlId control, const std::string& utf8) override;
    void PressKey(Key key) override;
    void ScrollLine(ControlId scrollBar, int lines) override;
    void DragThumb(ControlId scrollBar, int toValue, bool release) override;
    void MoveWindow(PixelPoint topLeft) override;
    void CloseByFrame() override;
    void KeepErrorReports(bool keep) override;
    std::vector<std::string> TakeErrorReports() override;
    bool WindowVisible() const override;
    int TopLevelWindows() const override;
    PixelRect ClientRect() const override;
    PixelPoint ScreenSize() const override;
    PixelRect Geometry(ControlId control) const override;
    std::optional<ControlId> Focus() const override;
    std::string ShownText(ControlId control) const override;
    ShownFont Font(ControlId control) const override;
    Colour TextColour(ControlId control) const override;
    Alignment TextAlignment(ControlId control) const override;
    bool IsAbove(ControlId upper, ControlId lower) const override;
    bool HandCursorShown() const override;

    // Win32 only, for tests.
    OwnHandles Handles() const;
    HWND WindowHandle() const;                     // null when not loaded
    HWND ControlHandle(ControlId control) const;  // null for a line, or when not loaded

private:
    static LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CourierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static Win32Backend* OfRoot(HWND window);

    LoadedWindow& Loaded() const;
    HWND Native(ControlId control) const;
    HWND ScrollBar(ControlId control) const;
    HWND WithText(ControlId control) const;
    std::optional<ControlId> ControlOf(HWND window) const;
    void BuildInto(LoadedWindow& load, const WindowDesign& design);
    void Dispose(LoadedWindow& load);
    void DisposeGraveyard();
    void Dispatch(MSG& message);
    void Tab(bool backward);
    void Scrolled(HWND bar, WPARAM request);
    void ChangeScrollValue(ControlId control, int value);
    void Raise(ControlId control, Event event, const MouseArgs& mouse = {});
    void ClosedByUser();
    void Rethrow();
    HWND WindowAt(POINT screen) const;
    POINT BoxOrigin(ControlId control) const;
    void PostMouse(HWND target, POINT screen, UINT message, WPARAM keys);

    WindowDesign m_design;
    EventSink* m_sink = nullptr;
    std::unique_ptr<LoadedWindow> m_current;
    std::vector<std::unique_ptr<LoadedWindow>> m_graveyard;  // unloaded, hidden, waiting for their handler to end
    HWND m_courier = nullptr;                                // carries the deferred disposal
    int m_dispatchDepth = 0;
    bool m_quitRequested = false;
    bool m_keepReports = false;
    std::vector<std::string> m_reports;
    std::exception_ptr m_pending;  // what left an event: it must not unwind through the system's frames
    int m_dpiX = 96, m_dpiY = 96;
};

Win32Backend& Win32Of(Backend& backend);

}  // namespace ui::win32
