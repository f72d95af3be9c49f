#include "ui/qt/qt_backend.h"

#include <malloc.h>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>

#include "common/errors.h"

// Outside any namespace: the resource's initialiser is a global function, and naming it here keeps
// the linker from dropping it out of the static library.
static void InitIconResource() {
    Q_INIT_RESOURCE(program_icon);
}

namespace ui::qt {

namespace {

QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QFont FontOf(const FontDesign& design) {
    QFont font(Q(design.face));
    font.setPointSizeF(design.points);
    font.setWeight(static_cast<QFont::Weight>(design.weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void EnsureApplication() {
    // A pasted text of megabytes is freed right after it is read; with glibc's sliding threshold its buffer
    // would stay in the heap for good. A fixed threshold gives large buffers back to the system.
    static const bool threshold = mallopt(M_MMAP_THRESHOLD, 64 * 1024) == 1;
    (void)threshold;
    if (!QApplication::instance()) {
        // The program has no command line: Qt sees a name and nothing it could take for an option.
        static int argc = 1;
        static char name[] = "shoulifei";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // lives as long as the process
    }
    static bool once = [] {
        // Clear destroys the only window in the middle of a handler; the window layer decides when to end.
        QApplication::setQuitOnLastWindowClosed(false);
        InitIconResource();
        QIcon icon;
        icon.addFile(QStringLiteral(":/icon/program-16.png"), QSize(16, 16));
        icon.addFile(QStringLiteral(":/icon/program-32.png"), QSize(32, 32));
        QApplication::setWindowIcon(icon);
        // Debian has no 宋体; these Song faces have the same full-width metrics.
        QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                           QStringLiteral("AR PL SungtiL GB"),
                                                           QStringLiteral("Noto Serif CJK SC")});
        return true;
    }();
    (void)once;
}

int Pixels(double twips) {
    return TwipsToPixels(twips);
}

QString LabelText(const std::string& designText) {
    QString text = Q(designText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

QtBackend::QtBackend() {
    EnsureApplication();
}

QtBackend::~QtBackend() {
    Destroy();
}

const QtBackend::Built& QtBackend::At(ControlId control, const char* operation) const {
    if (!m_top || control >= m_controls.size()) throw WindowSystemError(operation);
    return m_controls[control];
}

template <class W>
W* QtBackend::As(ControlId control, ControlKind kind, const char* operation) const {
    const Built& built = At(control, operation);
    if (built.kind != kind) throw WindowSystemError(operation);
    return static_cast<W*>(built.widget);
}

void QtBackend::Build(const WindowDesign& design, EventSink& sink) {
    Destroy();
    m_caption = Q(design.caption);
    auto* top = new TopWidget;
    top->setWindowTitle(m_caption);
    top->setFixedSize(Pixels(design.clientWidth), Pixels(design.clientHeight));
    top->setFont(FontOf(design.font));
    top->onClose = [this] { ClosedByUser(); };
    m_top = top;
    m_sink = &sink;
    m_shownSinceBuild = false;

    m_controls.reserve(design.controls.size());
    try {
        for (ControlId id = 0; id < design.controls.size(); ++id) {
            const ControlDesign& control = design.controls[id];
            QWidget* container = m_top;
            if (!control.container.empty()) {
                container = nullptr;
                for (ControlId parent = 0; parent < id; ++parent)
                    if (design.controls[parent].name == control.container &&
                        m_controls[parent].kind == ControlKind::PictureBox)
                        container = m_controls[parent].client;
                if (!container) throw WindowSystemError("建立控件");
            }
            MakeControl(control, container, id);
        }
    } catch (...) {
        Destroy();
        throw;
    }

    // Tab order: the controls that can take the focus, by tab index; Qt's chain wraps by itself.
    std::vector<std::pair<int, QWidget*>> order;
    for (ControlId id = 0; id < design.controls.size(); ++id) {
        QWidget* widget = m_controls[id].widget;
        if (design.controls[id].tabIndex >= 0 && (widget->focusPolicy() & Qt::TabFocus))
            order.emplace_back(design.controls[id].tabIndex, widget);
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
    m_firstFocus = order.empty() ? nullptr : order.front().second;

    for (ControlId id = 0; id < design.controls.size(); ++id)
        if (design.controls[id].stackedOnTop) m_controls[id].widget->raise();
}

QWidget* QtBackend::MakeControl(const ControlDesign& design, QWidget* container, ControlId id) {
    auto notify = [this, id](Event event, const MouseArgs& mouse) {
        if (m_sink) m_sink->OnControlEvent(id, event, mouse);
    };
    Built built{design.kind, nullptr, static_cast<float>(design.top), static_cast<float>(design.height), nullptr};
    switch (design.kind) {
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(Q(design.text), container);
            button->setAutoDefault(false);
            button->setDefault(false);
            m_connections.push_back(
                QObject::connect(button, &QPushButton::clicked, [notify] { notify(Event::Click, MouseArgs{}); }));
            built.widget = button;
            break;
        }
        case ControlKind::Label: {
            auto* label = new ClickLabel(container);
            label->setTextFormat(Qt::PlainText);
            label->setText(LabelText(design.text));
            label->setWordWrap(false);
            label->setAlignment((design.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop);
            // A label paints the page's own colour, so one stacked over another hides what lies beneath.
            label->setAutoFillBackground(true);
            label->onEvent = notify;
            built.widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(container);
            // Qt's default of 32767 would cut a long pasted text without a word.
            edit->setMaxLength(INT_MAX);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            edit->setText(Q(design.text));
            built.widget = edit;
            break;
        }
        case ControlKind::PictureBox: {
            auto* page = new PageBox(container);
            built.widget = page;
            built.client = page->Client();
            break;
        }
        case ControlKind::VScrollBar: {
            auto* bar = new ScrollBar(container);
            bar->setRange(0, 0);
            bar->setSingleStep(1);
            bar->setPageStep(1);
            // Change once per change of the value, not while the thumb is dragged.
            bar->setTracking(false);
            bar->setFocusPolicy(Qt::StrongFocus);
            m_connections.push_back(QObject::connect(bar, &QScrollBar::valueChanged,
                                                     [notify](int) { notify(Event::Change, MouseArgs{}); }));
            built.widget = bar;
            break;
        }
        case ControlKind::Line: {
            built.widget = new LineWidget(container);
            break;
        }
    }
    QWidget* widget = built.widget;
    if (design.kind == ControlKind::Line) {
        const int x = Pixels(std::min(design.x1, design.x2));
        const int y1 = Pixels(std::min(design.y1, design.y2)), y2 = Pixels(std::max(design.y1, design.y2));
        widget->setGeometry(x, y1, 1, std::max(1, y2 - y1));
        built.top = static_cast<float>(std::min(design.y1, design.y2));
        built.height = static_cast<float>(std::abs(design.y2 - design.y1));
    } else {
        widget->setGeometry(Pixels(design.left), Pixels(design.top), Pixels(design.width), Pixels(design.height));
    }
    if (design.font) widget->setFont(FontOf(*design.font));
    if (design.foreColour) {
        QPalette palette = widget->palette();
        palette.setColor(widget->foregroundRole(),
                         QColor(design.foreColour->red, design.foreColour->green, design.foreColour->blue));
        widget->setPalette(palette);
    }
    if (!built.client) built.client = m_top;
    m_controls.push_back(built);
    return widget;
}

void QtBackend::Centre() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Before the window manager has framed a new window its frame is unknown: take the last one's.
    const QSize outer = m_top->size().grownBy(m_frameMargins);
    m_top->move(available.x() + (available.width() - outer.width()) / 2,
                available.y() + (available.height() - outer.height()) / 2);
}

void QtBackend::Show() {
    if (!m_top) throw WindowSystemError("显示窗口");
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
    for (const Built& built : m_controls)
        if (built.kind == ControlKind::Label) static_cast<ClickLabel*>(built.widget)->onEvent = nullptr;
    m_top->onClose = nullptr;
    // The widget whose click is being handled may be among these: Qt deletes them once it has returned.
    m_top->hide();
    m_top->deleteLater();
    m_top = nullptr;
    m_controls.clear();
    m_firstFocus = nullptr;
    m_sink = nullptr;
    m_dragAt.reset();
}

void QtBackend::ClosedByUser() {
    EventSink* sink = m_sink;
    Destroy();
    if (sink) sink->OnClosedByUser();
}

std::string QtBackend::Text(ControlId control) const {
    const Built& built = At(control, "读取文本");
    switch (built.kind) {
        case ControlKind::TextBox:
            return Utf8(static_cast<QLineEdit*>(built.widget)->text());
        case ControlKind::CommandButton:
            return Utf8(static_cast<QPushButton*>(built.widget)->text());
        case ControlKind::Label: {
            QString text = static_cast<QLabel*>(built.widget)->text();
            text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            return Utf8(text);
        }
        default:
            throw WindowSystemError("读取文本");
    }
}

void QtBackend::SetText(ControlId control, std::string_view text) {
    const Built& built = At(control, "设置文本");
    switch (built.kind) {
        case ControlKind::TextBox:
            static_cast<QLineEdit*>(built.widget)->setText(Q(text));
            break;
        case ControlKind::CommandButton:
            static_cast<QPushButton*>(built.widget)->setText(Q(text));
            break;
        case ControlKind::Label:
            static_cast<QLabel*>(built.widget)->setText(LabelText(std::string(text)));
            break;
        default:
            throw WindowSystemError("设置文本");
    }
}

float QtBackend::Top(ControlId control) const {
    return At(control, "读取位置").top;
}

void QtBackend::SetTop(ControlId control, float twips) {
    Built& built = const_cast<Built&>(At(control, "设置位置"));
    // Far beyond any screen, and where the pixel conversion would leave the range of int.
    if (!std::isfinite(twips) || std::fabs(twips) > 15.0f * (1 << 24)) throw WindowSystemError("设置位置");
    built.top = twips;
    built.widget->move(built.widget->x(), Pixels(twips));
}

float QtBackend::Height(ControlId control) const {
    return At(control, "读取高度").height;
}

std::int16_t QtBackend::ScrollValue(ControlId control) const {
    return static_cast<std::int16_t>(As<ScrollBar>(control, ControlKind::VScrollBar, "读取滚动值")->value());
}

void QtBackend::SetScrollValue(ControlId control, std::int16_t value) {
    auto* bar = As<ScrollBar>(control, ControlKind::VScrollBar, "设置滚动值");
    if (value < bar->minimum() || value > bar->maximum()) throw WindowSystemError("设置滚动值");
    bar->setValue(value);
}

std::int16_t QtBackend::ScrollMax(ControlId control) const {
    return static_cast<std::int16_t>(As<ScrollBar>(control, ControlKind::VScrollBar, "读取滚动范围")->maximum());
}

void QtBackend::SetScrollMax(ControlId control, std::int16_t value) {
    auto* bar = As<ScrollBar>(control, ControlKind::VScrollBar, "设置滚动范围");
    if (value < bar->minimum()) throw WindowSystemError("设置滚动范围");
    bar->setMaximum(value);
}

void QtBackend::ReportError(std::string_view caption, std::string_view message) {
    if (m_keepErrorReports) {
        m_errorReports.emplace_back(message);
        return;
    }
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

TestProbe& ProbeOf(Backend& backend) {
    return dynamic_cast<qt::QtBackend&>(backend);
}

}  // namespace ui
