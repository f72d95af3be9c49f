#include "ui/qt/qt_application.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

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

// fontconfig reads its configuration, some fifty XML files and a quarter of the start's instructions, the
// first time Qt asks it for a font. A thread of its own reads it while Qt connects to the display.
std::jthread ReadFontConfiguration() {
    // Qt takes a launcher's startup id (on Wayland its activation token) out of the environment as it
    // connects, which moves every variable after it while fontconfig may be reading them; put last, the
    // ids move none that fontconfig reads.
    for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
        if (const char* id = std::getenv(name)) {
            const std::string kept = id;
            unsetenv(name);
            setenv(name, kept.c_str(), 1);
        }
    }
    try {
        return std::jthread([] {
            // Qt sets the process's locale meanwhile: the thread reads in a locale of its own, and
            // fontconfig's numbers read the same in every locale.
            const locale_t own = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
            const locale_t before = own ? uselocale(own) : static_cast<locale_t>(0);
            FcInit();
            if (own) {
                uselocale(before);
                freelocale(own);
            }
        });
    } catch (const std::system_error&) {
        return {};  // no thread: Qt reads the configuration itself
    }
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
    // Joined once Qt has started, before anything asks for a font.
    const std::jthread fontConfiguration = ReadFontConfiguration();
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
