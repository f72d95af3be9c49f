#include "ui/window.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/errors.h"

namespace ui {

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

Backend& Window::Native() const {
    if (!m_loaded) throw WindowSystemError("窗口未加载");
    return *m_backend;
}

void Window::OnLoad(Handler handler) {
    m_onLoad = std::move(handler);
}

void Window::OnClick(std::string_view control, Handler handler) {
    m_wires.push_back({Id(control), Event::Click, std::move(handler), {}});
}

void Window::OnChange(std::string_view control, Handler handler) {
    m_wires.push_back({Id(control), Event::Change, std::move(handler), {}});
}

void Window::OnMouseMove(std::string_view control, MouseHandler handler) {
    m_wires.push_back({Id(control), Event::MouseMove, {}, std::move(handler)});
}

void Window::Load() {
    m_backend->Build(m_design, *this);
    m_loaded = true;
    ++m_loads;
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
    m_backend->Show();
}

void Window::Unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_backend->Destroy();
}

// Handlers catch nothing; what leaves one is reported here and the program goes on.
template <class Action>
void Window::Guarded(Action&& action) {
    ++m_running;
    try {
        action();
    } catch (const std::exception& error) {
        m_backend->ReportError(m_design.caption, error.what());
    }
    --m_running;
    if (m_running == 0 && !m_loaded) m_backend->QuitEventLoop();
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

void Window::OnClosedByUser() {
    m_loaded = false;
    if (m_running == 0) m_backend->QuitEventLoop();
}

void Window::Run() {
    Guarded([this] { Show(); });
    if (m_loaded) m_backend->RunEventLoop();
}

}  // namespace ui
