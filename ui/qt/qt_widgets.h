// The few widgets of our own that the Qt backend builds controls from: the top-level window, the page
// box, the clickable label, the line and the scroll bar. They report user input through plain callbacks
// and know nothing of the design or the window layer.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QStyleOptionSlider>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/backend.h"

namespace ui::qt {

// The window's client area. The frame's close box asks onClose, which does the unloading.
class TopWidget : public QWidget {
public:
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A picture box: a single plain border, and its children straight inside it, so that a screen reader
// finds them in the page itself. The plan's boxes are in its client area, which starts at Origin().
class PageBox : public QFrame {
public:
    explicit PageBox(QWidget* parent);
    QPoint Origin() const { return contentsRect().topLeft(); }
};

// A command button that a focused Enter presses as Space does, without its ever being a default button.
class PushButton : public QPushButton {
public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label that reports Click (left press and release within it) and every mouse move over it.
class ClickLabel : public QLabel {
public:
    // Mouse positions are reported in twips at this resolution.
    ClickLabel(QWidget* parent, int dotsPerInch);
    std::function<void(Event, const MouseArgs&)> onEvent;
    bool isLink = false;
    // A screen reader's default action on a link: the same Click as the mouse's.
    void Activate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_dotsPerInch;
    bool m_pressed = false;
};

// A text box whose tooltip is asked for each time it is about to show: none shows no tooltip.
class TextEdit : public QLineEdit {
public:
    explicit TextEdit(QWidget* parent) : QLineEdit(parent) {}
    std::function<std::optional<QString>()> toolTipText;

protected:
    bool event(QEvent* event) override;
};

// A solid line one pixel wide between two points of its own box, the far end left out; clicks fall
// through to the page beneath.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from, m_to;
};

// A vertical scroll bar whose style option the test probe reads to find its arrows and thumb.
class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(QWidget* parent);
    QStyleOptionSlider StyleOption() const;
};

// What screen readers are told beyond Qt's own: the window is a frame named by its caption, a page a
// grouping named as the backend sets it, a link (ClickLabel::isLink) a link whose default action is a
// click, and lines nothing at all.
void InstallAccessibility();

MouseArgs MouseArgsOf(const QMouseEvent& event, int dotsPerInch);

}  // namespace ui::qt
