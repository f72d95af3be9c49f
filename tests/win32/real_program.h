// The real shoulifei.exe driven from a second process, as the end-to-end tests under Wine need it:
// start it, find its window by caption, reach its controls by name, and see it end.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/main_window_design.h"
#include "ui/win32/win32_backend.h"

namespace real_program {

// ctest gives host paths; Wine's Z: drive is the host's root.
inline std::wstring WindowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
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

inline std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// The path of the program under test, set by the test's main.
inline std::wstring& Program() {
    static std::wstring program;
    return program;
}

// The folder the program starts in; empty: the test's own.
inline std::wstring& StartFolder() {
    static std::wstring folder;
    return folder;
}

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + Program() + L"\"";
        ASSERT_TRUE(CreateProcessW(Program().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   StartFolder().empty() ? nullptr : StartFolder().c_str(), &startup,
                                   &m_process));
        WaitForInputIdle(m_process.hProcess, 10000);
        ASSERT_TRUE(FindWindowOfProgram()) << "no window 计算受理费";
    }
    void TearDown() override {
        if (!m_process.hProcess) return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    bool FindWindowOfProgram() {
        return WaitFor([&] {
            Found found{m_process.dwProcessId, nullptr};
            EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&found));
            m_window = found.window;
            return m_window != nullptr;
        });
    }
    // Controls by name, through the window identifiers that the backend gives them.
    HWND Control(const char* name) const {
        const ui::WindowDesign design = MainWindowDesign();
        for (ui::ControlId id = 0; id < design.controls.size(); ++id) {
            if (design.controls[id].name != name) continue;
            if (HWND onWindow = GetDlgItem(m_window, ui::win32::ControlWindowId(id))) return onWindow;
            for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (HWND found = GetDlgItem(child, ui::win32::ControlWindowId(id))) return found;
        }
        return nullptr;
    }
    bool Running() const { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    // Waits for the end and tells whether it came with exit code 0.
    bool EndedCleanly() const {
        if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) return false;
        DWORD code = 1;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code == 0;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;

private:
    struct Found {
        DWORD process;
        HWND window;
    };
    static BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM found) {
        auto* wanted = reinterpret_cast<Found*>(found);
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
};

}  // namespace real_program
