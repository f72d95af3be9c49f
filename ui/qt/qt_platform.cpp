// The platform calls on the Linux desktop: the default handler (xdg-open) opens an address, started
// without a shell, detached and reaped; the hand cursor is the desktop's pointing hand.
#include <iconv.h>
#include <langinfo.h>

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QWidget>
#include <cerrno>
#include <string>

#include "ui/platform.h"
#include "ui/qt/pointer_widget.h"

namespace ui::platform {

namespace {

const QCursor& HandCursor() {
    static const QCursor hand(Qt::PointingHandCursor);
    return hand;
}

const QCursor& ArrowCursor() {
    static const QCursor arrow(Qt::ArrowCursor);
    return arrow;
}

Handle HandleOf(const QCursor& cursor) {
    return reinterpret_cast<Handle>(&cursor);
}

QPointer<QWidget>& PointerWidget() {
    static QPointer<QWidget> widget;
    return widget;
}

}  // namespace

PointerWidgetScope::PointerWidgetScope(QWidget* widget) : m_previous(PointerWidget()) {
    PointerWidget() = widget;
}

PointerWidgetScope::~PointerWidgetScope() {
    PointerWidget() = m_previous;
}

QWidget* PointerWidgetScope::Current() {
    return PointerWidget().data();
}

bool OpenAddress(std::string_view address) {
    if (address.empty()) return false;
    // The address is xdg-open's one argument: no shell sees it, so nothing in it can become a command.
    // startDetached forks twice and reaps the first child, so neither a wait nor a zombie is left.
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {QString::fromLocal8Bit(ToAnsiCodePage(address))});
}

Handle LoadHandCursor() {
    return HandleOf(HandCursor());
}

Handle SetCursor(Handle cursor) {
    // The shape holds over the widget under the pointer until the window system sets another there;
    // elsewhere the pointer is as the system sets it. Within a mouse event that widget is the one
    // hearing it: the pointer may already be over another.
    QWidget* under = PointerWidgetScope::Current();
    if (under == nullptr) under = QApplication::widgetAt(QCursor::pos());
    if (under == nullptr) return 0;
    const Handle previous =
        under->cursor().shape() == Qt::PointingHandCursor ? HandleOf(HandCursor()) : HandleOf(ArrowCursor());
    if (cursor == HandleOf(HandCursor()) || cursor == HandleOf(ArrowCursor())) {
        under->setCursor(*reinterpret_cast<const QCursor*>(cursor));
    } else if (cursor == 0) {
        under->setCursor(Qt::BlankCursor);
    }
    return previous;
}

std::string ToAnsiCodePage(std::string_view utf8) {
    // On Linux the narrow code page is the locale's character set.
    const char* codeset = nl_langinfo(CODESET);
    iconv_t converter = iconv_open(codeset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An unmappable or broken character becomes "?", as the system's own conversion does.
            out += '?';
            do {
                ++in;
                --inLeft;
            } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(converter);
    return out;
}

}  // namespace ui::platform
