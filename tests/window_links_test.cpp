// The two web links and the link cursor on the real window, driven through the backend's test probe:
// what reaches xdg-open (a recording one, named by SLF_LINK_LOG) and where the hand shows. It does not
// test the shell's own choice of browser. Backend-neutral: runs against Qt (offscreen) and Win32 (Wine).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>

#include <cerrno>
#endif

#include "app/main_window.h"
#include "app/main_window_design.h"
#include "app/maker.h"
#include "links/link_cursor.h"
#include "tests/shown_window.h"
#include "ui/testing/test_probe.h"

namespace {

using ui::ControlId;
using ui::ControlKind;
using ui::PixelPoint;
using ui::PixelRect;

// The recording xdg-open writes one line per call, each argument framed as "[argument]".
std::filesystem::path LogPath() {
    const char* log = std::getenv("SLF_LINK_LOG");
    std::string path = log ? log : "";
#ifdef _WIN32
    // A host path, which Wine shows on its Z: drive.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
    return path;
}

std::vector<std::string> LoggedRequests() {
    std::ifstream in(LogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The shell starts xdg-open on its own (detached on Linux, through winebrowser under Wine), so its
// request arrives some time after the click; the limit only keeps a lost request from hanging ctest.
std::vector<std::string> WaitForRequests(std::size_t count) {
    for (int i = 0; i < 600 && LoggedRequests().size() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return LoggedRequests();
}

// The logged request for an address handed to the shell. Under Wine, winebrowser gives an address
// without a path the root path "/" before it starts xdg-open; what the program itself hands to
// The ANSI copy the Windows shell is given is checked to the byte by win32_backend_tests.
std::string Framed(const std::string& address) {
#ifdef _WIN32
    if (address.find('/', address.find("://") + 3) == std::string::npos) return "[" + address + "/]";
#endif
    return "[" + address + "]";
}

// What the program could change in the window. The focus is left out: a click may move it, as the
// window system does for any click, whatever the handler does.
struct WindowState {
    std::vector<std::string> texts;
    std::vector<PixelRect> boxes;
    std::int16_t scrollValue = 0, scrollMax = 0;
    float pageTop = 0;
    bool loaded = false, visible = false;
    int topLevels = 0;
    PixelRect client;
};

void ExpectUnchanged(const WindowState& before, const WindowState& after) {
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_TRUE(after.boxes == before.boxes);
    EXPECT_EQ(after.scrollValue, before.scrollValue);
    EXPECT_EQ(after.scrollMax, before.scrollMax);
    EXPECT_EQ(after.pageTop, before.pageTop);
    EXPECT_EQ(after.loaded, before.loaded);
    EXPECT_EQ(after.visible, before.visible);
    EXPECT_EQ(after.topLevels, before.topLevels);
    EXPECT_TRUE(after.client == before.client);
}

// The log is emptied before the window is made, so that nothing of an earlier test is read as this one's.
struct EmptiedLog {
    EmptiedLog() {
        if (!LogPath().empty()) std::filesystem::remove(LogPath());
    }
};

class LinkWindowTest : public ::testing::Test, private EmptiedLog, public ShownWindow<> {
protected:
    void SetUp() override {
        ASSERT_FALSE(LogPath().empty()) << "SLF_LINK_LOG names no log of the recording xdg-open";
    }
    void TearDown() override { EXPECT_TRUE(Reports().empty()); }

    WindowState State() {
        WindowState state;
        for (ControlId id = 0; id < W().Design().controls.size(); ++id) {
            const ControlKind kind = W().Design().controls[id].kind;
            if (kind == ControlKind::Label || kind == ControlKind::TextBox ||
                kind == ControlKind::CommandButton)
                state.texts.push_back(Probe().ShownText(id));
            state.boxes.push_back(Probe().Geometry(id));
        }
        state.scrollValue = W().滚动条.Value();
        state.scrollMax = W().滚动条.Max();
        state.pageTop = W().大图框.Top();
        state.loaded = W().Loaded();
        state.visible = Probe().WindowVisible();
        state.topLevels = Probe().TopLevelWindows();
        state.client = Probe().ClientRect();
        return state;
    }
    // A window away from its start-up state, so that a click which rebuilt or reset it would show.
    void UseTheWindow() {
        // A new window may be centred again once the window manager has framed it: wait that out first.
        for (int i = 0; i < 30; ++i) {
            Probe().ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Type("标的额", "12345.67");
        ClickOn("计算按钮");
        Scroll(1);
        Type("标的额", "9");
        ASSERT_EQ(W().受理费.Text(), "108.64175");
        ASSERT_EQ(W().滚动条.Value(), 1);
    }
};

// ---- Web links

TEST_F(LinkWindowTest, EachClickAsksForItsAddressOnceAndExactly) {
    // The home page with its scheme, not the label's caption; the legal-basis page one "/" after the host.
    const std::string home(HomePageAddress);
    const std::string legal = home + "/Topic.aspx?Id=15600";
    ASSERT_NE(home.find("://"), std::string::npos);
    ASSERT_EQ(home.substr(home.find("://") + 3), std::string(HomePageHost));
    ASSERT_NE(Probe().ShownText(Id("主页")), home);

    const struct {
        const char* control;
        std::string address;
    } clicks[] = {
        {"主页", home}, {"法条依据按钮", legal}, {"主页", home}, {"主页", home}, {"法条依据按钮", legal}};
    std::vector<std::string> expected;
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.control);
        ClickOn(click.control);
        expected.push_back(Framed(click.address));
        // One request at a time, so that the log keeps the order of the clicks.
        EXPECT_EQ(WaitForRequests(expected.size()), expected);
    }
    // A late extra request from any of the clicks would show here.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::vector<std::string> logged = LoggedRequests();
    EXPECT_EQ(logged, expected);
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[1], "[" + home.substr(0, home.find("://") + 3) + std::string(HomePageHost) +
                             "/Topic.aspx?Id=15600]");
}

TEST_F(LinkWindowTest, AClickOnTheHomePageLeavesTheWindowAsItWas) {
    UseTheWindow();
    const WindowState before = State();
    ClickOn("主页");
    EXPECT_EQ(WaitForRequests(1), std::vector<std::string>{Framed(std::string(HomePageAddress))});
    Probe().ProcessEvents();
    ExpectUnchanged(before, State());
}

#ifndef _WIN32
// Without any xdg-open the click is lost quietly: no report, no change, and no child left to reap.
TEST_F(LinkWindowTest, WithoutADesktopHandlerAClickChangesNothing) {
    UseTheWindow();
    const WindowState before = State();
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    for (const char* link : {"主页", "法条依据按钮", "主页"}) {
        SCOPED_TRACE(link);
        ClickOn(link);
        ExpectUnchanged(before, State());
        int status = 0;
        const pid_t reaped = waitpid(-1, &status, WNOHANG);
        const int error = errno;
        EXPECT_EQ(reaped, -1);
        EXPECT_EQ(error, ECHILD);
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(LoggedRequests().empty());
}
#endif

// ---- The pointer over the link

TEST_F(LinkWindowTest, EveryMoveOverTheLinkShowsTheHandWhateverIsHeld) {
    const PixelRect link = Probe().Geometry(Id("主页"));  // the same in every rebuilt window
    struct Row {
        ui::MouseArgs held;
        PixelPoint at;
    };
    const Row rows[] = {
        {{0, 0}, {link.width / 2, link.height / 2}},
        {{1, 0}, {0, 0}},
        {{2, 0}, {link.width - 1, link.height - 1}},
        {{4, 0}, {1, link.height - 1}},
        {{0, 1}, {link.width - 1, 0}},
        {{0, 2}, {3, 3}},
        {{0, 4}, {link.width / 3, 2}},
        {{7, 7}, {link.width / 2, link.height / 2}},
        {{1, 1}, {2, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "button " << row.held.button << " shift " << row.held.shift
                                          << " at " << row.at.x << "," << row.at.y);
        // A rebuilt window, off the link: a label that showed the hand once may keep it (Qt does), so
        // each row must show it anew.
        ClickOn("清空按钮");
        MoveOver("大图框", {4, 4});
        EXPECT_FALSE(Probe().HandCursorShown());
        MoveOver("主页", row.at, row.held);
        EXPECT_TRUE(Probe().HandCursorShown());
        // A further move within the link keeps it.
        MoveOver("主页", {link.width / 2, link.height / 2}, row.held);
        EXPECT_TRUE(Probe().HandCursorShown());
    }
}

TEST_F(LinkWindowTest, NowhereElseShowsTheHand) {
    // Label7 around the link, every other label, the page, the text boxes, buttons, scroll bar and lines.
    std::vector<std::pair<std::string, PixelPoint>> places = {
        {"Label7", {2, 2}}, {"大图框", {4, 4}}, {"大图框", CentreOf("大图框")}};
    const PixelRect link = Probe().Geometry(Id("主页"));
    const PixelRect notice = Probe().Geometry(Id("Label7"));
    places.push_back({"Label7", {link.left - notice.left - 3, link.top - notice.top + link.height / 2}});
    places.push_back(
        {"Label7", {link.left - notice.left + link.width + 3, link.top - notice.top + link.height / 2}});
    places.push_back({"Label7", {link.left - notice.left + link.width / 2, link.top - notice.top - 3}});
    for (const ui::ControlDesign& control : W().Design().controls)
        if (control.name != "主页" && control.name != "大图框" && control.name != "Label7")
            places.push_back({control.name,
                              control.kind == ControlKind::Line ? PixelPoint{0, 4} : CentreOf(control.name)});
    for (const auto& [name, at] : places) {
        SCOPED_TRACE(::testing::Message() << name << " at " << at.x << "," << at.y);
        MoveOver("主页", CentreOf("主页"));
        ASSERT_TRUE(Probe().HandCursorShown());
        MoveOver(name, at);
        EXPECT_FALSE(Probe().HandCursorShown());
        MoveOver(name, {at.x + 1, at.y});
        EXPECT_FALSE(Probe().HandCursorShown());
    }
}

TEST_F(LinkWindowTest, AfterClearTheRebuiltLinkShowsTheHandAtTheFirstMove) {
    MoveOver("主页", CentreOf("主页"));
    ASSERT_TRUE(Probe().HandCursorShown());
    for (int clear = 0; clear < 3; ++clear) {
        SCOPED_TRACE(clear);
        ClickOn("清空按钮");
        ASSERT_TRUE(W().Loaded());
        MoveOver("大图框", {4, 4});
        EXPECT_FALSE(Probe().HandCursorShown());
        MoveOver("主页", {2, 2});
        EXPECT_TRUE(Probe().HandCursorShown());
    }
    // Loaded once for the whole process: with the loaded hand taken away, neither a Clear nor a move
    // over the link loads it again.
    const ui::platform::Handle loaded = 光标变手::LinkCursor;
    EXPECT_NE(loaded, 0u);
    光标变手::LinkCursor = 0;
    ClickOn("清空按钮");
    MoveOver("主页", {2, 2});
    MoveOver("主页", CentreOf("主页"));
    EXPECT_EQ(光标变手::LinkCursor, 0u) << "the link cursor was loaded again";
    光标变手::LinkCursor = loaded;
}

}  // namespace
