// The same design planned as one column, for a screen narrower than the designed window (the page on a
// phone): the controls in reading order, each label beside or above what it names, text and touch targets
// large enough for a finger, nothing wider than the screen. Pure, in CSS pixels, from the design and the
// width alone. At the designed width and above the window is the designed one (PlanLayout); this does
// not change it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/design.h"
#include "ui/layout_plan.h"

namespace ui {

inline constexpr int kNarrowMinFontPixels = 16;
inline constexpr int kNarrowMinTouchPixels = 44;
// The narrowest screen the column is made for; a narrower one gets the same column.
inline constexpr int kNarrowMinWidth = 320;

struct NarrowControl {
    bool shown = false;  // lines and scroll bars are not: the column is separated by rows, the page scrolls
    PixelRect box;       // in its parent's client area; a picture box is the whole column
    double fontPixels = 0;
    int lineHeight = 0;  // of its text; a label beside a box is one line as high as the box
    // A link lying over a label's text is shown inside that text where its own text stands, at this byte.
    std::optional<ControlId> flowsIn;
    std::size_t flowsAt = 0;
    bool belowWorking = false;  // moved down by the height of the working's text
    bool operator==(const NarrowControl&) const = default;
};

// A command of a text box's menu, as a button under the results.
struct NarrowCommand {
    ControlId box = 0;
    std::size_t command = 0;  // in the box's contextCommands
    std::string text;         // the box's label, then the command
    PixelRect rect;
    bool operator==(const NarrowCommand&) const = default;
};

struct NarrowPlan {
    int width = 0, height = 0;            // the column; the height without the working's text
    double fontScale = 1;                 // every font of the design, times this
    std::vector<NarrowControl> controls;  // by ControlId
    std::vector<ControlId> order;         // the shown controls, as they are read from the top
    std::vector<ControlId> tabOrder;      // the designed tab order without the controls not shown
    std::vector<NarrowCommand> commands;
    // The box whose tooltip is shown as text (WindowDesign::workingInView), and where: its height is the
    // text's.
    std::optional<ControlId> workingOf;
    PixelRect working;
};

// Whether a screen of this width, in CSS pixels, is narrower than the window of this plan at 96 dpi with
// a frame of frameWidth on each side.
bool NeedsNarrowPlan(const WindowDesign& design, int width, int frameWidth = 1);

// Validates the design as PlanLayout does.
NarrowPlan PlanNarrowLayout(const WindowDesign& design, int width);

}  // namespace ui
