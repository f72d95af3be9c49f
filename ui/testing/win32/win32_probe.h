// The test probe of the Win32 backend: user input posted as the system would post it, so that the
// system's own hit-testing, capture, dialog keys and focus decide where it goes, and what the screen
// shows read back from the native windows. Only tests and benchmarks link it; the program never does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/testing/test_probe.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {

// What a backend holds now, by its own handles: the loaded window and every one still waiting for
// disposal. GetGuiResources cannot be trusted under Wine, so this is how tests see leaks.
struct OwnHandles {
    std::vector<HWND> windows;  // top-level windows and all their children
    std::vector<HFONT> fonts;
    std::vector<HBRUSH> brushes;
};

class Win32Probe final : public TestProbe {
public:
    explicit Win32Probe(Win32Backend& backend);

    void ProcessEvents() override;
    void Click(ControlId control) override;
    void ClickAt(ControlId control, PixelPoint at) override;
    void MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) override;
    void TypeText(ControlId control, const std::string& utf8) override;
    void PressKey(Key key) override;
    void HoldKey(Key key, int repeats) override;
    void Wheel(ControlId control, int notches) override;
    void ScrollLine(ControlId scrollBar, int lines) override;
    void DragThumb(ControlId scrollBar, int toValue, bool release) override;
    void MoveWindow(PixelPoint topLeft) override;
    void CloseByFrame() override;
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
    Picture GrabClient() const override;
    AccessibleInfo Accessible(ControlId control) const override;
    std::optional<std::string> HoverToolTip(ControlId control) override;
    ShownFont ToolTipFont() const override;
    PixelPoint ToolTipSize() const override;
    std::vector<ShownMenuItem> OpenContextMenu(ControlId textBox,
                                               const std::optional<std::string>& choose) override;
    std::string ClipboardText() const override;

    Win32Backend& Target() const { return m_backend; }

    // What a backend built: the window (null when nothing is built), a control's window by its control
    // id (null for a line, or when nothing is built), the text boxes' tooltip control (null before the
    // pointer first met a box) and every handle it holds; what the system cannot be asked is read from
    // the backend's own state.
    static HWND WindowHandle(const Win32Backend& backend);
    static HWND ControlHandle(const Win32Backend& backend, ControlId control);
    static HWND ToolTipHandle(const Win32Backend& backend);
    static OwnHandles Handles(const Win32Backend& backend);
    // The size one of the window's fonts was made for, before its rounding to pixels.
    static std::optional<double> AskedPoints(const Win32Backend& backend, HFONT font);
    static const WindowDesign& Design(const Win32Backend& backend) { return backend.m_design; }
    static const LayoutPlan& Plan(const Win32Backend& backend) { return backend.m_plan; }
    // The control a window of the backend's is, by its identifier.
    static std::optional<ControlId> ControlOf(const Win32Backend& backend, HWND window);
    // Dispatches what is waiting in the queue, as the backend's loop does, without waiting for more.
    static void DispatchWaiting(Win32Backend& backend);

private:
    HWND Top() const;
    HWND Native(ControlId control) const;
    HWND ScrollBar(ControlId control) const;
    HWND WindowAt(POINT screen) const;
    POINT BoxOrigin(ControlId control) const;

    Win32Backend& m_backend;
};

}  // namespace ui::win32
