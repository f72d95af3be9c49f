// For tests: a real backend whose chosen native calls fail, as a window system may refuse them, so that
// the program's error report and its failure paths can be met on the real window. Every other call goes
// through unchanged.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/errors.h"
#include "ui/backend.h"

class FaultyBackend final : public ui::Backend {
public:
    enum class Call {
        Build,
        Show,
        Text,
        SetText,
        MoveTop,
        ScrollValue,
        SetScrollValue,
        ScrollMax,
        SetScrollMax
    };

    explicit FaultyBackend(std::unique_ptr<ui::Backend> real) : m_real(std::move(real)) {}
    // The wrapper for ShownWindow's options; the window owns it, the test reaches it through Of.
    static std::unique_ptr<ui::Backend> Around(std::unique_ptr<ui::Backend> real) {
        return std::make_unique<FaultyBackend>(std::move(real));
    }
    static FaultyBackend& Of(ui::Backend& backend) { return dynamic_cast<FaultyBackend&>(backend); }

    std::set<Call> failing;  // these fail each time until taken out again
    bool loopRuns = true;    // false: the event loop returns at once, only counted
    int loopsEntered = 0;

    int DotsPerInch() const override { return m_real->DotsPerInch(); }
    void Build(const ui::WindowDesign& design, const ui::LayoutPlan& plan, ui::EventSink& sink) override {
        Check(Call::Build);
        m_real->Build(design, plan, sink);
    }
    void Show() override {
        Check(Call::Show);
        m_real->Show();
    }
    void Destroy() override { m_real->Destroy(); }
    void Rebuild(const ui::LayoutPlan& plan) override { m_real->Rebuild(plan); }
    std::string Text(ui::ControlId control) const override {
        Check(Call::Text);
        return m_real->Text(control);
    }
    void SetText(ui::ControlId control, std::string_view text) override {
        Check(Call::SetText);
        m_real->SetText(control, text);
    }
    void MoveTop(ui::ControlId control, int pixels) override {
        Check(Call::MoveTop);
        m_real->MoveTop(control, pixels);
    }
    std::int16_t ScrollValue(ui::ControlId control) const override {
        Check(Call::ScrollValue);
        return m_real->ScrollValue(control);
    }
    void SetScrollValue(ui::ControlId control, std::int16_t value) override {
        Check(Call::SetScrollValue);
        m_real->SetScrollValue(control, value);
    }
    std::int16_t ScrollMax(ui::ControlId control) const override {
        Check(Call::ScrollMax);
        return m_real->ScrollMax(control);
    }
    void SetScrollMax(ui::ControlId control, std::int16_t value) override {
        Check(Call::SetScrollMax);
        m_real->SetScrollMax(control, value);
    }
    void ShowErrorBox(std::string_view caption, std::string_view message) override {
        m_real->ShowErrorBox(caption, message);
    }
    void RunEventLoop() override {
        ++loopsEntered;
        if (loopRuns) m_real->RunEventLoop();
    }
    void QuitEventLoop() override { m_real->QuitEventLoop(); }

private:
    void Check(Call call) const {
        if (failing.count(call)) throw WindowSystemError("refused by the test");
    }

    std::unique_ptr<ui::Backend> m_real;
};
