// The real shoulifei.exe under Wine, driven from another process with the mouse messages a user's clicks
// bring: a click on the home-page link and on 法条依据 each hand their address to the shell, which Wine
// passes on to a recording xdg-open. It starts no browser; the link cursor is window_links_test's.
// Usage: end_to_end_links <path of shoulifei.exe> <host path of the recording xdg-open's log>
// Exits 77 (skipped) when there is no X display for Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/maker.h"
#include "tests/win32/real_program.h"

namespace {

using real_program::WaitFor;

std::filesystem::path g_log;

std::vector<std::string> LoggedRequests() {
    std::ifstream in(g_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RealProgramLinks : public real_program::RealProgram {
protected:
    void SetUp() override {
        std::filesystem::remove(g_log);
        real_program::RealProgram::SetUp();
    }
    // The messages a left click at the centre brings, posted as the system queues them.
    static void Click(HWND control) {
        RECT client{};
        GetClientRect(control, &client);
        const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
        PostMessageW(control, WM_MOUSEMOVE, 0, at);
        PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(control, WM_LBUTTONUP, 0, at);
    }
    // Waits for count requests; a lost one fails here instead of hanging.
    std::vector<std::string> WaitForRequests(std::size_t count) {
        WaitFor([&] { return LoggedRequests().size() >= count; });
        return LoggedRequests();
    }
};

// Wine's winebrowser gives an address without a path the root path "/" before it starts xdg-open.
std::string AsWineHandsItOn(std::string address) {
    if (address.find('/', address.find("://") + 3) == std::string::npos) address += '/';
    return "[" + address + "]";
}

TEST_F(RealProgramLinks, EachClickReachesXdgOpenWithItsAddressOnce) {
    HWND link = Control("主页"), legal = Control("法条依据按钮");
    ASSERT_TRUE(link && legal);
    const std::vector<std::string> home{AsWineHandsItOn(std::string(HomePageAddress))};
    Click(link);
    EXPECT_EQ(WaitForRequests(1), home);

    std::vector<std::string> both = home;
    both.push_back(AsWineHandsItOn(LegalBasisAddress()));
    Click(legal);
    EXPECT_EQ(WaitForRequests(2), both);
    // A second request from either click would show now.
    Sleep(1000);
    EXPECT_EQ(LoggedRequests(), both);

    EXPECT_TRUE(Running()) << "a link ended the program";
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndedCleanly());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: end_to_end_links <path of shoulifei.exe> <host path of the log>\n");
        return 2;
    }
    if (GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0) {
        std::printf("end_to_end_links: no DISPLAY, skipped\n");
        return 77;
    }
    real_program::Program() = real_program::WindowsPath(argv[1]);
    g_log = real_program::WindowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
