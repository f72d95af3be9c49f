// What a window system offers the window layer, and all that a backend (Qt, Win32, a browser's)
// implements: make the plan's native controls, get and set native values, hand the user's input to
// the layer, run the event loop, show the error box. What does not depend on the toolkit is decided in
// ui/ and only applied here: boxes, each line's pixels, tab and raise order, first focus (the plan);
// where the window goes (CentredOrigin); what each key does on the focused control (the sink's OnKey,
// asked for every key press and release of the window's controls, by ui/keyboard.h); the wheel over a
// scroll bar and its steps (WheeledValue, ScrolledValue); which kind has which property, its ranges and
// error texts (the layer calls a backend only with a control of the right kind while its window is
// built, and the backend checks none of it). A native call that fails raises WindowSystemError; the
// layer reports it under its own operation text. No exception crosses a toolkit or system frame: one
// caught there is rethrown from RunEventLoop, and the layer reports it. A backend's test probe lives in
// ui/testing/, never in the backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/design.h"
#include "ui/keyboard.h"
#include "ui/layout_plan.h"

namespace ui {

enum class Event { Click, MouseMove, Change };

struct MouseArgs {
    std::int16_t button = 0;  // 1 left, 2 right, 4 middle, added up
    std::int16_t shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt, added up
    float x = 0, y = 0;       // twips within the control, at the plan's resolution
};

// The window layer's side of the backend: user events, one at a time on the one thread.
class EventSink {
public:
    virtual void OnControlEvent(ControlId control, Event event, const MouseArgs& mouse) = 0;
    // A key pressed or let go on a control of the window (control), or on the window itself (none):
    // what to do with it, which the backend carries out (CarryOut).
    virtual KeyAnswer OnKey(std::optional<ControlId> control, const KeyStroke& stroke) = 0;
    // The window is now laid out as one column (a page narrower than the window), whose tab order Tab
    // walks from here on; none: laid out as planned again. A new build starts as planned.
    virtual void OnColumnTabOrder(std::optional<std::vector<ControlId>> tabOrder) = 0;
    // The user asked to close the window by its frame. The backend has destroyed nothing: the layer
    // unloads, through Destroy, as for any other unload.
    virtual void OnCloseRequested() = 0;
    // The window system is about to show a control's tooltip, or a screen reader asks for its
    // description: the text, worked out now, or none for no tooltip.
    virtual std::optional<std::string> OnToolTipRequested(ControlId control) = 0;
    // The user chose the design's command number command from a text box's context menu.
    virtual void OnContextCommand(ControlId control, std::size_t command) = 0;
    // Whether that command would do anything now: asked for each command as its menu opens, and a
    // command that would not is shown disabled.
    virtual bool ContextCommandEnabled(ControlId control, std::size_t command) = 0;
    // The window now stands on a screen of another resolution, and the window system does not scale
    // it itself (Win32, aware of each monitor's dpi): the layer plans it again and has it rebuilt.
    virtual void OnResolutionChanged(int dotsPerInch) = 0;

protected:
    ~EventSink() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The screen's resolution, that the layer plans the window for.
    virtual int DotsPerInch() const = 0;
    // Makes the window and every control of the plan, in design order, hidden: texts, fonts, colours
    // and alignment from the design and the plan, boxes in pixels, each line's planned pixels in the
    // text colour, tab order, each control raised in turn in the plan's raise order, what screen
    // readers are told, a tooltip on each text box that the sink is asked for, and the context menu of
    // a text box with commands (ContextMenuEntries), the edit commands done natively and enabled as the
    // system enables its own, the design's commands as the sink says. Called only when
    // nothing is built. On failure it leaves nothing behind. Events go to sink until Destroy; keys and
    // the wheel are answered by the layer's rules as they come.
    virtual void Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) = 0;
    // Shows the window, modeless; the first time after Build it goes to CentredOrigin of its outer size
    // on the work area, and the focus to the plan's first focus.
    virtual void Show() = 0;
    // Destroys the window and its controls. Safe from a control's own handler: disposal is deferred
    // until that handler has returned, and no event of the old window arrives.
    virtual void Destroy() = 0;
    // Builds the loaded window again by a plan at another resolution, where it stands, shown or hidden as
    // it was, keeping every text, scroll value and maximum, and the focus; events go on to the same
    // sink. Asked only by a backend that raises OnResolutionChanged: one whose window system scales the
    // window itself does nothing.
    virtual void Rebuild(const LayoutPlan& plan) { (void)plan; }

    // A text box's, a label's ("\r\n" between lines) or a button's text, in UTF-8.
    virtual std::string Text(ControlId control) const = 0;
    virtual void SetText(ControlId control, std::string_view text) = 0;
    // Moves the control's top edge to this pixel row of its parent; the left edge stays where it is.
    virtual void MoveTop(ControlId control, int pixels) = 0;
    // A scroll bar's value and maximum; its minimum is 0. Change is raised once per change of the value,
    // never during a thumb drag. The layer sets a maximum only at or above the value, which it lowers first.
    virtual std::int16_t ScrollValue(ControlId control) const = 0;
    virtual void SetScrollValue(ControlId control, std::int16_t value) = 0;
    virtual std::int16_t ScrollMax(ControlId control) const = 0;
    virtual void SetScrollMax(ControlId control, std::int16_t value) = 0;

    // Puts the text on the system's clipboard, as 复制 does with a box's selection.
    virtual void CopyToClipboard(std::string_view text) = 0;

    // A modal message box titled caption, over the window when it is shown.
    virtual void ShowErrorBox(std::string_view caption, std::string_view message) = 0;

    // Dispatches events until QuitEventLoop; raises what a window procedure or callback caught, after
    // which the layer reports it and calls again.
    virtual void RunEventLoop() = 0;
    // Asked before the loop runs, the loop does not start at all.
    virtual void QuitEventLoop() = 0;
};

// The backend this program is built with.
std::unique_ptr<Backend> MakeBackend();

}  // namespace ui
