#include "ui/qt/qt_backend.h"

#include <malloc.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

#include "common/errors.h"
#include "program_icon_pixels.h"
#include "ui/keyboard.h"
#include "ui/property_contract.h"
#include "ui/qt/qt_application.h"

namespace ui::qt {

namespace {

QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Debian has no 宋体; these Song faces have its full-width metrics, and the .deb depends on the first.
const QStringList kSongStandIns{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                                QStringLiteral("Noto Serif CJK SC")};

// 宋体 where it is installed, else the first stand-in installed, asked for by its own family: for a family
// it does not have, Qt asks fontconfig for a list of fallbacks, a tenth of the start's work.
QStringList FamiliesOf(const QString& face) {
    if (face != QStringLiteral("宋体")) return {face};
    static const QStringList song = [&] {
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(face)) return QStringList{face};
        for (const QString& standIn : kSongStandIns)
            if (installed.contains(standIn)) return QStringList{standIn};
        return QStringList{face};
    }();
    return song;
}

QFont FontOf(const FontDesign& design) {
    QFont font;
    font.setFamilies(FamiliesOf(Q(design.face)));
    font.setPointSizeF(design.points);
    font.setWeight(static_cast<QFont::Weight>(design.weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// From its pixels: reading a PNG would load Qt's image format plugins, which nothing else at start needs.
QIcon ProgramIcon() {
    QIcon icon;
    // Each image reads the words in place; the pixmap made from it is a copy.
    icon.addPixmap(QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(kProgramIcon16), 16, 16, QImage::Format_ARGB32)));
    icon.addPixmap(QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(kProgramIcon32), 32, 32, QImage::Format_ARGB32)));
    return icon;
}

void EnsureApplication() {
    // A pasted text of megabytes is freed right after it is read; with glibc's sliding threshold its buffer
    // would stay in the heap for good. A fixed threshold gives large buffers back to the system.
    static const bool threshold = mallopt(M_MMAP_THRESHOLD, 64 * 1024) == 1;
    (void)threshold;
    StartApplication();
    static bool once = [] {
        // Clear destroys the only window in the middle of a handler; the window layer decides when to end.
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setWindowIcon(ProgramIcon());
        InstallAccessibility();
        return true;
    }();
    (void)once;
}

QRect RectOf(const PixelRect& box) {
    return {box.left, box.top, box.width, box.height};
}

Qt::Alignment Horizontal(Alignment alignment) {
    return alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

QtBackend::QtBackend() {
    EnsureApplication();
    m_keys.onKey = [this](QObject* target, const QKeyEvent& event) { return KeyPressed(target, event); };
}

QtBackend::~QtBackend() {
    Destroy();
}

const QtBackend::Built& QtBackend::At(ControlId control) const {
    if (!m_top || control >= m_controls.size()) throw WindowSystemError("控件未建立");
    return m_controls[control];
}

int QtBackend::DotsPerInch() const {
    // Qt's pixels are logical ones: it scales them to the screen itself.
    return m_dotsPerInch;
}

void QtBackend::Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) {
    if (m_top) throw WindowSystemError("窗口已建立");
    auto* top = new TopWidget;
    top->setWindowTitle(Q(design.caption));
    top->setFixedSize(plan.clientWidth, plan.clientHeight);
    top->setFont(FontOf(design.font));
    top->onClose = [this] {
        if (m_sink) m_sink->OnCloseRequested();
    };
    m_scrollSteps = plan.scrollSteps;
    m_top = top;
    m_sink = &sink;
    m_shownSinceBuild = false;
    m_controls.reserve(design.controls.size());
    try {
        for (ControlId id = 0; id < design.controls.size(); ++id)
            MakeControl(design.controls[id], plan.controls[id], id);
    } catch (...) {
        Destroy();
        throw;
    }

    // Qt's focus chain wraps by itself.
    for (std::size_t i = 1; i < plan.tabOrder.size(); ++i)
        QWidget::setTabOrder(m_controls[plan.tabOrder[i - 1]].widget, m_controls[plan.tabOrder[i]].widget);
    m_firstFocus = plan.firstFocus ? m_controls[*plan.firstFocus].widget : nullptr;

    // What the plan calls each control: a box by its label, a link by its address, the page and the bar.
    for (ControlId id = 0; id < design.controls.size(); ++id)
        if (!plan.controls[id].accessibleName.empty())
            m_controls[id].widget->setAccessibleName(Q(plan.controls[id].accessibleName));
    QToolTip::setFont(FontOf(design.font));
    DescriptionsDue();

    for (ControlId id : plan.raiseOrder) m_controls[id].widget->raise();
    top->installEventFilter(&m_keys);
}

void QtBackend::MakeControl(const ControlDesign& design, const PlannedControl& planned, ControlId id) {
    QWidget* container = planned.parent ? m_controls[*planned.parent].client : m_top;
    const QPoint offset = planned.parent ? m_controls[*planned.parent].childOrigin : QPoint();
    auto notify = [this, id](Event event, const MouseArgs& mouse) {
        if (m_sink) m_sink->OnControlEvent(id, event, mouse);
    };
    Built built{design.kind, nullptr, nullptr, offset, QPoint()};
    switch (design.kind) {
        case ControlKind::CommandButton: {
            auto* button = new PushButton(Q(planned.text), container);
            m_connections.push_back(QObject::connect(button, &QPushButton::clicked,
                                                     [notify] { notify(Event::Click, MouseArgs{}); }));
            built.widget = button;
            break;
        }
        case ControlKind::Label: {
            auto* label = new ClickLabel(container, m_dotsPerInch);
            label->isLink = planned.role == AccessibleRole::Link;
            label->setTextFormat(Qt::PlainText);
            label->setText(Q(planned.text));
            label->setWordWrap(false);
            label->setAlignment(Horizontal(planned.alignment) | Qt::AlignTop);
            // A label paints the page's own colour, so one stacked over another hides what lies beneath.
            label->setAutoFillBackground(true);
            label->onEvent = notify;
            built.widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new TextEdit(container);
            edit->toolTipText = [this, id] { return ToolTipText(id); };
            // A box without commands of its own keeps the toolkit's menu as it is.
            if (!design.contextCommands.empty()) {
                edit->contextMenu = [this, id](QPoint at) { ShowContextMenu(id, at); };
                built.menu = ContextMenuEntries(design);
            }
            // What a tooltip shows depends on the boxes: a screen reader's description follows each change.
            m_connections.push_back(
                QObject::connect(edit, &QLineEdit::textChanged, [this] { DescriptionsDue(); }));
            edit->setMaxLength(contract::kTextBoxLimit);
            edit->setReadOnly(design.readOnly);
            edit->setAlignment(Horizontal(planned.alignment) | Qt::AlignVCenter);
            edit->setText(Q(planned.text));
            built.widget = edit;
            break;
        }
        case ControlKind::PictureBox: {
            auto* page = new PageBox(container);
            built.widget = page;
            built.client = page;
            break;
        }
        case ControlKind::VScrollBar: {
            auto* bar = new ScrollBar(container);
            bar->setRange(0, 0);
            bar->setSingleStep(m_scrollSteps.line);
            bar->setPageStep(m_scrollSteps.page);
            bar->onWheel = [this, id](int notches) { Wheeled(id, notches); };
            // Change once per change of the value, not while the thumb is dragged.
            bar->setTracking(false);
            bar->setFocusPolicy(Qt::StrongFocus);
            m_connections.push_back(QObject::connect(bar, &QScrollBar::valueChanged,
                                                     [notify](int) { notify(Event::Change, MouseArgs{}); }));
            built.widget = bar;
            break;
        }
        case ControlKind::Line: {
            std::vector<QRect> pixels;
            for (const PixelRect& run : planned.linePixels)
                pixels.push_back(RectOf(run).translated(-planned.box.left, -planned.box.top));
            built.widget = new LineWidget(container, std::move(pixels));
            break;
        }
    }
    QWidget* widget = built.widget;
    widget->installEventFilter(&m_keys);
    widget->setGeometry(RectOf(planned.box).translated(offset));
    if (!planned.takesFocus) widget->setFocusPolicy(Qt::NoFocus);
    if (design.font) widget->setFont(FontOf(*design.font));
    if (planned.foreColour) {
        QPalette palette = widget->palette();
        palette.setColor(widget->foregroundRole(), QColor(planned.foreColour->red, planned.foreColour->green,
                                                          planned.foreColour->blue));
        widget->setPalette(palette);
    }
    if (!built.client) built.client = m_top;
    // A page's children start inside its border, known once it has its box.
    if (auto* page = dynamic_cast<PageBox*>(widget)) built.childOrigin = page->Origin();
    m_controls.push_back(built);
}

std::optional<QString> QtBackend::ToolTipText(ControlId control) {
    if (!m_sink) return std::nullopt;
    const std::optional<std::string> text = m_sink->OnToolTipRequested(control);
    // A report of the handler's failure may have let the user close the window meanwhile.
    if (!m_top || control >= m_controls.size()) return std::nullopt;
    const QString shown = text ? Q(*text) : QString();
    m_controls[control].widget->setAccessibleDescription(shown);
    if (!text) return std::nullopt;
    return shown;
}

// Qt's own edit menu, in the program's language as Qt's texts are, and the design's commands after it.
// It is not modal, as Qt's own: a command chosen after the window was unloaded does nothing.
void QtBackend::ShowContextMenu(ControlId control, QPoint at) {
    if (!m_top || control >= m_controls.size()) return;
    // Asked first: a failure reported meanwhile may have let the user close the window.
    std::vector<bool> enabled;
    for (const MenuEntry& entry : m_controls[control].menu)
        enabled.push_back(entry.action == MenuAction::Command && m_sink &&
                          m_sink->ContextCommandEnabled(control, entry.command));
    if (!m_top || control >= m_controls.size()) return;
    auto* edit = static_cast<QLineEdit*>(m_controls[control].widget);
    QMenu* menu = edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    for (std::size_t i = 0; i < m_controls[control].menu.size(); ++i) {
        const MenuEntry& entry = m_controls[control].menu[i];
        if (entry.action != MenuAction::Command) continue;
        QAction* action = menu->addAction(Q(entry.text));
        action->setEnabled(enabled[i]);
        QObject::connect(action, &QAction::triggered, menu,
                         [this, control, command = entry.command, top = QPointer<TopWidget>(m_top)] {
                             if (top && top == m_top && m_sink) m_sink->OnContextCommand(control, command);
                         });
    }
    menu->popup(at);
}

void QtBackend::CopyToClipboard(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw WindowSystemError("clipboard");
    clipboard->setText(Q(text));
}

// Once the handler that changed the boxes has returned: the tooltips are the app's to work out, and
// not in the middle of one of its handlers.
void QtBackend::DescriptionsDue() {
    if (m_descriptionsDue || !m_top) return;
    m_descriptionsDue = true;
    QTimer::singleShot(0, m_top, [this, top = m_top] {
        if (top != m_top) return;  // unloaded meanwhile: a new window asks for its own
        m_descriptionsDue = false;
        for (ControlId id = 0; id < m_controls.size(); ++id)
            if (m_top && m_controls[id].kind == ControlKind::TextBox) ToolTipText(id);
    });
}

void QtBackend::Centre() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Before the window manager has framed a new window its frame is unknown: take the last one's.
    const QSize outer = m_top->size().grownBy(m_frameMargins);
    const PixelPoint origin =
        CentredOrigin({0, 0, outer.width(), outer.height()},
                      {available.x(), available.y(), available.width(), available.height()});
    m_top->move(origin.x, origin.y);
}

// ---- keys and the wheel, as the layer's rules answer them ----

std::optional<ControlId> QtBackend::ControlOf(const QObject* widget) const {
    for (ControlId id = 0; id < m_controls.size(); ++id)
        if (m_controls[id].widget == widget) return id;
    return std::nullopt;
}

namespace {

// The keys the layer's rules know, by Qt's names; Backtab is Shift+Tab.
constexpr std::pair<int, KeyName> kKeyNames[] = {
    {Qt::Key_Tab, KeyName::Tab},     {Qt::Key_Backtab, KeyName::Tab},   {Qt::Key_Return, KeyName::Enter},
    {Qt::Key_Enter, KeyName::Enter}, {Qt::Key_Space, KeyName::Space},   {Qt::Key_Escape, KeyName::Escape},
    {Qt::Key_Left, KeyName::Left},   {Qt::Key_Right, KeyName::Right},   {Qt::Key_Up, KeyName::Up},
    {Qt::Key_Down, KeyName::Down},   {Qt::Key_PageUp, KeyName::PageUp}, {Qt::Key_PageDown, KeyName::PageDown},
    {Qt::Key_Home, KeyName::Home},   {Qt::Key_End, KeyName::End},
};

}  // namespace

bool QtBackend::KeyPressed(QObject* target, const QKeyEvent& event) {
    if (!m_top || !m_sink) return false;
    const std::optional<ControlId> focused = ControlOf(target);
    if (!focused && target != m_top) return false;
    KeyStroke stroke;
    stroke.key = KeyNameOf(kKeyNames, event.key());
    stroke.down = event.type() == QEvent::KeyPress;
    stroke.repeat = event.isAutoRepeat();
    stroke.shift = (event.modifiers() & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    stroke.controlOrAlt = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    static constexpr KeyActions<QtBackend> kActions{&QtBackend::KeyClick, &QtBackend::KeyFocus,
                                                    &QtBackend::KeyScroll};
    return CarryOut(*this, kActions, focused, stroke, m_sink->OnKey(focused, stroke));
}

void QtBackend::KeyClick(ControlId control) {
    m_sink->OnControlEvent(control, Event::Click, MouseArgs{});
}

void QtBackend::KeyFocus(ControlId to, bool selectText, bool backward) {
    QWidget* widget = m_controls[to].widget;
    // As a key's move: the style then draws the focused button's focus frame, as after Qt's own Tab.
    widget->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    if (selectText) static_cast<QLineEdit*>(widget)->selectAll();
}

void QtBackend::KeyScroll(ControlId bar, ScrollRequest request) {
    auto* scrollBar = static_cast<QScrollBar*>(m_controls[bar].widget);
    scrollBar->setValue(ScrolledValue(m_scrollSteps, request, scrollBar->value(), scrollBar->maximum()));
}

void QtBackend::Wheeled(ControlId control, int notches) {
    if (!m_top || control >= m_controls.size()) return;
    auto* bar = static_cast<QScrollBar*>(m_controls[control].widget);
    bar->setValue(WheeledValue(m_scrollSteps, notches, bar->value(), bar->maximum()));
}

void QtBackend::Show() {
    if (!m_top) throw WindowSystemError("窗口未建立");
    if (m_shownSinceBuild) {
        m_top->show();
        return;
    }
    m_shownSinceBuild = true;
    Centre();
    m_top->show();
    m_top->activateWindow();
    if (m_firstFocus) m_firstFocus->setFocus(Qt::OtherFocusReason);
    if (m_frameMargins.isNull()) CentreOnceFramed(QPointer<TopWidget>(m_top), 25);
    PaintAhead();
}

// While the window manager frames and maps a new window, nothing is drawn: Qt paints once the window is
// exposed, and most of that painting is the first rendering of each glyph. The window is painted once
// meanwhile into a scratch image, so that the first frame finds its glyphs rendered and cached.
void QtBackend::PaintAhead() {
    if (m_paintedAhead) return;
    m_paintedAhead = true;
    // On X the map request is sent now; elsewhere it may wait for the event loop, and painting ahead
    // would only hold the window back.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_flush(x11->connection());
    const qreal ratio = m_top->devicePixelRatioF();
    QImage scratch(m_top->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    m_top->render(&scratch);
}

// The first window is placed before the window manager has framed it; once the frame is known it is
// centred again, and every later window is centred right away with that frame.
void QtBackend::CentreOnceFramed(QPointer<TopWidget> top, int triesLeft) {
    QTimer::singleShot(20, &m_timers, [this, top, triesLeft] {
        if (!top || top != m_top || !top->windowHandle()) return;
        const QMargins margins = top->windowHandle()->frameMargins();
        if (margins.isNull()) {
            if (triesLeft > 1) CentreOnceFramed(top, triesLeft - 1);
            return;
        }
        m_frameMargins = margins;
        Centre();
    });
}

void QtBackend::Destroy() {
    if (!m_top) return;
    if (QWindow* window = m_top->windowHandle(); window && !window->frameMargins().isNull())
        m_frameMargins = window->frameMargins();
    for (const auto& connection : m_connections) QObject::disconnect(connection);
    m_connections.clear();
    for (const Built& built : m_controls) {
        if (built.kind == ControlKind::Label) static_cast<ClickLabel*>(built.widget)->onEvent = nullptr;
        if (built.kind == ControlKind::TextBox) {
            static_cast<TextEdit*>(built.widget)->toolTipText = nullptr;
            static_cast<TextEdit*>(built.widget)->contextMenu = nullptr;
        }
        if (built.kind == ControlKind::VScrollBar) static_cast<ScrollBar*>(built.widget)->onWheel = nullptr;
    }
    m_descriptionsDue = false;
    m_top->onClose = nullptr;
    // The widget whose click is being handled may be among these: Qt deletes them once it has returned.
    m_top->hide();
    m_top->deleteLater();
    m_top = nullptr;
    m_controls.clear();
    m_firstFocus = nullptr;
    m_sink = nullptr;
}

std::string QtBackend::Text(ControlId control) const {
    const Built& built = At(control);
    switch (built.kind) {
        case ControlKind::TextBox:
            return Utf8(static_cast<QLineEdit*>(built.widget)->text());
        case ControlKind::CommandButton:
            return Utf8(static_cast<QPushButton*>(built.widget)->text());
        case ControlKind::Label:
            return DesignText(ControlKind::Label, Utf8(static_cast<QLabel*>(built.widget)->text()));
        default:
            throw WindowSystemError("读取文本");
    }
}

void QtBackend::SetText(ControlId control, std::string_view text) {
    const Built& built = At(control);
    switch (built.kind) {
        case ControlKind::TextBox:
            static_cast<QLineEdit*>(built.widget)->setText(Q(text));
            break;
        case ControlKind::CommandButton:
            static_cast<QPushButton*>(built.widget)->setText(Q(text));
            break;
        case ControlKind::Label:
            static_cast<QLabel*>(built.widget)->setText(Q(ShownText(ControlKind::Label, text)));
            break;
        default:
            throw WindowSystemError("设置文本");
    }
}

void QtBackend::MoveTop(ControlId control, int pixels) {
    const Built& built = At(control);
    built.widget->move(built.widget->x(), pixels + built.offset.y());
}

std::int16_t QtBackend::ScrollValue(ControlId control) const {
    return static_cast<std::int16_t>(static_cast<ScrollBar*>(At(control).widget)->value());
}

void QtBackend::SetScrollValue(ControlId control, std::int16_t value) {
    static_cast<ScrollBar*>(At(control).widget)->setValue(value);
}

std::int16_t QtBackend::ScrollMax(ControlId control) const {
    return static_cast<std::int16_t>(static_cast<ScrollBar*>(At(control).widget)->maximum());
}

void QtBackend::SetScrollMax(ControlId control, std::int16_t value) {
    static_cast<ScrollBar*>(At(control).widget)->setMaximum(value);
}

void QtBackend::ShowErrorBox(std::string_view caption, std::string_view message) {
    QMessageBox box(QMessageBox::Critical, Q(caption), Q(message), QMessageBox::Ok,
                    m_top && m_top->isVisible() ? m_top : nullptr);
    box.exec();
}

void QtBackend::RunEventLoop() {
    if (m_quitPending) {
        m_quitPending = false;
        return;
    }
    m_inLoop = true;
    QApplication::exec();
    m_inLoop = false;
    m_quitPending = false;
}

void QtBackend::QuitEventLoop() {
    // Asked before the loop runs, the loop must not start at all.
    m_quitPending = true;
    if (m_inLoop) QCoreApplication::exit(0);
}

}  // namespace ui::qt

namespace ui {

std::unique_ptr<Backend> MakeBackend() {
    return std::make_unique<qt::QtBackend>();
}

}  // namespace ui
