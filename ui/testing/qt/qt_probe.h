// The test probe of the Qt backend, over the widgets the backend built. It lives in ui_probe, which
// only tests and benchmarks link.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QScrollBar>
#include <optional>

#include "ui/qt/qt_backend.h"
#include "ui/testing/test_probe.h"

namespace ui::qt {

class QtProbe final : public TestProbe {
public:
    explicit QtProbe(QtBackend& backend) : m_backend(backend) {}

    void ProcessEvents() override;
    void Click(ControlId control) override;
    void ClickAt(ControlId control, PixelPoint at) override;
    void MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) override;
    void TypeText(ControlId control, const std::string& utf8) override;
    void PressKey(Key key) override;
    void HoldKey(Key key, int repeats) override;
    void Wheel(ControlId control, int notches) override;
    void ScrollLine(ControlId scrollBar, int lines) override;
    void DragThumb(ControlId scrollBar, int toValue, bool release) override;
    void MoveWindow(PixelPoint topLeft) override;
    void CloseByFrame() override;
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
    Picture GrabClient() const override;
    AccessibleInfo Accessible(ControlId control) const override;
    std::optional<std::string> HoverToolTip(ControlId control) override;
    ShownFont ToolTipFont() const override;
    PixelPoint ToolTipSize() const override;
    std::vector<ShownMenuItem> OpenContextMenu(ControlId textBox,
                                               const std::optional<std::string>& choose) override;
    std::string ClipboardText() const override;

    // What the backend built: its top-level widget (null when nothing is) and each control's widget
    // (raising when it is not built).
    TopWidget* TopLevel() const;
    QWidget* Widget(ControlId control) const;

private:
    std::size_t Controls() const;
    ControlKind Kind(ControlId control) const;
    QRect Box(ControlId control) const;  // where the plan puts it now, in its container's client area
    TopWidget& Top() const;              // raises when nothing is built
    QScrollBar* Bar(ControlId control) const;
    void SendMouse(QEvent::Type type, QPoint inTop, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QPoint InTop(ControlId control, PixelPoint at) const;

    QtBackend& m_backend;
    std::optional<QPoint> m_dragAt;  // where the thumb is held, in the top-level widget
    QPointer<TopWidget> m_dragTop;   // the window that drag began in
    QPoint m_pointer;                // last pointer position, in the top-level widget
};

}  // namespace ui::qt
