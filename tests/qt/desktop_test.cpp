// The Linux program on the desktop: Qt's own texts, read back from the widgets a user meets (a box's
// context menu, the error box's button), are Chinese under an English locale too (the test runs under
// one), and the program names its desktop file, by which Wayland's app id finds the menu entry.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/shown_window.h"
#include "ui/testing/qt/qt_probe.h"

namespace {

// What a menu item or a button says, without its accelerator ("复制(&C)") or its shortcut.
std::string Said(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral(R"(\(&.\)|&)")));
    return text.toStdString();
}

class DesktopTest : public ::testing::Test, public ShownWindow<> {
protected:
    DesktopTest() : ShownWindow<>(Options{.recordReports = false}) {}
    QWidget* WidgetOf(const char* control) {
        return dynamic_cast<ui::qt::QtProbe&>(Probe()).Widget(Id(control));
    }
};

TEST_F(DesktopTest, TheLocaleIsEnglish) {
    // Otherwise the tests below would prove nothing.
    ASSERT_STREQ(std::getenv("LANG"), "en_US.UTF-8");
    EXPECT_EQ(QLocale::system().language(), QLocale::English);
}

TEST_F(DesktopTest, ABoxsContextMenuIsChinese) {
    const std::vector<std::string> items = {"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"};
    for (const char* box : {"标的额", "受理费", "受理费减半"}) {
        SCOPED_TRACE(box);
        // The fee boxes add their own commands after Qt's.
        std::vector<std::string> expected = items;
        if (std::string_view(box) != "标的额")
            expected.insert(expected.end(), {"复制金额（含大写）", "复制计算过程", "其他诉讼费用…"});
        QWidget* edit = WidgetOf(box);
        const QPoint at = edit->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &event);
        Settle();
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible()) menu = shown;
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> said;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) said.push_back(Said(action->text()));
        EXPECT_EQ(said, expected);
        menu->close();
        Settle();
    }
}

// The scroll bar's own menu runs modally: it is read and closed from within its loop.
TEST_F(DesktopTest, TheScrollBarsContextMenuIsChinese) {
    std::vector<std::string> said;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(widget);
            if (!menu || !menu->isVisible()) continue;
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) said.push_back(Said(action->text()));
            menu->close();
        }
    });
    answer.start(5);
    QWidget* bar = WidgetOf("滚动条");
    const QPoint at = bar->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    answer.stop();
    ASSERT_FALSE(said.empty());
    for (const std::string& item : said) {
        SCOPED_TRACE(item);
        EXPECT_EQ(std::count_if(item.begin(), item.end(), [](unsigned char c) { return std::isalpha(c); }),
                  0);
    }
}

TEST_F(DesktopTest, TheErrorBoxsButtonIsChinese) {
    std::vector<std::string> buttons;
    std::string title;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            title = box->windowTitle().toStdString();
            for (QAbstractButton* button : box->buttons()) buttons.push_back(Said(button->text()));
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(5);
    EnterAmount("1e400");
    ClickOn("计算按钮");
    answer.stop();
    EXPECT_EQ(title, "计算受理费");
    EXPECT_EQ(buttons, std::vector<std::string>{"确定"});
}

TEST_F(DesktopTest, TheDesktopFileIsTheMenuEntrys) {
    // The desktop entry is installed as <application id>.desktop.
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), SLF_EXPECTED_APP_ID);
}

}  // namespace
