// The design resolved for one screen, once, for both backends: each control's parent, its box in
// pixels, the focus and tab order, the stacking. A backend builds from this and from nothing else of
// its own. PlanLayout validates the table; a design it refuses is never half built.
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

struct PlannedControl {
    std::optional<ControlId> parent;  // a picture box earlier in the design; none: the window
    // In the parent's client area. A line's box is the one its ends span, at least a pixel each way.
    PixelRect box;
    PixelPoint lineFrom, lineTo;  // a line's ends, the upper one first (the left one when level)
    bool takesFocus = false;
    int tabPosition = -1;  // its place in LayoutPlan::tabOrder; -1 when it takes no focus
    // Its place among its siblings from the bottom: a higher one is drawn above and gets the mouse.
    int stackPosition = 0;
    Alignment alignment = Alignment::Left;  // of its text; Left for a kind that has none
    std::optional<Colour> foreColour;       // only a label has one
    // The label whose text names it for a screen reader; that label is stacked just above it, where the
    // accessibility of the window system looks for the name of a box.
    std::optional<ControlId> labelledBy;
    // What a screen reader calls it: a box its label's text, a button or label its own text, a link its
    // address, a picture box the window's caption, a scroll bar what it does; a line is not told at all.
    std::string accessibleName;
    bool operator==(const PlannedControl&) const = default;
};

struct LayoutPlan {
    int dotsPerInch = 96;
    int clientWidth = 0, clientHeight = 0;  // pixels
    // By ControlId. Design order puts every parent before its children: build in this order.
    std::vector<PlannedControl> controls;
    std::vector<ControlId> tabOrder;  // the controls that take the focus; Tab walks it and wraps
    std::optional<ControlId> firstFocus;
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

// Pixels at a resolution back to twips, as mouse positions are reported.
inline float PixelsToTwips(int pixels, int dotsPerInch) {
    return static_cast<float>(pixels * 1440.0 / dotsPerInch);
}

}  // namespace ui
