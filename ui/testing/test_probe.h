// What the behaviour tests and benchmarks need of a backend beyond the window layer: real user input
// as the window system delivers it, and what the screen shows. Each backend has one (QtProbe,
// Win32Probe) in the library ui_probe, made over the backend it watches; the programs never link it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"

namespace ui {

enum class Key { Tab, ShiftTab, Enter, Escape, Space, Down, Up, Left, Right, PageDown, PageUp, Home, End };

struct ShownFont {
    std::string face;  // as asked for
    double points = 0;
    int weight = 0;
    bool italic = false, underline = false, strikeOut = false;
};

// What a window shows, in the screen's own pixels.
struct Picture {
    int width = 0, height = 0;
    double scale = 1;                // screen pixels per pixel of the plan
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row from the top
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// An entry of a context menu as the window system shows it: its text as a user reads it, without the
// access key's "(&C)" or a shortcut ("" for a separator), and whether it can be chosen.
struct ShownMenuItem {
    std::string text;
    bool enabled = false;
    bool operator==(const ShownMenuItem&) const = default;
};

// What a screen reader is told of a control; the roles are the plan's (ui/layout_plan.h).
struct AccessibleInfo {
    std::string name, description;
    AccessibleRole role = AccessibleRole::Other;
};

class TestProbe {
public:
    virtual ~TestProbe() = default;

    // Runs the event loop until nothing is pending.
    virtual void ProcessEvents() = 0;

    // Input, delivered through the window system as a user's would be.
    virtual void Click(ControlId control) = 0;  // press and release the left button at its centre
    virtual void ClickAt(ControlId control, PixelPoint at) = 0;  // within the control's box
    virtual void MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) = 0;
    virtual void TypeText(ControlId control, const std::string& utf8) = 0;  // focus it, then type
    virtual void PressKey(Key key) = 0;                                     // to the focused control
    // Holds the key down while it repeats this many times, then lets it go.
    virtual void HoldKey(Key key, int repeats) = 0;
    // Turns the mouse wheel over the control's centre by whole notches: + towards the user, - away.
    virtual void Wheel(ControlId control, int notches) = 0;
    virtual void ScrollLine(ControlId scrollBar, int lines) = 0;  // the arrow buttons: + down, - up
    virtual void DragThumb(ControlId scrollBar, int toValue, bool release) = 0;
    virtual void MoveWindow(PixelPoint topLeft) = 0;
    virtual void CloseByFrame() = 0;  // as the frame's close box does

    // What the screen shows.
    virtual bool WindowVisible() const = 0;
    virtual int TopLevelWindows() const = 0;   // of this program, visible or not
    virtual PixelRect ClientRect() const = 0;  // the window's client area, in screen pixels
    virtual PixelPoint ScreenSize() const = 0;
    virtual PixelRect Geometry(ControlId control) const = 0;     // in pixels
    virtual std::optional<ControlId> Focus() const = 0;          // none when outside the window's controls
    virtual std::string ShownText(ControlId control) const = 0;  // caption or text as drawn
    virtual ShownFont Font(ControlId control) const = 0;
    virtual Colour TextColour(ControlId control) const = 0;
    virtual Alignment TextAlignment(ControlId control) const = 0;
    virtual bool IsAbove(ControlId upper, ControlId lower) const = 0;  // stacking of siblings
    virtual bool HandCursorShown() const = 0;
    // The window's client area as drawn.
    virtual Picture GrabClient() const = 0;
    virtual AccessibleInfo Accessible(ControlId control) const = 0;
    // Rests the pointer on the control's centre until its tooltip would show: the text shown, or none.
    virtual std::optional<std::string> HoverToolTip(ControlId control) = 0;
    virtual ShownFont ToolTipFont() const = 0;   // of the tooltip shown now
    virtual PixelPoint ToolTipSize() const = 0;  // its window's width and height, in pixels
    // Opens a text box's context menu from the keyboard (the menu key) and reads it as shown; then chooses
    // the entry that reads so with the keyboard, or with none closes the menu.
    virtual std::vector<ShownMenuItem> OpenContextMenu(ControlId textBox,
                                                       const std::optional<std::string>& choose) = 0;
    // The text on the system's clipboard, lines ending in "\n"; "" when it holds none.
    virtual std::string ClipboardText() const = 0;
};

// The probe of a backend made by MakeBackend; it must not outlive the backend.
std::unique_ptr<TestProbe> MakeProbe(Backend& backend);

}  // namespace ui
