#include "ui/qt/qt_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <utility>

#include "ui/qt/pointer_widget.h"

namespace ui::qt {

void TopWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    // The unload it asks for clears onClose while it runs: a copy runs instead.
    if (const auto handler = onClose) handler();
}

PageBox::PageBox(QWidget* parent) : QFrame(parent), m_client(new QWidget(this)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

void PageBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    m_client->setGeometry(contentsRect());
}

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    setDefault(false);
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
    if (rect().contains(event->position().toPoint()) && onEvent) onEvent(Event::Click, MouseArgs{});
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

// A link label: what it says and opens is its accessible name, which the backend sets.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Link) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
};

QAccessibleInterface* LinkFactory(const QString&, QObject* object) {
    auto* label = dynamic_cast<ClickLabel*>(object);
    return label && label->isLink ? new LinkAccessible(label) : nullptr;
}

}  // namespace

void InstallLinkAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&LinkFactory);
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
