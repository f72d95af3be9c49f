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
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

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

// A command button that is never a default button: which keys press it is the window layer's to say.
class PushButton : public QPushButton {
public:
    PushButton(const QString& text, QWidget* parent);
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
    // The layer's menu in place of Qt's own, at this point of the screen.
    std::function<void(QPoint global)> contextMenu;

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A line: the pixels of its own box that the plan gives it, filled in the text colour; clicks fall
// through to the page beneath.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, std::vector<QRect> pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QRect> m_pixels;
};

// A vertical scroll bar that reports whole notches of the mouse wheel over it, + towards the user,
// instead of stepping by itself.
class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(QWidget* parent);
    std::function<void(int notches)> onWheel;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_partialNotch = 0;  // eighths of a degree not yet a whole notch
};

// Hands every key press and release of the widgets it watches to onKey, which says whether it was
// taken; one not taken goes on to the widget.
class KeyFilter : public QObject {
public:
    std::function<bool(QObject* target, const QKeyEvent& event)> onKey;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;
};

// What screen readers are told beyond Qt's own: the window is a frame named by its caption, a page a
// grouping named as the backend sets it, a link (ClickLabel::isLink) a link whose default action is a
// click, and lines nothing at all.
void InstallAccessibility();

MouseArgs MouseArgsOf(const QMouseEvent& event, int dotsPerInch);

}  // namespace ui::qt
