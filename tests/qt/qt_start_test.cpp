// What the Linux program does at start that bare Qt would do otherwise: the window icon from its own
// pixels, with no image format plugin loaded, and the window's Song fonts asked for by a family that is
// installed, so that Qt never searches for stand-ins. Qt offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <fstream>
#include <string>

#include "tests/shown_window.h"

namespace {

bool ImagePluginLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos) return true;
    return false;
}

TEST(QtStart, TheIconIsThePackagedPngsWithoutAnImagePlugin) {
    ShownWindow<> shown;
    // Before the PNGs are read here, which loads the plugins.
    EXPECT_FALSE(ImagePluginLoaded());
    const QIcon icon = QApplication::windowIcon();
    for (const auto& [size, png] : {std::pair{16, SLF_ICON_PNG16}, std::pair{32, SLF_ICON_PNG32}}) {
        SCOPED_TRACE(size);
        const QImage packaged = QImage(QString::fromUtf8(png)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(packaged.size(), QSize(size, size));
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32), packaged);
    }
    EXPECT_TRUE(shown.Reports().empty());
}

TEST(QtStart, SongIsAskedForByAnInstalledFamily) {
    ShownWindow<> shown;
    const QStringList installed = QFontDatabase::families();
    const QWidget* top = QApplication::activeWindow() ? QApplication::activeWindow()
                                                      : QApplication::topLevelWidgets().value(0);
    ASSERT_NE(top, nullptr);
    const QStringList song{QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                           QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Serif CJK SC")};
    const QList<QWidget*> widgets = top->findChildren<QWidget*>();
    ASSERT_GE(widgets.size(), 17);
    for (const QWidget* widget : widgets) {
        const QStringList families = widget->font().families();
        ASSERT_FALSE(families.isEmpty()) << widget->metaObject()->className();
        const QString family = families.first();
        EXPECT_TRUE(song.contains(family)) << family.toStdString();
        EXPECT_TRUE(installed.contains(family)) << family.toStdString();
        EXPECT_EQ(QFontInfo(widget->font()).family(), family);
    }
    EXPECT_TRUE(shown.Reports().empty());
}

}  // namespace
