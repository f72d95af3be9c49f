// What a window system offers the window layer: build a window from its design, show it, destroy it,
// read and write control properties, report errors and run the event loop. Qt and Win32 implement it.
// Every failed call on the window or a control raises WindowSystemError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/design.h"

namespace ui {

// A control's index in WindowDesign::controls.
using ControlId = std::size_t;

enum class Event { Click, MouseMove, Change };

struct MouseArgs {
    std::int16_t button = 0;  // 1 left, 2 right, 4 middle, added up
    std::int16_t shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt, added up
    float x = 0, y = 0;       // twips within the control
};

// The window layer's side of the backend: user events, one at a time on the one thread.
class EventSink {
public:
    virtual void OnControlEvent(ControlId control, Event event, const MouseArgs& mouse) = 0;
    // The user closed the window by its frame; the backend has already destroyed it.
    virtual void OnClosedByUser() = 0;

protected:
    ~EventSink() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Builds the window and every control, in design order, hidden. Events go to sink until Destroy.
    virtual void Build(const WindowDesign& design, EventSink& sink) = 0;
    // Shows the window centred on the screen, modeless, the focus on the first focusable control in tab order.
    virtual void Show() = 0;
    // Destroys the window and every control with their property values. Safe from a control's own
    // click: disposal is deferred until that handler has returned, and no event of the old window arrives.
    virtual void Destroy() = 0;

    virtual std::string Text(ControlId control) const = 0;
    virtual void SetText(ControlId control, std::string_view text) = 0;
    // Twips, as the layer was given them; the pixels follow at the screen's resolution.
    virtual float Top(ControlId control) const = 0;
    virtual void SetTop(ControlId control, float twips) = 0;
    virtual float Height(ControlId control) const = 0;
    // Scroll bar: minimum 0. Change is raised once per change of the value, never during a thumb drag.
    virtual std::int16_t ScrollValue(ControlId control) const = 0;
    virtual void SetScrollValue(ControlId control, std::int16_t value) = 0;
    virtual std::int16_t ScrollMax(ControlId control) const = 0;
    virtual void SetScrollMax(ControlId control, std::int16_t value) = 0;

    // The top-level error report: a modal message box titled with the window's caption.
    virtual void ReportError(std::string_view caption, std::string_view message) = 0;

    virtual void RunEventLoop() = 0;
    virtual void QuitEventLoop() = 0;
};

// The backend this program is built with.
std::unique_ptr<Backend> MakeBackend();

}  // namespace ui
