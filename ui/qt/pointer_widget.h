// The widget that hears the mouse event now being handled, which SetCursor on Linux gives its shape to.
// It does not track the pointer itself: outside a mouse event SetCursor asks where the pointer is.
#pragma once

#include <QPointer>
#include <QWidget>

namespace ui::platform {

// While one lives, SetCursor shapes the pointer over this widget. Asking the window system where the
// pointer is now could name a widget it has moved on to since the event was queued, and that widget
// would keep the hand.
class PointerWidgetScope {
public:
    explicit PointerWidgetScope(QWidget* widget);
    ~PointerWidgetScope();
    PointerWidgetScope(const PointerWidgetScope&) = delete;
    PointerWidgetScope& operator=(const PointerWidgetScope&) = delete;

    // The widget of the innermost scope, or null.
    static QWidget* Current();

private:
    QPointer<QWidget> m_previous;
};

}  // namespace ui::platform
