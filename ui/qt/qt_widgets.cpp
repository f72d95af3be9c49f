#include "ui/qt/qt_widgets.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qt/pointer_widget.h"

namespace ui::qt {

namespace {
constexpr float kTwipsPerPixel = 15;
}

void TopWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClose) onClose();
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

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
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
    if (onEvent) onEvent(Event::MouseMove, MouseArgsOf(*event));
}

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.drawLine(0, 0, 0, height() - 1);
}

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

QStyleOptionSlider ScrollBar::StyleOption() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

MouseArgs MouseArgsOf(const QMouseEvent& event) {
    MouseArgs args;
    const Qt::MouseButtons buttons = event.buttons();
    args.button = static_cast<std::int16_t>((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                                            (buttons & Qt::MiddleButton ? 4 : 0));
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    args.shift = static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                           (modifiers & Qt::ControlModifier ? 2 : 0) |
                                           (modifiers & Qt::AltModifier ? 4 : 0));
    args.x = static_cast<float>(event.position().x()) * kTwipsPerPixel;
    args.y = static_cast<float>(event.position().y()) * kTwipsPerPixel;
    return args;
}

}  // namespace ui::qt
