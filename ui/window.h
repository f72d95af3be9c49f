// A window of the program: its lifecycle (not loaded, loaded and hidden while Load runs, shown,
// unloaded), the wiring of events to handlers, and the top-level error report. Backend-neutral.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/backend.h"
#include "ui/design.h"

namespace ui {

class Window : private EventSink {
public:
    using Handler = std::function<void()>;
    using MouseHandler = std::function<void(std::int16_t button, std::int16_t shift, float x, float y)>;

    Window(WindowDesign design, std::unique_ptr<Backend> backend);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Loads the window first when it is not loaded, then shows it centred on the screen.
    void Show();
    // Destroys the window and its controls; this object survives and can be shown again.
    void Unload();
    bool Loaded() const { return m_loaded; }

    // Shows the window and dispatches events until no window is loaded after a handler has returned.
    void Run();

    // Wiring; a control named here must be in the design.
    void OnLoad(Handler handler);
    void OnClick(std::string_view control, Handler handler);
    void OnChange(std::string_view control, Handler handler);
    void OnMouseMove(std::string_view control, MouseHandler handler);

    ControlId Id(std::string_view control) const;
    const WindowDesign& Design() const { return m_design; }
    Backend& Native() const;  // the backend, for the control handles; raises when not loaded
    Backend& BackendObject() const { return *m_backend; }

    // Number of times Load has run, for tests and benchmarks.
    int Loads() const { return m_loads; }

private:
    struct Wire {
        ControlId control;
        Event event;
        Handler handler;
        MouseHandler mouseHandler;
    };

    void Load();
    void OnControlEvent(ControlId control, Event event, const MouseArgs& mouse) override;
    void OnClosedByUser() override;
    template <class Action>
    void Guarded(Action&& action);

    WindowDesign m_design;
    std::unique_ptr<Backend> m_backend;
    std::vector<Wire> m_wires;
    Handler m_onLoad;
    bool m_loaded = false;
    int m_running = 0;  // handlers running now, nested ones included
    int m_loads = 0;
};

}  // namespace ui
