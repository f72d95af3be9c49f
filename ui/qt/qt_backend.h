// The Qt 6 Widgets backend: makes the plan's widgets, gets and sets their native values, turns widget
// signals into the window layer's events, runs Qt's loop and shows the message box. It has no rule
// of the program's own; that is all in the window layer and app/.
//
// Native: typing and the caret in a box, its edit commands and their enabled state, the scroll bar's
//   arrows, track and thumb, drawing, scaling to the screen, tooltips shown, the message box, the clipboard.
// The layer decides: every box, line and the raise order (the plan), where the window goes, what a key
//   does (OnKey, carried out by a table), each scroll step and the wheel's, the context menu's entries,
//   what screen readers are told, every property's contract and its error texts.
#pragma once

#include <QKeyEvent>
#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/backend.h"
#include "ui/context_menu.h"
#include "ui/qt/qt_widgets.h"

namespace ui::qt {

class QtBackend final : public Backend {
public:
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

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
    void CopyToClipboard(std::string_view text) override;
    void ShowErrorBox(std::string_view caption, std::string_view message) override;
    void RunEventLoop() override;
    void QuitEventLoop() override;

private:
    // The test probe (ui/testing/qt/) reads what is built from here, so that no member exists for it.
    friend class QtProbe;

    struct Built {
        ControlKind kind;
        QWidget* widget;                // owned by the top-level widget
        QWidget* client;                // where children go: the page box itself, or the top-level widget
        QPoint offset;                  // where the plan's boxes start in its parent: inside a page's border
        QPoint childOrigin;             // the same for its own children
        std::vector<MenuEntry> menu{};  // a text box's context menu
    };

    const Built& At(ControlId control) const;
    void MakeControl(const ControlDesign& design, const PlannedControl& planned, ControlId id);
    std::optional<QString> ToolTipText(ControlId control);
    void ShowContextMenu(ControlId control, QPoint at);
    void DescriptionsDue();
    void Centre();
    std::optional<ControlId> ControlOf(const QObject* widget) const;
    bool KeyPressed(QObject* target, const QKeyEvent& event);
    void KeyClick(ControlId control);
    void KeyFocus(ControlId to, bool selectText, bool backward);
    void KeyScroll(ControlId bar, ScrollRequest request);
    void Wheeled(ControlId control, int notches);
    void CentreOnceFramed(QPointer<TopWidget> top, int triesLeft);
    void PaintAhead();

    TopWidget* m_top = nullptr;
    std::vector<Built> m_controls;
    std::vector<QMetaObject::Connection> m_connections;
    EventSink* m_sink = nullptr;
    ScrollSteps m_scrollSteps;
    KeyFilter m_keys;  // lives as long as the backend, so that no widget outlives its filter
    QWidget* m_firstFocus = nullptr;
    int m_dotsPerInch = 96;
    bool m_shownSinceBuild = false;
    bool m_paintedAhead = false;  // the backend's first window only: later ones find the glyphs cached
    bool m_descriptionsDue = false;
    QMargins m_frameMargins;  // of the last shown window, for centring the next one before it is framed
    QObject m_timers;         // context of the backend's own timers: they die with it, not with a window
    bool m_inLoop = false;
    bool m_quitPending = false;
};

}  // namespace ui::qt
