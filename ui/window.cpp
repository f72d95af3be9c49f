#include "ui/window.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/errors.h"
#include "ui/property_contract.h"

namespace ui {

// Counts a running handler for as long as it runs, however it ends; the last one to return ends the
// event loop when no window is loaded any more.
class Window::Running {
public:
    explicit Running(Window& window) : m_window(window) { ++m_window.m_running; }
    ~Running() {
        if (--m_window.m_running == 0 && !m_window.m_loaded) m_window.m_backend->QuitEventLoop();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    Window& m_window;
};

// What a backend raises is reported under the layer's own name for the operation, the same in both programs.
template <class Call>
auto Window::Native(const char* operation, Call&& call) const {
    try {
        return call(*m_backend);
    } catch (const WindowSystemError&) {
        throw WindowSystemError(operation);
    }
}

Window::Window(WindowDesign design, std::unique_ptr<Backend> backend)
    : m_design(std::move(design)), m_backend(std::move(backend)) {}

Window::~Window() {
    if (m_loaded) m_backend->Destroy();
}

ControlId Window::Id(std::string_view control) const {
    for (ControlId id = 0; id < m_design.controls.size(); ++id)
        if (m_design.controls[id].name == control) return id;
    throw std::logic_error("no control named " + std::string(control));
}

void Window::OnLoad(Handler handler) {
    m_onLoad = std::move(handler);
}

ControlId Window::Wired(ControlId control) const {
    if (control >= m_design.controls.size()) throw std::logic_error("no such control to wire");
    return control;
}

void Window::OnClick(ControlId control, Handler handler) {
    m_wires.push_back({Wired(control), Event::Click, std::move(handler), {}});
}

void Window::OnChange(ControlId control, Handler handler) {
    m_wires.push_back({Wired(control), Event::Change, std::move(handler), {}});
}

void Window::OnMouseMove(ControlId control, MouseHandler handler) {
    m_wires.push_back({Wired(control), Event::MouseMove, {}, std::move(handler)});
}

void Window::OnToolTip(ControlId control, ToolTipHandler handler) {
    if (m_design.controls[Wired(control)].kind != ControlKind::TextBox)
        throw std::logic_error("only a text box has a tooltip");
    m_toolTips.emplace_back(control, std::move(handler));
}

void Window::OnContextCommand(ControlId control, std::string_view command, Handler handler,
                              EnabledHandler enabled) {
    const ControlId id = Wired(control);
    const auto& commands = m_design.controls[id].contextCommands;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i] != command) continue;
        m_commands.push_back({id, i, std::move(handler), std::move(enabled)});
        return;
    }
    throw std::logic_error("no context command " + std::string(command) + " on " +
                           m_design.controls[id].name);
}

void Window::SetErrorSink(ErrorSink sink) {
    m_errorSink = std::move(sink);
}

void Window::Load() {
    // A design with a mistake is refused here, before the backend makes anything.
    LayoutPlan plan = PlanLayout(m_design, m_backend->DotsPerInch());
    // Before the build, which may lay the window out as a column at once.
    m_columnTabOrder.reset();
    Native(contract::kBuild, [&](Backend& native) { native.Build(m_design, plan, *this); });
    m_plan = std::move(plan);
    m_tops.assign(m_design.controls.size(), 0);
    for (ControlId id = 0; id < m_design.controls.size(); ++id)
        m_tops[id] = static_cast<float>(m_design.controls[id].top);
    m_loaded = true;
    if (!m_onLoad) return;
    try {
        m_onLoad();
    } catch (...) {
        // A window whose Load failed is not left loaded and hidden, where nothing could reach it.
        Unload();
        throw;
    }
}

void Window::Show() {
    if (!m_loaded) Load();
    Native(contract::kShow, [](Backend& native) { native.Show(); });
}

void Window::Unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_backend->Destroy();
}

// ---- the property contract ----

ControlKind Window::KindFor(ControlId control, bool (*has)(ControlKind), const char* operation) const {
    if (!m_loaded) throw WindowSystemError(contract::kNotLoaded);
    if (control >= m_design.controls.size() || !has(m_design.controls[control].kind))
        throw WindowSystemError(operation);
    return m_design.controls[control].kind;
}

std::string Window::Text(ControlId control) const {
    KindFor(control, contract::HasText, contract::kReadText);
    return Native(contract::kReadText, [&](Backend& native) { return native.Text(control); });
}

void Window::SetText(ControlId control, std::string_view text) {
    KindFor(control, contract::HasText, contract::kSetText);
    Native(contract::kSetText, [&](Backend& native) { native.SetText(control, text); });
}

float Window::Top(ControlId control) const {
    KindFor(control, contract::HasBox, contract::kReadTop);
    return m_tops[control];
}

void Window::SetTop(ControlId control, float twips) {
    KindFor(control, contract::HasBox, contract::kSetTop);
    if (!std::isfinite(twips) || std::fabs(twips) > contract::kTopLimitTwips)
        throw WindowSystemError(contract::kSetTop);
    Native(contract::kSetTop,
           [&](Backend& native) { native.MoveTop(control, TwipsToPixels(twips, m_plan.dotsPerInch)); });
    m_tops[control] = twips;
}

float Window::Height(ControlId control) const {
    KindFor(control, contract::HasBox, contract::kReadHeight);
    return static_cast<float>(m_design.controls[control].height);
}

std::int16_t Window::ScrollValue(ControlId control) const {
    KindFor(control, contract::HasScrollValue, contract::kReadScrollValue);
    return Native(contract::kReadScrollValue, [&](Backend& native) { return native.ScrollValue(control); });
}

void Window::SetScrollValue(ControlId control, std::int16_t value) {
    KindFor(control, contract::HasScrollValue, contract::kSetScrollValue);
    const std::int16_t max =
        Native(contract::kSetScrollValue, [&](Backend& native) { return native.ScrollMax(control); });
    if (value < 0 || value > max) throw WindowSystemError(contract::kSetScrollValue);
    Native(contract::kSetScrollValue, [&](Backend& native) { native.SetScrollValue(control, value); });
}

std::int16_t Window::ScrollMax(ControlId control) const {
    KindFor(control, contract::HasScrollValue, contract::kReadScrollMax);
    return Native(contract::kReadScrollMax, [&](Backend& native) { return native.ScrollMax(control); });
}

void Window::SetScrollMax(ControlId control, std::int16_t value) {
    KindFor(control, contract::HasScrollValue, contract::kSetScrollMax);
    if (value < 0) throw WindowSystemError(contract::kSetScrollMax);
    Native(contract::kSetScrollMax, [&](Backend& native) {
        // A value beyond the new maximum follows it down, and that is a change like any other.
        if (native.ScrollValue(control) > value) native.SetScrollValue(control, value);
        native.SetScrollMax(control, value);
    });
}

// ---- dispatch ----

void Window::Report(std::string_view message) noexcept {
    try {
        if (m_errorSink) {
            m_errorSink(m_design.caption, message);
        } else {
            m_backend->ShowErrorBox(m_design.caption, message);
        }
    } catch (...) {
        // Not even the report could be shown; the window works on.
    }
}

// Called from a catch block: the exception in flight, reported in Chinese.
void Window::ReportCurrentException() noexcept {
    try {
        throw;
    } catch (const RuntimeError& error) {
        Report(error.what());
    } catch (const std::bad_alloc&) {
        Report(contract::kOutOfMemory);
    } catch (...) {
        // A library's own text would be English and mean nothing to the user.
        Report(contract::kInternalError);
    }
}

// Handlers catch nothing; whatever leaves one is reported here and the program goes on.
template <class Action>
void Window::Guarded(Action&& action) {
    Running running(*this);
    try {
        action();
    } catch (...) {
        ReportCurrentException();
    }
}

void Window::OnControlEvent(ControlId control, Event event, const MouseArgs& mouse) {
    if (!m_loaded) return;
    for (const Wire& wire : m_wires) {
        if (wire.control != control || wire.event != event) continue;
        if (event == Event::MouseMove) {
            Guarded([&] { wire.mouseHandler(mouse.button, mouse.shift, mouse.x, mouse.y); });
        } else {
            Guarded(wire.handler);
        }
        return;
    }
}

KeyAnswer Window::OnKey(std::optional<ControlId> control, const KeyStroke& stroke) {
    return AnswerKey(m_design, m_columnTabOrder ? *m_columnTabOrder : m_plan.tabOrder, control, stroke);
}

void Window::OnColumnTabOrder(std::optional<std::vector<ControlId>> tabOrder) {
    m_columnTabOrder = std::move(tabOrder);
}

void Window::OnCloseRequested() {
    // As any other unload: from inside a handler the backend defers the destruction until it returns.
    Guarded([this] { Unload(); });
}

std::optional<std::string> Window::OnToolTipRequested(ControlId control) {
    if (!m_loaded) return std::nullopt;
    for (const auto& toolTip : m_toolTips) {
        if (toolTip.first != control) continue;
        std::optional<std::string> text;
        // Not a structured binding: clang 14, the web build's compiler, cannot capture one.
        Guarded([&] { text = toolTip.second(); });
        return text;
    }
    return std::nullopt;
}

const Window::CommandWire* Window::CommandWired(ControlId control, std::size_t command) const {
    for (const CommandWire& wire : m_commands)
        if (wire.control == control && wire.command == command) return &wire;
    return nullptr;
}

// Asked again when the command is chosen: what the boxes hold may have changed since the menu opened.
void Window::OnContextCommand(ControlId control, std::size_t command) {
    if (!ContextCommandEnabled(control, command)) return;
    if (const CommandWire* wire = CommandWired(control, command)) Guarded(wire->handler);
}

bool Window::ContextCommandEnabled(ControlId control, std::size_t command) {
    if (!m_loaded) return false;
    const CommandWire* wire = CommandWired(control, command);
    if (!wire) return false;
    if (!wire->enabled) return true;
    bool enabled = false;
    Guarded([&] { enabled = wire->enabled(); });
    return enabled;
}

void Window::CopyToClipboard(std::string_view text) {
    if (!m_loaded) throw WindowSystemError(contract::kNotLoaded);
    Native(contract::kCopy, [&](Backend& native) { native.CopyToClipboard(text); });
}

// The same window at the new resolution: boxes and fonts from the new plan, and the tops the program
// has moved, which the layer keeps in twips, in the new plan's pixels.
void Window::OnResolutionChanged(int dotsPerInch) {
    if (!m_loaded || dotsPerInch == m_plan.dotsPerInch) return;
    Guarded([&] {
        LayoutPlan plan = PlanLayout(m_design, dotsPerInch);
        Native(contract::kBuild, [&](Backend& native) { native.Rebuild(plan); });
        m_plan = std::move(plan);
        for (ControlId id = 0; id < m_design.controls.size(); ++id) {
            if (!contract::HasBox(m_design.controls[id].kind) ||
                m_tops[id] == static_cast<float>(m_design.controls[id].top))
                continue;
            Native(contract::kSetTop,
                   [&](Backend& native) { native.MoveTop(id, TwipsToPixels(m_tops[id], dotsPerInch)); });
        }
    });
}

void Window::Run() {
    Guarded([this] { Show(); });
    // What a backend parked in a window procedure (a native call that failed while the user scrolled,
    // say) is rethrown by its loop: reported as a handler's failure is, and the loop goes on.
    while (m_loaded) {
        try {
            m_backend->RunEventLoop();
            return;
        } catch (...) {
            ReportCurrentException();
        }
    }
}

}  // namespace ui
