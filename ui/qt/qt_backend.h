// The Qt 6 Widgets backend: builds the window from its design, keeps each control's twips, turns
// widget signals into the window layer's events, and offers the test probe over the same widgets.
// It has no behaviour of the program's own; that is all in the window layer and app/.
#pragma once

#include <QEvent>
#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/test_probe.h"
#include "ui/qt/qt_widgets.h"

namespace ui::qt {

class QtBackend final : public Backend, public TestProbe {
public:
    QtBackend();
    ~QtBackend() override;

    // Backend
    void Build(const WindowDesign& design, EventSink& sink) override;
    void Show() override;
    void Destroy() override;
    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    float Top(ControlId control) const override;
    void SetTop(ControlId control, float twips) override;
    float Height(ControlId control) const override;
    std::int16_t ScrollValue(ControlId control) const override;
    void SetScrollValue(ControlId control, std::int16_t value) override;
    std::int16_t ScrollMax(ControlId control) const override;
    void SetScrollMax(ControlId control, std::int16_t value) override;
    void ReportError(std::string_view caption, std::string_view message) override;
    void RunEventLoop() override;
    void QuitEventLoop() override;

    // TestProbe
    void ProcessEvents() override;
    void Click(ControlId control) override;
    void ClickAt(ControlId control, PixelPoint at) override;
    void MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) override;
    void TypeText(ControlId control, const std::string& utf8) override;
    void PressKey(Key key) override;
    void ScrollLine(ControlId scrollBar, int lines) override;
    void DragThumb(ControlId scrollBar, int toValue, bool release) override;
    void MoveWindow(PixelPoint topLeft) override;
    void CloseByFrame() override;
    void KeepErrorReports(bool keep) override { m_keepErrorReports = keep; }
    std::vector<std::string> TakeErrorReports() override;
    bool WindowVisible() const override;
    int TopLevelWindows() const override;
    PixelRect ClientRect() const override;
    PixelPoint ScreenSize() const override;
    PixelRect Geometry(ControlId control) const override;
    std::optional<ControlId> Focus() const override;
    std::string ShownText(ControlId control) const override;
    ShownFont Font(ControlId control) const override;
    Colour TextColour(ControlId control) const override;
    Alignment TextAlignment(ControlId control) const override;
    bool IsAbove(ControlId upper, ControlId lower) const override;
    bool HandCursorShown() const override;

private:
    struct Built {
        ControlKind kind;
        QWidget* widget;      // owned by the top-level widget
        float top;            // twips, as last set
        float height;         // twips, as designed
        QWidget* client;      // where children go: the page's inner widget, or the top-level widget
    };

    const Built& At(ControlId control, const char* operation) const;
    template <class W>
    W* As(ControlId control, ControlKind kind, const char* operation) const;
    QWidget* MakeControl(const ControlDesign& design, QWidget* container, ControlId id);
    void Centre();
    void CentreOnceFramed(QPointer<TopWidget> top, int triesLeft);
    void SendMouse(QEvent::Type type, QPoint inTop, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QPoint InTop(ControlId control, PixelPoint at) const;
    void ClosedByUser();

    TopWidget* m_top = nullptr;
    std::vector<Built> m_controls;
    std::vector<QMetaObject::Connection> m_connections;
    EventSink* m_sink = nullptr;
    QString m_caption;
    QWidget* m_firstFocus = nullptr;
    bool m_shownSinceBuild = false;
    QMargins m_frameMargins;  // of the last shown window, for centring the next one before it is framed
    QObject m_timers;         // context of the backend's own timers: they die with it, not with a window
    bool m_inLoop = false;
    bool m_quitPending = false;

    bool m_keepErrorReports = false;
    std::vector<std::string> m_errorReports;
    std::optional<QPoint> m_dragAt;  // where the thumb is held, in the top-level widget
    QPoint m_pointer;                // last probe pointer position, in the top-level widget
};

}  // namespace ui::qt
