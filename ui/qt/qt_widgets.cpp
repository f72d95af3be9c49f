/*
 * Qt's raw input events are boiled down here to plain callbacks: a press and a release become a
 * click, wheel angles become whole notches, and pixel positions become twips. Each callback is
 * tested before it is called, so a widget with nothing attached still takes its events. For screen
 * readers, a factory registered once with QAccessible picks the interface for links, the window
 * and pages, and leaves other objects to Qt. The window and the pages list their children through
 * one shared function, so that count, index and lookup agree.
 */
#include "ui/qt/qt_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <utility>

#include "ui/qt/pointer_widget.h"

namespace ui::qt {

void TopWidget::closeEvent(QCloseEvent* event) {
    // An accepted close lets Qt hide the window once this returns; the handler has no way to
    // refuse it.
    event->accept();
    // The unload it asks for clears onClose while it runs: a copy runs instead.
    if (const auto handler = onClose) handler();
}

PageBox::PageBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // A plain box frame is as wide as its line, so contentsRect(), and with it Origin(), starts at
    // (1, 1).
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Auto-default goes too: in a dialog such a button becomes the default one when it gets the
    // focus, and would then take Enter.
    setAutoDefault(false);
    setDefault(false);
}

ClickLabel::ClickLabel(QWidget* parent, int dotsPerInch) : QLabel(parent), m_dotsPerInch(dotsPerInch) {
    // Without tracking, Qt sends moves only while a button is held, and plain hovering would go
    // unreported.
    setMouseTracking(true);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

// A release counts only after a left press on this label. One outside the label still clears
// m_pressed, so dragging off and letting go cancels the click.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint())) Activate();
}

void ClickLabel::Activate() {
    if (onEvent) onEvent(Event::Click, MouseArgs{});
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // While the handler runs, this label counts as the widget under the pointer, so a SetCursor
    // call made from it changes this label's cursor. The previous widget is put back on return.
    const platform::PointerWidgetScope pointer(this);
    if (onEvent) onEvent(Event::MouseMove, MouseArgsOf(*event, m_dotsPerInch));
}

bool TextEdit::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLineEdit::event(event);
    const std::optional<QString> text = toolTipText ? toolTipText() : std::nullopt;
    if (text && !text->isEmpty()) {
        // The rectangle ties the tooltip to this box: Qt takes it down when the pointer leaves it.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), *text, this, rect());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    // Handled in both cases, so that QLineEdit does not go on to show a tooltip of its own.
    return true;
}

void TextEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!contextMenu) return QLineEdit::contextMenuEvent(event);
    event->accept();
    // From the keyboard, the menu opens at the caret, as the system's own edit menu does.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(cursorRect().bottomLeft())
                                                                     : event->globalPos();
    contextMenu(at);
}

namespace {

// The children a screen reader is told of: every one but the lines, which only draw.
QList<QWidget*> ToldChildren(const QWidget* parent) {
    QList<QWidget*> told;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A child that is a window of its own is not part of the page. LineWidget has no Q_OBJECT,
        // so only dynamic_cast can recognise it.
        if (widget && !widget->isWindow() && !dynamic_cast<LineWidget*>(widget)) told.push_back(widget);
    }
    return told;
}

// A container whose children are told without its lines.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    int childCount() const override { return static_cast<int>(ToldChildren(widget()).size()); }
    // Indexes count told children only: with a line, a label and a button inside, 0 is the label,
    // 1 the button and 2 gives null.
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> told = ToldChildren(widget());
        if (index < 0 || index >= told.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(told[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // A line or a stranger's child is not in the list, and indexOf then gives -1, which is
        // Qt's answer for "not a child".
        return static_cast<int>(ToldChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

// A link label: what it says and opens is its accessible name, which the backend sets; its one action,
// the default, clicks it.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(ClickLabel* label)
        : QAccessibleWidget(label, QAccessible::Link), m_label(label) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && m_label) m_label->Activate();
    }

private:
    // Becomes null when the label is destroyed, so that a late action does nothing.
    QPointer<ClickLabel> m_label;
};

// Qt asks this when an object is first queried and then keeps the interface, so isLink must be set
// before that. Null passes the object on to Qt's own interfaces, as for a label that is no link.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<ClickLabel*>(object))
        return label->isLink ? new LinkAccessible(label) : nullptr;
    if (auto* top = dynamic_cast<TopWidget*>(object))
        return new ContainerAccessible(top, QAccessible::Window);
    if (auto* page = dynamic_cast<PageBox*>(object))
        return new ContainerAccessible(page, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

LineWidget::LineWidget(QWidget* parent, std::vector<QRect> pixels)
    : QWidget(parent), m_pixels(std::move(pixels)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
    // Whole pixels of ours, filled: at every scale they cover whole screen pixels of this widget.
    QPainter painter(this);
    for (const QRect& pixels : m_pixels) painter.fillRect(pixels, palette().color(QPalette::WindowText));
}

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

void ScrollBar::wheelEvent(QWheelEvent* event) {
    event->accept();
    // A notch is 120 eighths of a degree; a fine-grained wheel sends parts of one.
    constexpr int kNotch = 120;
    // Qt's angle is positive away from the user, so it is subtracted. Three events of -50 bring
    // the sum to 150: one notch is reported and 30 stays. Division truncates towards zero and the
    // remainder keeps its sign, so scrolling the other way works alike.
    m_partialNotch -= event->angleDelta().y();
    const int notches = m_partialNotch / kNotch;
    m_partialNotch %= kNotch;
    if (notches != 0 && onWheel) onWheel(notches);
}

bool KeyFilter::eventFilter(QObject* target, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && onKey)
        return onKey(target, *static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(target, event);
}

MouseArgs MouseArgsOf(const QMouseEvent& event, int dotsPerInch) {
    MouseArgs args;
    // The buttons held now, not the one that caused the event: left and middle together give 5, a
    // plain hover 0. Shift with Alt likewise gives 5 below.
    const Qt::MouseButtons buttons = event.buttons();
    args.button =
        static_cast<std::int16_t>((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                                  (buttons & Qt::MiddleButton ? 4 : 0));
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    args.shift = static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                           (modifiers & Qt::ControlModifier ? 2 : 0) |
                                           (modifiers & Qt::AltModifier ? 4 : 0));
    args.x = PixelsToTwips(event.position().x(), dotsPerInch);
    args.y = PixelsToTwips(event.position().y(), dotsPerInch);
    return args;
}

}  // namespace ui::qt
