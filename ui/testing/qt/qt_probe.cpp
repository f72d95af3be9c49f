// Input goes to the window's QWindow as the platform would send it,
// so that Qt's own hit-testing, mouse grab and focus handling decide which widget gets it.
#include "ui/testing/qt/qt_probe.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <stdexcept>

#include "common/errors.h"

namespace ui::qt {

namespace {

// The family is the one the font asks for, which may differ from the face the system substitutes.
// A font sized in pixels has no point size, and pointSizeF() then gives -1.
ShownFont ShownFontOf(const QFont& font) {
    return {font.family().toStdString(),
            font.pointSizeF(),
            font.weight(),
            font.italic(),
            font.underline(),
            font.strikeOut()};
}

// Qt's own tooltip window, while one is made.
QWidget* ToolTipWindow() {
    // The tooltip's class is private to Qt, so it can only be recognised by its class name. The
    // window found may be hidden, so callers that need a tooltip on screen check isVisible() as
    // well.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel")) return widget;
    return nullptr;
}

PixelRect RectOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The lines a label draws: its own breaks, wrapping if it wraps, and only what fits its box.
QString DrawnLabelText(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect box = label.contentsRect();
    QStringList lines;
    for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
        // An empty paragraph stays in the list as an empty line, because a blank line still takes
        // up height when the lines are counted against the box below.
        if (!label.wordWrap() || paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, label.font());
        layout.beginLayout();
        // createLine() gives an invalid line once the paragraph is used up. The width must be set
        // before the line's start and length are read, as setting it is what breaks the text.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    QStringList shown;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line counts as drawn if its top lies inside the box, even when its lower part is cut
        // off. With a spacing of 15 and a box 40 high, the lines at 0, 15 and 30 stay and the one
        // at 45 goes.
        if (i * metrics.lineSpacing() >= box.height()) break;
        QString line = lines[i];
        const bool centred = label.alignment() & Qt::AlignHCenter;
        bool fromFront = false;
        // The width is measured again after each character dropped. Where three characters fit, a
        // centred "ABCDE" loses E, then A, and reads "BCD"; left-aligned it loses E, then D, and
        // reads "ABC".
        while (!line.isEmpty() && metrics.horizontalAdvance(line) > box.width()) {
            // A centred line too wide loses characters at both ends, a left-aligned one at its end.
            if (centred && fromFront)
                line.remove(0, 1);
            else
                line.chop(1);
            fromFront = !fromFront;
        }
        shown << line;
    }
    return shown.join(QLatin1Char('\n'));
}

// The style option a scroll bar paints with, which says where its arrows and thumb are. Its maker is
// protected; a pointer to it, named through a class that makes it public, is still QScrollBar's own.
class StyleOptionOf : public QScrollBar {
public:
    using QScrollBar::initStyleOption;
};

QStyleOptionSlider StyleOption(const QScrollBar& bar) {
    QStyleOptionSlider option;
    // A using-declaration only changes the access, so the pointer's class is QScrollBar and it can
    // be applied to any scroll bar without casting the bar to a type it is not.
    constexpr void (QScrollBar::*init)(QStyleOptionSlider*) const = &StyleOptionOf::initStyleOption;
    (bar.*init)(&option);
    return option;
}

}  // namespace

// Handling one event often posts others, so several rounds are run; the fixed count keeps a window
// that posts without end from hanging the test. processEvents() leaves deleteLater() objects
// alone, so their deletion is sent explicitly in each round.
void QtProbe::ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Takes a point in the control's own pixels to the top-level widget's, which SendMouse expects. It
// needs a built window, as Top() throws without one.
QPoint QtProbe::InTop(ControlId control, PixelPoint at) const {
    return Widget(control)->mapTo(&Top(), QPoint(at.x, at.y));
}

// As in Qt's own events, button is the one that changed and buttons are those held after the
// change. Delivery is synchronous: handlers have run by the time this returns and may have
// unloaded the window, so callers look at TopLevel() again before they send more.
void QtProbe::SendMouse(QEvent::Type type, QPoint inTop, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers) {
    // A built window has no QWindow until Qt has made its native window, so both are checked
    // before anything is sent.
    if (!TopLevel() || !TopLevel()->windowHandle()) throw WindowSystemError("输入");
    // A user cannot point at what is scrolled out of view.
    if (!TopLevel()->rect().contains(inTop)) throw std::out_of_range("the point lies outside the window");
    // HandCursorShown() later looks for the cursor at this point, since the desktop's real pointer
    // never moves.
    m_pointer = inTop;
    const QPointF local(inTop);
    QMouseEvent event(type, local, local, QPointF(TopLevel()->mapToGlobal(inTop)), button, buttons,
                      modifiers);
    QCoreApplication::sendEvent(TopLevel()->windowHandle(), &event);
}

// The middle of the control must be inside the window: a control scrolled so that its centre is
// out of view makes this throw, even if a part of it still shows.
void QtProbe::Click(ControlId control) {
    const QRect box = Widget(control)->rect();
    ClickAt(control, {box.width() / 2, box.height() / 2});
}

void QtProbe::ClickAt(ControlId control, PixelPoint at) {
    // The point is worked out once, before the press. A handler may move or destroy the control,
    // and the release must still come at the place of the press, as from a hand that did not move.
    const QPoint point = InTop(control, at);
    SendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    // The press may have been a click that unloaded the window; the release goes to the window that is there.
    if (TopLevel() && TopLevel()->windowHandle())
        SendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

// Button bits are 1 left, 2 right, 4 middle; shift bits are 1 Shift, 2 Ctrl, 4 Alt. For button 3
// the events are left down, right down, the move with both held, left up, right up. The control
// therefore also hears the presses and releases, not the move alone.
void QtProbe::MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) {
    Qt::MouseButtons held;
    if (buttons.button & 1) held |= Qt::LeftButton;
    if (buttons.button & 2) held |= Qt::RightButton;
    if (buttons.button & 4) held |= Qt::MiddleButton;
    Qt::KeyboardModifiers modifiers;
    if (buttons.shift & 1) modifiers |= Qt::ShiftModifier;
    if (buttons.shift & 2) modifiers |= Qt::ControlModifier;
    if (buttons.shift & 4) modifiers |= Qt::AltModifier;
    const QPoint point = InTop(control, at);
    // Qt drops a move with buttons that were never pressed, so they are pressed here first and let go
    // after, as at the end of a real drag.
    const Qt::MouseButton each[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    Qt::MouseButtons down;
    // The assignment inside the call adds the button to the held set before the event is made, so
    // each press already reports itself as held. The release loop clears it in the same way.
    for (Qt::MouseButton button : each)
        if (held & button) SendMouse(QEvent::MouseButtonPress, point, button, down |= button, modifiers);
    // A move changes no button, so the changed one is NoButton and only the held set is passed. If
    // a press unloaded the window, this throws instead of moving over nothing.
    SendMouse(QEvent::MouseMove, point, Qt::NoButton, held, modifiers);
    for (Qt::MouseButton button : each)
        if (TopLevel() && (held & button))
            SendMouse(QEvent::MouseButtonRelease, point, button, down &= ~button, modifiers);
}

// The events go straight to the widget and not through the window, so neither the window's choice
// of a focus widget nor its input method context plays a part. Focus is set first, as it would be
// for a user who types there.
void QtProbe::TypeText(ControlId control, const std::string& utf8) {
    QWidget* widget = Widget(control);
    widget->setFocus(Qt::OtherFocusReason);
    const QString text = QString::fromStdString(utf8);
    // An input method serves only a widget that takes its input (not a read-only box): there the keys
    // come one by one, as from a keyboard.
    if (!widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        // The loop runs over UTF-16 units, so a character beyond U+FFFF arrives as two key
        // presses, one for each surrogate. No key code is given; the text alone says what was
        // typed.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &release);
        }
        return;
    }
    // As an input method commits text: one event however long, like a paste.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

namespace {

// What one Qt key event needs: the key code, the modifiers held and the text that the key
// produces, which is empty for keys that type nothing.
struct QtKey {
    int code = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held; a Key_Tab with
// Shift would not look like what a keyboard sends. Tab, Enter, Escape and Space carry their
// control character or blank as text.
QtKey QtKeyOf(Key key) {
    switch (key) {
        case Key::Tab:
            return {Qt::Key_Tab, {}, QStringLiteral("\t")};
        case Key::ShiftTab:
            return {Qt::Key_Backtab, Qt::ShiftModifier, {}};
        case Key::Enter:
            return {Qt::Key_Return, {}, QStringLiteral("\r")};
        case Key::Escape:
            return {Qt::Key_Escape, {}, QStringLiteral("\x1b")};
        case Key::Space:
            return {Qt::Key_Space, {}, QStringLiteral(" ")};
        case Key::Down:
            return {Qt::Key_Down, {}, {}};
        case Key::Up:
            return {Qt::Key_Up, {}, {}};
        case Key::Left:
            return {Qt::Key_Left, {}, {}};
        case Key::Right:
            return {Qt::Key_Right, {}, {}};
        case Key::PageDown:
            return {Qt::Key_PageDown, {}, {}};
        case Key::PageUp:
            return {Qt::Key_PageUp, {}, {}};
        case Key::Home:
            return {Qt::Key_Home, {}, {}};
        case Key::End:
            return {Qt::Key_End, {}, {}};
    }
    return {};
}

}  // namespace

void QtProbe::PressKey(Key key) {
    HoldKey(key, 0);
}

// As X delivers a held key: the press, then a press marked as the auto-repeat's for each repeat.
void QtProbe::HoldKey(Key key, int repeats) {
    // HoldKey(Key::Down, 3) sends one plain press, three presses marked as repeats and one
    // release, five events in all. They go to the window, so Qt passes them to whichever widget
    // has the focus at that moment.
    const QtKey qtKey = QtKeyOf(key);
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        // A key may have unloaded the window; the next goes to the window that is there.
        if (!TopLevel() || !TopLevel()->windowHandle()) return false;
        QKeyEvent event(type, qtKey.code, qtKey.modifiers, qtKey.text, autoRepeat);
        QCoreApplication::sendEvent(TopLevel()->windowHandle(), &event);
        return true;
    };
    // Only the first press must find a window. Later events that find none are dropped without an
    // error, because the key itself may have closed it.
    if (!send(QEvent::KeyPress, false)) throw WindowSystemError("输入");
    for (int i = 0; i < repeats; ++i) send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false);
}

// Positive notches turn the wheel towards the user, as ScrollBar::onWheel counts them.
void QtProbe::Wheel(ControlId control, int notches) {
    const QRect box = Widget(control)->rect();
    const QPoint inTop = InTop(control, {box.width() / 2, box.height() / 2});
    if (!TopLevel()->rect().contains(inTop)) throw std::out_of_range("the point lies outside the window");
    m_pointer = inTop;
    // Qt measures the angle in eighths of a degree, 120 to a notch, and counts turning away from
    // the user as positive, hence the minus: 2 notches give -240. The pixel delta stays empty, as
    // for a plain mouse wheel.
    QWheelEvent event(QPointF(inTop), QPointF(TopLevel()->mapToGlobal(inTop)), QPoint(),
                      QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(TopLevel()->windowHandle(), &event);
}

// Clicks the arrow once for each line: the lower arrow for positive counts, the upper for negative
// ones, nothing for 0.
void QtProbe::ScrollLine(ControlId scrollBar, int lines) {
    for (int i = 0; i < std::abs(lines); ++i) {
        // The bar, its option and the arrow are looked up again for every click, as the handlers
        // of the last one may have rebuilt the window or changed the bar.
        auto* bar = Bar(scrollBar);
        const QStyleOptionSlider option = StyleOption(*bar);
        const QRect arrow = bar->style()->subControlRect(
            QStyle::CC_ScrollBar, &option,
            lines > 0 ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar);
        // Some styles draw scroll bars without arrows and give an empty rectangle for them; a
        // click at its centre would land on some other part of the bar.
        if (arrow.isEmpty()) throw WindowSystemError("滚动条无箭头");
        const QPoint point = bar->mapTo(TopLevel(), arrow.center());
        SendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        // The release ends the arrow's auto-repeat; a bar left pressed would go on stepping by its
        // timer.
        if (TopLevel()) SendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    }
}

// A drag may span several calls. With release false the thumb stays held and m_dragAt keeps the
// pointer's place, so the next call goes on from there without a new press.
void QtProbe::DragThumb(ControlId scrollBar, int toValue, bool release) {
    auto* bar = Bar(scrollBar);
    const QStyleOptionSlider option = StyleOption(*bar);
    QStyle* style = bar->style();
    const QRect groove =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    // A window unloaded in the middle of a drag took the held thumb with it.
    if (m_dragTop != TopLevel()) m_dragAt.reset();
    if (!m_dragAt) {
        m_dragTop = TopLevel();
        const QPoint grip = bar->mapTo(TopLevel(), thumb.center());
        SendMouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        // Recorded only after the press was delivered, so a press that throws does not leave a
        // drag that never began.
        m_dragAt = grip;
    }
    // The thumb's top can travel over the groove less the thumb's own height. With a groove at 16,
    // 200 high, and a thumb of 40, the span is 160; for a range of 0 to 100 the value 50 lies at
    // 80, so the top belongs at 96.
    const int span = groove.height() - thumb.height();
    const int targetTop = groove.top() + QStyle::sliderPositionFromValue(option.minimum, option.maximum,
                                                                         toValue, span, option.upsideDown);
    // The pointer moves by the distance the thumb still has to go, measured from where it stands
    // now, so it keeps its grip on the same spot of the thumb. Only the vertical part changes.
    const QPoint to = *m_dragAt + QPoint(0, targetTop - thumb.top());
    SendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    m_dragAt = to;
    if (release) {
        // Cleared before the release is sent: if the move unloaded the window, the release throws,
        // and the next drag must still start afresh.
        m_dragAt.reset();
        SendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
}

void QtProbe::MoveWindow(PixelPoint topLeft) {
    if (!TopLevel()) throw WindowSystemError("移动窗口");
    // For a top-level widget move() places the corner of the frame, while ClientRect() reads the
    // area inside it. The two therefore differ by the title bar and border wherever the window has
    // them.
    TopLevel()->move(topLeft.x, topLeft.y);
}

// Closing only asks: the request reaches TopWidget::closeEvent, and it is for onClose to unload
// the window.
void QtProbe::CloseByFrame() {
    if (!TopLevel()) throw WindowSystemError("关闭窗口");
    if (QWindow* window = TopLevel()->windowHandle()) {
        // Through the platform window, as the frame's close box does.
        window->close();
    } else {
        TopLevel()->close();
    }
}

bool QtProbe::WindowVisible() const {
    return TopLevel() && TopLevel()->isVisible();
}

int QtProbe::TopLevelWindows() const {
    // Counts all of the application's top-level widgets, hidden ones and tooltips, menus and
    // message boxes included, so compare counts taken in like states.
    return static_cast<int>(QApplication::topLevelWidgets().size());
}

PixelRect QtProbe::ClientRect() const {
    if (!TopLevel()) throw WindowSystemError("读取窗口位置");
    // geometry() leaves the frame out and is in screen coordinates for a top-level widget.
    return RectOf(TopLevel()->geometry());
}

PixelPoint QtProbe::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The whole primary screen, including what desktop panels cover; without a screen the result
    // is a default PixelPoint.
    return screen ? PixelPoint{screen->geometry().width(), screen->geometry().height()} : PixelPoint{};
}

PixelRect QtProbe::Geometry(ControlId control) const {
    return RectOf(Box(control));
}

std::optional<ControlId> QtProbe::Focus() const {
    if (!TopLevel()) return std::nullopt;
    // This is the window's own focus widget, which it keeps while another window is active, so the
    // answer does not depend on the desktop giving the test window the keyboard.
    const QWidget* focus = TopLevel()->focusWidget();
    for (ControlId id = 0; id < Controls(); ++id)
        if (Widget(id) == focus) return id;
    return std::nullopt;
}

// The casts rely on Kind() naming the widget's real class. A label gives only what fits its box,
// but a text box gives its whole text, even what is scrolled out of sight, and a button keeps the
// "&" of its access key.
std::string QtProbe::ShownText(ControlId control) const {
    const QWidget* widget = Widget(control);
    switch (Kind(control)) {
        case ControlKind::Label:
            return DrawnLabelText(*static_cast<const QLabel*>(widget)).toStdString();
        case ControlKind::TextBox:
            return static_cast<const QLineEdit*>(widget)->text().toStdString();
        case ControlKind::CommandButton:
            return static_cast<const QPushButton*>(widget)->text().toStdString();
        default:
            return {};
    }
}

ShownFont QtProbe::Font(ControlId control) const {
    return ShownFontOf(Widget(control)->font());
}

// Asks Qt's accessibility layer for what a screen reader would be given, which includes what
// InstallAccessibility() adds. Roles not listed here leave info.role at its default.
AccessibleInfo QtProbe::Accessible(ControlId control) const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Widget(control));
    if (!accessible) return {};
    AccessibleInfo info{accessible->text(QAccessible::Name).toStdString(),
                        accessible->text(QAccessible::Description).toStdString()};
    switch (accessible->role()) {
        case QAccessible::EditableText:
            info.role = AccessibleRole::Text;
            break;
        case QAccessible::Button:
            info.role = AccessibleRole::Button;
            break;
        case QAccessible::Link:
            info.role = AccessibleRole::Link;
            break;
        case QAccessible::StaticText:
            info.role = AccessibleRole::Label;
            break;
        default:
            break;
    }
    return info;
}

// The pointer comes to rest on the control, and Qt's tooltip timer asks it, as here, for its tooltip.
std::optional<std::string> QtProbe::HoverToolTip(ControlId control) {
    // A tooltip already up lingers for a moment when the next one is refused; a user has moved away since.
    if (QWidget* shown = ToolTipWindow()) shown->hide();
    QWidget* widget = Widget(control);
    const QPoint centre = widget->rect().center();
    // The move puts the pointer on the control for real, so its mouse handlers run and m_pointer
    // is updated; a control whose centre is out of view throws here.
    SendMouse(QEvent::MouseMove, InTop(control, {centre.x(), centre.y()}), Qt::NoButton, Qt::NoButton);
    // Sent straight to the widget in place of waiting for Qt's tooltip delay. A TextEdit then asks
    // toolTipText for the text, and no text means no tooltip.
    QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QCoreApplication::sendEvent(widget, &help);
    ProcessEvents();
    if (!QToolTip::isVisible()) return std::nullopt;
    return QToolTip::text().toStdString();
}

ShownFont QtProbe::ToolTipFont() const {
    QWidget* shown = ToolTipWindow();
    // Qt may keep the tooltip window for a while after hiding it, so finding one does not yet mean
    // that a tooltip is shown.
    if (!shown || !shown->isVisible()) throw WindowSystemError("没有显示提示");
    return ShownFontOf(shown->font());
}

PixelPoint QtProbe::ToolTipSize() const {
    QWidget* shown = ToolTipWindow();
    if (!shown || !shown->isVisible()) throw WindowSystemError("没有显示提示");
    return {shown->width(), shown->height()};
}

namespace {
// "复制(&C)\tCtrl+C" as a user reads it: "复制".
std::string Read(QString text) {
    // The shortcut follows the tab, so only the part before it is kept. The pattern takes a
    // bracketed access key away as a whole and otherwise just the "&", so "&Copy" becomes "Copy".
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral(R"(\(&.\)|&)")));
    return text.toStdString();
}
}  // namespace

// Opens the box's menu as the keyboard's menu key does, reads its entries and, if choose is given,
// picks the entry with that text. The menu is closed again in either case.
std::vector<ShownMenuItem> QtProbe::OpenContextMenu(ControlId textBox,
                                                    const std::optional<std::string>& choose) {
    QWidget* edit = Widget(textBox);
    edit->setFocus(Qt::OtherFocusReason);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, edit->rect().center(),
                            edit->mapToGlobal(edit->rect().center()));
    QCoreApplication::sendEvent(edit, &event);
    ProcessEvents();
    // These lines are reached only after the event handler has returned, so the menu has to open
    // without a modal loop of its own.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) throw WindowSystemError("没有显示菜单");
    std::vector<ShownMenuItem> shown;
    QAction* target = nullptr;
    for (QAction* action : menu->actions()) {
        // A separator is listed as an empty, disabled entry, so positions in the result match
        // those on the menu. It is never a candidate for choose.
        const std::string text = action->isSeparator() ? "" : Read(action->text());
        shown.push_back({text, !action->isSeparator() && action->isEnabled()});
        if (choose && !action->isSeparator() && text == *choose) target = action;
    }
    // A disabled entry cannot be chosen: the menu closes as a user's Enter on it would leave it.
    if (target && target->isEnabled()) {
        // Return triggers the active entry, so the entry is made active first. This goes through
        // the menu's own key handling, which also closes it.
        menu->setActiveAction(target);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
    } else {
        menu->close();
    }
    ProcessEvents();
    // Checked last, so that the menu is already closed when this throws. An entry that exists but
    // is disabled does not throw; the caller sees its state in the list.
    if (choose && !target) throw std::invalid_argument("no entry " + *choose + " on the menu");
    return shown;
}

std::string QtProbe::ClipboardText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

Colour QtProbe::TextColour(ControlId control) const {
    const QWidget* widget = Widget(control);
    // Asking by role alone uses the palette's current group, so a disabled widget gives its
    // disabled colour. The role is the one the widget itself draws its text with.
    const QColor colour = widget->palette().color(widget->foregroundRole());
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

Alignment QtProbe::TextAlignment(ControlId control) const {
    const QWidget* widget = Widget(control);
    const ControlKind kind = Kind(control);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (kind == ControlKind::Label)
        alignment = static_cast<const QLabel*>(widget)->alignment();
    else if (kind == ControlKind::TextBox)
        alignment = static_cast<const QLineEdit*>(widget)->alignment();
    else if (kind == ControlKind::CommandButton)
        alignment = Qt::AlignHCenter;
    // Only the horizontal centre bit is tested, so AlignCenter counts as centred and right
    // alignment is reported as Left.
    return alignment & Qt::AlignHCenter ? Alignment::Centre : Alignment::Left;
}

bool QtProbe::IsAbove(ControlId upper, ControlId lower) const {
    const QWidget* up = Widget(upper);
    const QWidget* down = Widget(lower);
    // Stacking order is only comparable between children of one parent. For others the answer is
    // false both ways round, so false does not prove that upper lies below.
    if (!up->parentWidget() || up->parentWidget() != down->parentWidget()) return false;
    const QObjectList& siblings = up->parentWidget()->children();
    // Qt paints siblings in the order of the child list, later ones on top, and raise() moves a
    // widget to its end.
    return siblings.indexOf(up) > siblings.indexOf(down);
}

bool QtProbe::HandCursorShown() const {
    // An application-wide override cursor hides whatever the widgets set, so it decides alone when
    // there is one.
    if (const QCursor* cursor = QGuiApplication::overrideCursor())
        return cursor->shape() == Qt::PointingHandCursor;
    if (!TopLevel()) return false;
    // From the innermost widget under the last sent pointer position, the first one outwards with
    // a cursor of its own decides, as an unset cursor is inherited from the parent.
    for (const QWidget* widget = TopLevel()->childAt(m_pointer); widget; widget = widget->parentWidget())
        if (widget->testAttribute(Qt::WA_SetCursor))
            return widget->cursor().shape() == Qt::PointingHandCursor;
    return false;
}

Picture QtProbe::GrabClient() const {
    // Rendered at the screen's pixel ratio, as the screen shows it.
    const QImage image = Top().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The sizes are in device pixels: a client area 400 wide at a ratio of 2 gives a width of 800
    // and a scale of 2.
    Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.scale = image.devicePixelRatio();
    picture.rgb.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    // Rows run from the top, without padding, so pixel (x, y) is at y * width + x: at a width of
    // 800, (5, 2) is entry 1605. The mask drops the unused top byte and leaves 0xRRGGBB.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) picture.rgb.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return picture;
}

TopWidget& QtProbe::Top() const {
    TopWidget* top = TopLevel();
    if (!top) throw WindowSystemError("窗口未建立");
    return *top;
}

QScrollBar* QtProbe::Bar(ControlId control) const {
    // The kind is checked because the static cast below checks nothing itself.
    if (Kind(control) != ControlKind::VScrollBar) throw WindowSystemError("不是滚动条");
    return static_cast<QScrollBar*>(Widget(control));
}

// What is built, read from the backend's own state as its friend.

TopWidget* QtProbe::TopLevel() const {
    // Null while no window is built. It is read anew on each call, so after a handler has run
    // callers see the window that is there now.
    return m_backend.m_top;
}

std::size_t QtProbe::Controls() const {
    return m_backend.m_controls.size();
}

QWidget* QtProbe::Widget(ControlId control) const {
    // The widget belongs to the top-level widget and dies with it, so the pointer must not be kept
    // across an event that may unload the window.
    return m_backend.At(control).widget;
}

ControlKind QtProbe::Kind(ControlId control) const {
    return m_backend.At(control).kind;
}

QRect QtProbe::Box(ControlId control) const {
    const QtBackend::Built& built = m_backend.At(control);
    // Takes the parent's border offset off again to get back to the plan's coordinates: a widget
    // at (12, 8) in a page with an offset of (1, 1) is reported at (11, 7).
    return built.widget->geometry().translated(-built.offset);
}

}  // namespace ui::qt

namespace ui {

std::unique_ptr<TestProbe> MakeProbe(Backend& backend) {
    // The cast to a reference throws std::bad_cast for any other backend. That includes a
    // BackendStandIn around a Qt one, for which its Real() has to be passed.
    return std::make_unique<qt::QtProbe>(dynamic_cast<qt::QtBackend&>(backend));
}

}  // namespace ui
