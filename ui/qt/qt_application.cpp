#include "ui/qt/qt_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace ui::qt {

namespace {

constexpr char kNoDisplay[] =
    "shoulifei: 无法连接到图形显示，请在桌面环境中启动 (cannot connect to a display: start it in a desktop "
    "session)\n";

QStringList* heldBack = nullptr;  // what Qt said while it started

// Qt reports a window system it cannot reach with a few lines and then aborts: the user gets one line
// of ours and an exit code that says the program failed, not that it crashed.
void WhileStarting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (heldBack) heldBack->append(message);
}

// The interface is Chinese by design, so Qt's own texts (a box's context menu, a message box's
// button) are Chinese too, whatever the user's locale.
void SpeakChinese(QApplication& application) {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(&application);
    if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

void StartApplication() {
    if (QApplication::instance()) return;
#ifdef SLF_DESKTOP_FILE_NAME
    QGuiApplication::setDesktopFileName(QStringLiteral(SLF_DESKTOP_FILE_NAME));
#endif
    // The program has no command line for Qt: Qt sees a name and nothing it could take for an option.
    static int argc = 1;
    static char name[] = "shoulifei";
    static char* argv[] = {name, nullptr};
    QStringList said;
    heldBack = &said;
    const QtMessageHandler before = qInstallMessageHandler(&WhileStarting);
    auto* application = new QApplication(argc, argv);  // lives as long as the process
    qInstallMessageHandler(before);
    heldBack = nullptr;
    // Started after all: what Qt said on the way is only a warning.
    for (const QString& line : said) std::fprintf(stderr, "%s\n", qPrintable(line));
    SpeakChinese(*application);
}

}  // namespace ui::qt
