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
#include "ui/testing/backend_stand_in.h"

class FaultyBackend final : public ui::BackendStandIn {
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
        SetScrollMax,
        CopyToClipboard
    };

    using BackendStandIn::BackendStandIn;
    // The wrapper for ShownWindow's options; the window owns it, the test reaches it through ShownWindow.
    static std::unique_ptr<ui::Backend> Around(std::unique_ptr<ui::Backend> real) {
        return std::make_unique<FaultyBackend>(std::move(real));
    }

    std::set<Call> failing;  // these fail each time until taken out again
    bool loopRuns = true;    // false: the event loop returns at once, only counted
    int loopsEntered = 0;

    void Build(const ui::WindowDesign& design, const ui::LayoutPlan& plan, ui::EventSink& sink) override {
        Check(Call::Build);
        BackendStandIn::Build(design, plan, sink);
    }
    void Show() override {
        Check(Call::Show);
        BackendStandIn::Show();
    }
    std::string Text(ui::ControlId control) const override {
        Check(Call::Text);
        return BackendStandIn::Text(control);
    }
    void SetText(ui::ControlId control, std::string_view text) override {
        Check(Call::SetText);
        BackendStandIn::SetText(control, text);
    }
    void MoveTop(ui::ControlId control, int pixels) override {
        Check(Call::MoveTop);
        BackendStandIn::MoveTop(control, pixels);
    }
    std::int16_t ScrollValue(ui::ControlId control) const override {
        Check(Call::ScrollValue);
        return BackendStandIn::ScrollValue(control);
    }
    void SetScrollValue(ui::ControlId control, std::int16_t value) override {
        Check(Call::SetScrollValue);
        BackendStandIn::SetScrollValue(control, value);
    }
    std::int16_t ScrollMax(ui::ControlId control) const override {
        Check(Call::ScrollMax);
        return BackendStandIn::ScrollMax(control);
    }
    void SetScrollMax(ui::ControlId control, std::int16_t value) override {
        Check(Call::SetScrollMax);
        BackendStandIn::SetScrollMax(control, value);
    }
    void CopyToClipboard(std::string_view text) override {
        Check(Call::CopyToClipboard);
        BackendStandIn::CopyToClipboard(text);
    }
    void RunEventLoop() override {
        ++loopsEntered;
        if (loopRuns) BackendStandIn::RunEventLoop();
    }

private:
    void Check(Call call) const {
        if (failing.count(call)) throw WindowSystemError("refused by the test");
    }
};
