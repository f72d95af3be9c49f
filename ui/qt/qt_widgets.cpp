#include "ui/qt/qt_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

#include "ui/qt/pointer_widget.h"

namespace ui::qt {

void TopWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    // The unload it asks for clears onClose while it runs: a copy runs instead.
    if (const auto handler = onClose) handler();
}

PageBox::PageBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Once per press: a held Enter repeats, and each repeat would open the link again.
    if (!event->isAutoRepeat()) click();
}

ClickLabel::ClickLabel(QWidget* parent, int dotsPerInch) : QLabel(parent), m_dotsPerInch(dotsPerInch) {
    setMouseTracking(true);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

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
    const platform::PointerWidgetScope pointer(this);
    if (onEvent) onEvent(Event::MouseMove, MouseArgsOf(*event, m_dotsPerInch));
}

bool TextEdit::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLineEdit::event(event);
    const std::optional<QString> text = toolTipText ? toolTipText() : std::nullopt;
    if (text && !text->isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), *text, this, rect());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

namespace {

// The children a screen reader is told of: every one but the lines, which only draw.
QList<QWidget*> ToldChildren(const QWidget* parent) {
    QList<QWidget*> told;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !dynamic_cast<LineWidget*>(widget)) told.push_back(widget);
    }
    return told;
}

// A container whose children are told without its lines.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    int childCount() const override { return static_cast<int>(ToldChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> told = ToldChildren(widget());
        if (index < 0 || index >= told.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(told[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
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
    QPointer<ClickLabel> m_label;
};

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

LineWidget::LineWidget(QWidget* parent, QPoint from, QPoint to) : QWidget(parent), m_from(from), m_to(to) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A pen one pixel of ours wide, through the pixels' centres and squared off at their edges, covers
    // whole pixels at every scale. A hairline at a pixel's edge instead would fall on a screen pixel
    // outside this one-pixel widget where a pixel of ours is 1.5 screen pixels, and be clipped away.
    QPen pen(palette().color(QPalette::WindowText), 1.0);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // As the system's LineTo draws: the last point is not part of the line.
    const int steps = std::max(std::abs(m_to.x() - m_from.x()), std::abs(m_to.y() - m_from.y()));
    if (steps == 0) return;
    const QPointF step(QPointF(m_to - m_from) / steps);
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(m_from) + centre, QPointF(m_to) - step + centre);
}

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

QStyleOptionSlider ScrollBar::StyleOption() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

MouseArgs MouseArgsOf(const QMouseEvent& event, int dotsPerInch) {
    MouseArgs args;
    const Qt::MouseButtons buttons = event.buttons();
    args.button =
        static_cast<std::int16_t>((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                                  (buttons & Qt::MiddleButton ? 4 : 0));
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    args.shift = static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                           (modifiers & Qt::ControlModifier ? 2 : 0) |
                                           (modifiers & Qt::AltModifier ? 4 : 0));
    const double twipsPerPixel = 1440.0 / dotsPerInch;
    args.x = static_cast<float>(event.position().x() * twipsPerPixel);
    args.y = static_cast<float>(event.position().y() * twipsPerPixel);
    return args;
}

}  // namespace ui::qt
