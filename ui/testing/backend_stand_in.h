// For tests and benchmarks: a backend that hands every call on to a real one and counts the windows it
// built, so that a test sees each load without the window layer counting anything itself. A stand-in
// that changes some calls (a refusing one, say) derives from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/backend.h"

namespace ui {

class BackendStandIn : public Backend {
public:
    explicit BackendStandIn(std::unique_ptr<Backend> real) : m_real(std::move(real)) {}

    Backend& Real() const { return *m_real; }
    // The windows built so far: one for each load of the window.
    int Builds() const { return m_builds; }

    int DotsPerInch() const override { return m_real->DotsPerInch(); }
    void Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) override {
        m_real->Build(design, plan, sink);
        ++m_builds;
    }
    void Show() override { m_real->Show(); }
    void Destroy() override { m_real->Destroy(); }
    void Rebuild(const LayoutPlan& plan) override { m_real->Rebuild(plan); }
    std::string Text(ControlId control) const override { return m_real->Text(control); }
    void SetText(ControlId control, std::string_view text) override { m_real->SetText(control, text); }
    void MoveTop(ControlId control, int pixels) override { m_real->MoveTop(control, pixels); }
    std::int16_t ScrollValue(ControlId control) const override { return m_real->ScrollValue(control); }
    void SetScrollValue(ControlId control, std::int16_t value) override {
        m_real->SetScrollValue(control, value);
    }
    std::int16_t ScrollMax(ControlId control) const override { return m_real->ScrollMax(control); }
    void SetScrollMax(ControlId control, std::int16_t value) override {
        m_real->SetScrollMax(control, value);
    }
    void CopyToClipboard(std::string_view text) override { m_real->CopyToClipboard(text); }
    void ShowErrorBox(std::string_view caption, std::string_view message) override {
        m_real->ShowErrorBox(caption, message);
    }
    void RunEventLoop() override { m_real->RunEventLoop(); }
    void QuitEventLoop() override { m_real->QuitEventLoop(); }

private:
    std::unique_ptr<Backend> m_real;
    int m_builds = 0;
};

}  // namespace ui
