// The platform calls on Linux, for real: xdg-open started without a shell and reaped, the narrow copy in
// the locale's character set, and the hand cursor over the widget under the pointer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ui/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace ui::platform;

class FakeXdgOpen : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("slf-xdg-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        m_log = m_dir / "opened";
        std::ofstream script(m_dir / "xdg-open");
        // One line per call, each argument framed, so that a split or a shell would show.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" << m_log.string()
               << "'\necho >> '" << m_log.string() << "'\n";
        script.close();
        fs::permissions(m_dir / "xdg-open", fs::perms::owner_all);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (m_dir.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        fs::remove_all(m_dir);
    }
    std::string WaitForLines(int lines) {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(m_log);
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            if (std::count(s.begin(), s.end(), '\n') >= lines) return s;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }
    static bool NoChildLeft() {
        int status = 0;
        return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
    }
    fs::path m_dir, m_log;
    std::string m_oldPath;
};

TEST_F(FakeXdgOpen, HandsTheAddressAsItsOneArgument) {
    const char* address = "https://www.lawfirm.example/Topic.aspx?Id=15600";
    const char* hostile = "https://x.example/a b;touch $HOME/pwned`id`";
    EXPECT_TRUE(OpenAddress(address));
    EXPECT_TRUE(OpenAddress(hostile));
    const std::string log = WaitForLines(2);
    EXPECT_NE(log.find(std::string("[") + address + "]\n"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("[") + hostile + "]\n"), std::string::npos) << log;
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(FakeXdgOpen, WithoutXdgOpenNothingIsLeftBehind) {
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(OpenAddress("https://www.lawfirm.example"));
    EXPECT_TRUE(NoChildLeft());
    EXPECT_FALSE(OpenAddress(""));
}

TEST(AnsiCodePage, FollowsTheLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    EXPECT_EQ(ToAnsiCodePage("https://www.lawfirm.example"), "https://www.lawfirm.example");
    EXPECT_EQ(ToAnsiCodePage("计算"), "计算");
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    EXPECT_EQ(ToAnsiCodePage("a计算b"), "a??b");
    EXPECT_EQ(ToAnsiCodePage(std::string("x\xff"
                                         "y",
                                         3)),
              "x?y");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(HandCursor, SetOverTheWidgetUnderThePointer) {
    const Handle hand = LoadHandCursor();
    EXPECT_NE(hand, 0u);
    EXPECT_EQ(LoadHandCursor(), hand);  // a shared system cursor

    QWidget widget;
    widget.setGeometry(100, 100, 200, 100);
    widget.show();
    QCursor::setPos(200, 150);
    QApplication::processEvents();
    if (QApplication::widgetAt(QCursor::pos()) != &widget)
        GTEST_SKIP() << "this platform does not place the pointer";
    SetCursor(hand);
    EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char name[] = "linux_platform_test";
    char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
    return RUN_ALL_TESTS();
}
