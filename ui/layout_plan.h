// The design resolved for one screen, once, for both backends: each control's parent, its box in
// pixels, each line's pixels, the focus and tab order, the raise order, what screen readers are told,
// where the window goes on a work area and the scroll steps. A backend builds from this and from nothing else
// of its own. PlanLayout validates the table; a design it refuses is never half built.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "ui/design.h"

namespace ui {

// A control's index in WindowDesign::controls.
using ControlId = std::size_t;

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;  // outer box, relative to the container's client area
    bool operator==(const PixelRect&) const = default;
};

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// What a screen reader is told a control is.
enum class AccessibleRole { Other, Text, Button, Link, Label, Grouping, ScrollBar };

struct PlannedControl {
    std::optional<ControlId> parent;  // a picture box earlier in the design; none: the window
    // In the parent's client area. A line's box is the one its pixels cover.
    PixelRect box;
    PixelPoint lineFrom, lineTo;  // a line's ends, the upper one first (the left one when level)
    // What a line paints, in the parent's client area, in the line's colour: from its first end up to
    // its second, which is left out, so that the line is exactly as long as designed (2040 twips, 136
    // pixels at 96 dpi), and at least one pixel. A level or upright line is one rectangle.
    std::vector<PixelRect> linePixels;
    bool takesFocus = false;
    int tabPosition = -1;                   // its place in LayoutPlan::tabOrder; -1 when it takes no focus
    Alignment alignment = Alignment::Left;  // of its text; Left for a kind that has none
    std::optional<Colour> foreColour;       // only a label has one
    // The label whose text names it for a screen reader; that label is stacked just above it, where the
    // accessibility of the window system looks for the name of a box.
    std::optional<ControlId> labelledBy;
    // What a screen reader calls it: a box its label's text, a button or label its own text, a link its
    // address, a picture box the window's caption, a scroll bar what it does; a line is not told at all.
    std::string accessibleName;
    // Its text as the toolkit shows it (ShownText of the design's).
    std::string text;
    // A box is text, a button a button, a label a label or a link, a picture box a grouping, a scroll bar
    // a scroll bar; a line is none.
    AccessibleRole role = AccessibleRole::Other;
    bool operator==(const PlannedControl&) const = default;
};

// How far a scroll bar's value moves: by an arrow key or arrow button, by a page key or a click in the
// track, and by one notch of the mouse wheel over it.
struct ScrollSteps {
    int line = 1, page = 1, wheelNotch = 1;
    bool operator==(const ScrollSteps&) const = default;
};

struct LayoutPlan {
    int dotsPerInch = 96;
    int clientWidth = 0, clientHeight = 0;  // pixels
    // By ControlId. Design order puts every parent before its children: build in this order.
    std::vector<PlannedControl> controls;
    std::vector<ControlId> tabOrder;  // the controls that take the focus; Tab walks it and wraps
    std::optional<ControlId> firstFocus;
    // Every control, from the bottom up: raised in turn to the top of its siblings, each ends above
    // those before it, drawn over them and getting the mouse where they overlap. A backend that paints
    // lines on their container, under its children, leaves them out.
    std::vector<ControlId> raiseOrder;
    ScrollSteps scrollSteps;
};

// A design table with a mistake; the message names the control.
class DesignError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// Raises DesignError for an unknown or later container, a container that is no picture box, a
// duplicate or empty name, a line of zero length, a colour or alignment on a kind that has none, a
// naming label that is unknown, no label, in another container or named twice, a link that is no label.
LayoutPlan PlanLayout(const WindowDesign& design, int dotsPerInch);

// A label's text as a toolkit shows it and back: the design's "\r\n" is one break, "\n"; every other kind's
// text is the same both ways. Backends whose labels take "\n" convert by these, when built and when set.
std::string ShownText(ControlKind kind, std::string_view text);
std::string DesignText(ControlKind kind, std::string_view shown);

// Pixels at a resolution back to twips, as mouse positions are reported; a toolkit that places the
// pointer between pixels gives the fraction too.
inline float PixelsToTwips(double pixels, int dotsPerInch) {
    return static_cast<float>(pixels * 1440.0 / dotsPerInch);
}

// Where a window of this outer size (frame included) goes on a work area: centred, and never with its
// caption off the work area's top or left edge, however large the window.
PixelPoint CentredOrigin(PixelRect window, PixelRect workArea);

// A scroll bar's value after a step, kept within 0 and its maximum.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom };
int ScrolledValue(const ScrollSteps& steps, ScrollRequest request, int value, int maximum);
// After notches of the mouse wheel over it, + towards the user (down the page), - away.
int WheeledValue(const ScrollSteps& steps, int notches, int value, int maximum);

}  // namespace ui
