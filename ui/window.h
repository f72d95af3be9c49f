// A window of the program, and the place where its behaviour is decided, the same in every program:
// its lifecycle (not loaded, loaded and hidden while Load runs, shown, unloaded), the property contract
// of its controls (ui/property_contract.h), the wiring of events to handlers, dispatch one at a time,
// and the report of whatever fails, from a handler or from the backend's loop. Each load plans the
// window (ui/layout_plan.h: boxes, lines, focus, raise order, centring, scroll steps) and hands the plan
// to the backend (ui/backend.h), which builds and applies it and decides nothing; the keyboard rules it
// answers keys by are in ui/keyboard.h. Handlers reach controls through the handles of ui/controls.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/backend.h"
#include "ui/design.h"
#include "ui/layout_plan.h"

namespace ui {

class Window : private EventSink {
public:
    using Handler = std::function<void()>;
    using MouseHandler = std::function<void(std::int16_t button, std::int16_t shift, float x, float y)>;
    // Whether a command would do anything now.
    using EnabledHandler = std::function<bool()>;
    // A tooltip's text, worked out when it is shown; none shows no tooltip.
    using ToolTipHandler = std::function<std::optional<std::string>()>;
    // Where what leaves a handler is reported: by default the backend's message box.
    using ErrorSink = std::function<void(std::string_view caption, std::string_view message)>;

    Window(WindowDesign design, std::unique_ptr<Backend> backend);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Loads the window first when it is not loaded, then shows it centred on the screen.
    void Show();
    // Destroys the window and its controls; this object survives and can be shown again. From a
    // handler the destruction waits until the handler has returned.
    void Unload();
    bool Loaded() const { return m_loaded; }

    // Shows the window and dispatches events until no window is loaded after a handler has returned.
    // Whatever the loop raises is reported, and the loop goes on.
    void Run();

    // Wiring, as the handles offer it; by name for a window without handles, such as a test's.
    void OnLoad(Handler handler);
    void OnClick(ControlId control, Handler handler);
    void OnChange(ControlId control, Handler handler);
    void OnMouseMove(ControlId control, MouseHandler handler);
    // A text box's tooltip, which screen readers also get as its description.
    void OnToolTip(ControlId control, ToolTipHandler handler);
    void OnClick(std::string_view control, Handler handler) { OnClick(Id(control), std::move(handler)); }
    void OnChange(std::string_view control, Handler handler) { OnChange(Id(control), std::move(handler)); }
    void OnMouseMove(std::string_view control, MouseHandler handler) {
        OnMouseMove(Id(control), std::move(handler));
    }
    void OnToolTip(std::string_view control, ToolTipHandler handler) {
        OnToolTip(Id(control), std::move(handler));
    }
    // A command of a text box's context menu, by its text in the design's contextCommands. While enabled
    // says no, the menu shows it disabled and it does not run; without enabled it always may. A command
    // with no handler wired is disabled.
    void OnContextCommand(ControlId control, std::string_view command, Handler handler,
                          EnabledHandler enabled = {});
    void OnContextCommand(std::string_view control, std::string_view command, Handler handler,
                          EnabledHandler enabled = {}) {
        OnContextCommand(Id(control), command, std::move(handler), std::move(enabled));
    }
    void SetErrorSink(ErrorSink sink);

    // The controls' properties, as the typed handles offer them. Each raises WindowSystemError
    // when the window is not loaded, the kind has no such property or the value is out of range.
    std::string Text(ControlId control) const;
    void SetText(ControlId control, std::string_view text);
    float Top(ControlId control) const;  // twips, exactly as last set
    void SetTop(ControlId control, float twips);
    float Height(ControlId control) const;  // twips, as designed
    std::int16_t ScrollValue(ControlId control) const;
    void SetScrollValue(ControlId control, std::int16_t value);  // 0 to the maximum
    std::int16_t ScrollMax(ControlId control) const;
    void SetScrollMax(ControlId control, std::int16_t value);  // 0 or more

    // Puts the text on the clipboard; raises WindowSystemError when the system refuses.
    void CopyToClipboard(std::string_view text);

    ControlId Id(std::string_view control) const;
    const WindowDesign& Design() const { return m_design; }
    // The plan of the loaded window, or of the last one loaded.
    const LayoutPlan& Plan() const { return m_plan; }

private:
    struct Wire {
        ControlId control;
        Event event;
        Handler handler;
        MouseHandler mouseHandler;
    };
    class Running;

    void Load();
    ControlId Wired(ControlId control) const;
    ControlKind KindFor(ControlId control, bool (*has)(ControlKind), const char* operation) const;
    template <class Call>
    auto Native(const char* operation, Call&& call) const;
    void OnControlEvent(ControlId control, Event event, const MouseArgs& mouse) override;
    KeyAnswer OnKey(std::optional<ControlId> control, const KeyStroke& stroke) override;
    void OnColumnTabOrder(std::optional<std::vector<ControlId>> tabOrder) override;
    void OnCloseRequested() override;
    std::optional<std::string> OnToolTipRequested(ControlId control) override;
    void OnContextCommand(ControlId control, std::size_t command) override;
    bool ContextCommandEnabled(ControlId control, std::size_t command) override;
    void OnResolutionChanged(int dotsPerInch) override;
    template <class Action>
    void Guarded(Action&& action);
    void Report(std::string_view message) noexcept;
    void ReportCurrentException() noexcept;

    WindowDesign m_design;
    std::unique_ptr<Backend> m_backend;
    LayoutPlan m_plan;
    std::optional<std::vector<ControlId>> m_columnTabOrder;  // while laid out as one column
    std::vector<float> m_tops;                               // twips, as last set
    std::vector<Wire> m_wires;
    std::vector<std::pair<ControlId, ToolTipHandler>> m_toolTips;
    struct CommandWire {
        ControlId control;
        std::size_t command;
        Handler handler;
        EnabledHandler enabled;
    };
    const CommandWire* CommandWired(ControlId control, std::size_t command) const;
    std::vector<CommandWire> m_commands;
    Handler m_onLoad;
    ErrorSink m_errorSink;
    bool m_loaded = false;
    int m_running = 0;  // handlers running now, nested ones included
};

}  // namespace ui
