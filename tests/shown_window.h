// For the behaviour tests: a window shown on the real backend with its probe, its error reports kept
// by a recorder (or shown by the backend's own message box), its loads counted, events settled, and the
// user's actions by control name. It checks nothing itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_design.h"
#include "ui/testing/backend_stand_in.h"
#include "ui/testing/error_recorder.h"
#include "ui/testing/test_probe.h"

template <class WindowType = 计算受理费>
class ShownWindow {
public:
    struct Options {
        std::optional<ui::WindowDesign> design = {};       // the main window's design when empty
        bool recordReports = true;                         // false: the backend's message box shows them
        std::function<void(WindowType&)> beforeShow = {};  // wires of a test's own, before the first load
        // A stand-in around the real backend, which the probe still watches directly.
        std::function<std::unique_ptr<ui::Backend>(std::unique_ptr<ui::Backend>)> wrapBackend = {};
        bool show = true;  // false: made and wired, not loaded; the test shows or runs it
    };

    ShownWindow() : ShownWindow(Options{}) {}
    explicit ShownWindow(Options options) { Open(std::move(options)); }
    explicit ShownWindow(ui::WindowDesign design) : ShownWindow(Options{.design = std::move(design)}) {}

    // The old window and its backend go without a close by the frame; a new one is made and, unless
    // told otherwise, shown and settled.
    void Open(Options options = {}) {
        m_probe.reset();
        m_window.reset();
        ui::WindowDesign design = options.design ? std::move(*options.design) : MainWindowDesign();
        std::unique_ptr<ui::Backend> backend = ui::MakeBackend();
        m_probe = ui::MakeProbe(*backend);
        if (options.wrapBackend) backend = options.wrapBackend(std::move(backend));
        m_wrapped = backend.get();
        auto counting = std::make_unique<ui::BackendStandIn>(std::move(backend));
        m_counting = counting.get();
        backend = std::move(counting);
        if constexpr (std::is_same_v<WindowType, ui::Window>)
            m_window = std::make_unique<ui::Window>(std::move(design), std::move(backend));
        else
            m_window = std::make_unique<WindowType>(std::move(backend), std::move(design));
        if (options.recordReports) m_reports.Attach(*m_window);
        if (options.beforeShow) options.beforeShow(*m_window);
        if (!options.show) return;
        m_window->Show();
        m_probe->ProcessEvents();
    }
    void Open(ui::WindowDesign design) { Open(Options{.design = std::move(design)}); }

    WindowType& W() { return *m_window; }
    ui::TestProbe& Probe() { return *m_probe; }
    // The backend the window was given: the real one, or the stand-in that the options wrapped it in.
    template <class BackendType = ui::Backend>
    BackendType& Backend() {
        return dynamic_cast<BackendType&>(*m_wrapped);
    }
    // The times the window has been loaded.
    int Loads() const { return m_counting->Builds(); }
    // The reports recorded since the last call.
    std::vector<std::string> Reports() { return m_reports.Take(); }
    ui::ControlId Id(std::string_view name) const { return m_window->Id(name); }
    // The control's caption or text as the screen shows it.
    std::string Shown(std::string_view name) const { return m_probe->ShownText(Id(name)); }
    ui::PixelPoint CentreOf(std::string_view name) const {
        const ui::PixelRect box = m_probe->Geometry(Id(name));
        return {box.width / 2, box.height / 2};
    }

    // Each action is delivered through the window system and settled before it returns.
    void Settle() { m_probe->ProcessEvents(); }
    void ClickOn(std::string_view name) {
        m_probe->Click(Id(name));
        Settle();
    }
    void ClickAt(std::string_view name, ui::PixelPoint at) {
        m_probe->ClickAt(Id(name), at);
        Settle();
    }
    void Type(std::string_view box, const std::string& text) {
        m_probe->TypeText(Id(box), text);
        Settle();
    }
    void Press(ui::Key key) {
        m_probe->PressKey(key);
        Settle();
    }
    void Scroll(int lines) {
        m_probe->ScrollLine(Id("滚动条"), lines);
        Settle();
    }
    void MoveOver(std::string_view name, ui::PixelPoint at, ui::MouseArgs held = {}) {
        m_probe->MouseMove(Id(name), at, held);
        Settle();
    }
    // Replaces the amount as a user would after selecting it all: empty it, then type.
    void EnterAmount(const std::string& text) {
        m_window->标的额.SetText("");
        Type("标的额", text);
    }

private:
    ui::ErrorRecorder m_reports;  // outlives the window it records
    std::unique_ptr<WindowType> m_window;
    std::unique_ptr<ui::TestProbe> m_probe;    // dies before the backend it watches
    ui::Backend* m_wrapped = nullptr;          // owned by the window
    ui::BackendStandIn* m_counting = nullptr;  // owned by the window
};
