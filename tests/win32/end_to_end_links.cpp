// The real shoulifei.exe under Wine, driven from another process with the mouse messages a user's clicks
// bring: a click on the home-page link and on 法条依据 each hand their address to the shell, which Wine
// passes on to a recording xdg-open. It starts no browser; the link cursor is window_links_test's.
// Usage: end_to_end_links <path of shoulifei.exe> <host path of the recording xdg-open's log>
// Exits 77 (skipped) when there is no X display for Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window_design.h"
#include "app/maker.h"
#include "ui/win32/win32_backend.h"

namespace {

std::wstring g_program;
std::filesystem::path g_log;

// ctest gives host paths; Wine's Z: drive is the host's root.
std::wstring WindowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

std::vector<std::string> LoggedRequests() {
    std::ifstream in(g_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Waits for a condition of another process; the limit only keeps a broken program from hanging ctest.
template <class Condition>
bool WaitFor(Condition condition) {
    for (int i = 0; i < 400; ++i) {
        if (condition()) return true;
        Sleep(25);
    }
    return false;
}

struct FoundWindow {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM found) {
    auto* wanted = reinterpret_cast<FoundWindow*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    if (process == wanted->process && IsWindowVisible(window) && std::wstring(caption) == L"计算受理费") {
        wanted->window = window;
        return FALSE;
    }
    return TRUE;
}

class RealProgramLinks : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(g_log);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + g_program + L"\"";
        ASSERT_TRUE(CreateProcessW(g_program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &m_process));
        WaitForInputIdle(m_process.hProcess, 10000);
        ASSERT_TRUE(WaitFor([&] {
            FoundWindow found{m_process.dwProcessId, nullptr};
            EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
            m_window = found.window;
            return m_window != nullptr;
        })) << "no window 计算受理费";
    }
    void TearDown() override {
        if (!m_process.hProcess) return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    // Controls by name, through the window identifiers that the backend gives them.
    HWND Control(const char* name) {
        const ui::WindowDesign design = MainWindowDesign();
        for (ui::ControlId id = 0; id < design.controls.size(); ++id) {
            if (design.controls[id].name != name) continue;
            if (HWND top = GetDlgItem(m_window, ui::win32::ControlWindowId(id))) return top;
            for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (HWND found = GetDlgItem(child, ui::win32::ControlWindowId(id))) return found;
        }
        return nullptr;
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

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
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

    EXPECT_EQ(WaitForSingleObject(m_process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "a link ended the program";
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(m_process.hProcess, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 1;
    GetExitCodeProcess(m_process.hProcess, &code);
    EXPECT_EQ(code, 0u);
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
    g_program = WindowsPath(argv[1]);
    g_log = WindowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
