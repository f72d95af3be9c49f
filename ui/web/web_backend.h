// The web backend: makes the plan's controls as elements of the page, gets and sets their values, turns the
// page's input into the window layer's events and shows the error box in the page. The browser's own loop
// runs the program: main returns into it. It has no rule of the program's own; that is all in the window
// layer and app/.
//
// Natively: typing and the caret in a box, the edit commands of a box's menu, drawing, zoom, tooltips shown,
// the clipboard, the page's scrolling on a phone, the print sheet and the dark scheme (CSS).
// From the layer: the designed plan, and where the page is narrower than the window the one-column plan
// (ui/narrow_plan.h), applied to the same elements on a resize or a turn, so that texts, focus and results
// stay; what a key does (OnKey, carried out by a table; in the column by the column's tab order, which the
// page hands to the layer), each scroll step and the wheel's, what screen readers are told, every
// property's contract and its error texts. The page's script (web_widgets.js) draws the scroll bar and the
// error box, and names the keys. Each window after the page's first has a close box, on a phone a panel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/keyboard.h"

namespace ui::web {

class WebBackend final : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    int DotsPerInch() const override;
    void Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) override;
    void Show() override;
    void Destroy() override;
    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    void MoveTop(ControlId control, int pixels) override;
    std::int16_t ScrollValue(ControlId control) const override;
    void SetScrollValue(ControlId control, std::int16_t value) override;
    std::int16_t ScrollMax(ControlId control) const override;
    void SetScrollMax(ControlId control, std::int16_t value) override;
    void ShowErrorBox(std::string_view caption, std::string_view message) override;
    void CopyToClipboard(std::string_view text) override;
    void RunEventLoop() override;
    void QuitEventLoop() override;

    // For the page's callbacks and the probe.
    bool Built() const { return m_built; }
    int Generation() const { return m_generation; }
    std::size_t Controls() const { return m_kinds.size(); }
    ControlKind Kind(ControlId control) const;
    void Raise(ControlId control, Event event, const MouseArgs& mouse);
    void ScrollTo(ControlId control, int value);
    void ScrollBy(ControlId control, ScrollRequest request);
    void Wheeled(ControlId control, int notches);
    // Applies the layer's answer to a key on the focused control; true when the page must not act on it.
    bool Key(std::optional<ControlId> focused, const KeyStroke& stroke);
    std::optional<std::string> ToolTipText(ControlId control);
    void CloseRequested();
    // The page is now this many CSS pixels wide: narrower than the window, it is planned as one column.
    void Resized(int cssWidth);
    void Command(ControlId control, std::size_t command);
    bool CommandEnabled(ControlId control, std::size_t command);
    bool Narrow() const { return m_narrow; }

    // The backend whose window has this generation, else null.
    static WebBackend* OfGeneration(int generation);

private:
    struct Bar {
        int value = 0, max = 0;
    };
    void CheckControl(ControlId control) const;
    void KeyClick(ControlId control);
    void KeyFocus(ControlId to, bool selectText, bool backward);
    // The page's calls from here on are about this window.
    void Use() const;
    void PlanForWidth(int cssWidth);

    EventSink* m_sink = nullptr;
    bool m_built = false;
    bool m_shownSinceBuild = false;
    bool m_first = false;   // the page's own window: no close box
    bool m_narrow = false;  // planned as one column now
    int m_columnWidth = 0;  // for a page this many CSS pixels wide
    int m_generation = 0;
    int m_dotsPerInch = 96;
    std::optional<ControlId> m_firstFocus;
    WindowDesign m_design;
    LayoutPlan m_plan;
    std::vector<ControlKind> m_kinds;
    std::vector<Bar> m_bars;
};

}  // namespace ui::web
