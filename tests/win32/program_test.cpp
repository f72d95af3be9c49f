// The built shoulifei.exe from outside: its icon, version record and manifest as Windows reads them,
// and the real program run in its own process, driven by messages and read back through its windows.
// Usage: program_tests <path of shoulifei.exe>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_design.h"
#include "ui/win32/win32_backend.h"

namespace {

std::wstring g_program;

// ctest gives the path as Wine's host sees it; Wine's Z: drive is the host's root.
std::wstring WindowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupIcon {
    WORD reserved, type, count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = LoadLibraryExW(g_program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_module, nullptr) << "cannot open the program file";
    }
    void TearDown() override {
        if (m_module) FreeLibrary(m_module);
    }
    std::string Resource(LPCWSTR type, LPCWSTR name) {
        HRSRC found = FindResourceW(m_module, name, type);
        if (!found) return {};
        const void* data = LockResource(LoadResource(m_module, found));
        return std::string(static_cast<const char*>(data), SizeofResource(m_module, found));
    }
    HMODULE m_module = nullptr;
};

TEST_F(ProgramFile, IconOfThreeImagesAtTheLowestId) {
    // Explorer shows the first group icon; ours is the only one, at id 1.
    const std::string group = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1));  // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u);
    const auto* icon = reinterpret_cast<const GroupIcon*>(group.data());
    ASSERT_EQ(icon->count, 3);
    ASSERT_EQ(group.size(), 6u + 3 * sizeof(GroupIconEntry));
    struct Expected {
        int size, colours;
    };
    std::vector<std::pair<int, int>> images;
    for (int i = 0; i < icon->count; ++i) {
        const GroupIconEntry& entry = icon->entries[i];
        EXPECT_EQ(entry.width, entry.height);
        // Colours: from the count, or for a 16-colour entry written with only its bit count, from that.
        const int colours = entry.colours ? entry.colours : (1 << (entry.bitCount * entry.planes));
        images.emplace_back(entry.width, colours);
        const std::string image = Resource(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry.id));  // RT_ICON
        EXPECT_EQ(image.size(), entry.bytes) << "image " << entry.id;
        // Each image is a device-independent bitmap twice the icon's height (picture and mask).
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
        EXPECT_EQ(header->biWidth, entry.width);
        EXPECT_EQ(header->biHeight, 2 * entry.height);
    }
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::pair<int, int>>{{16, 16}, {32, 2}, {32, 16}}));
}

TEST_F(ProgramFile, VersionRecordSaysOnePointZeroZeroInSimplifiedChinese) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(g_program.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> record(size);
    ASSERT_TRUE(GetFileVersionInfoW(g_program.c_str(), 0, size, record.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_TRUE(translation[1] == 936 || translation[1] == 1200) << translation[1];

    const std::wstring block = L"\\StringFileInfo\\0804" + std::wstring(translation[1] == 936 ? L"03a8" : L"04b0") + L"\\";
    for (const wchar_t* key : {L"FileVersion", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(record.data(), (block + key).c_str(), reinterpret_cast<void**>(&value), &length)) << key;
        EXPECT_STREQ(value, L"1.00") << key;
    }
}

TEST_F(ProgramFile, ManifestAsksForCommonControlsSixAsInvokerAndDpiAwareness) {
    const std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty());
    for (const char* needle : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "level=\"asInvoker\"",
                               "<dpiAware", "<dpiAwareness"})
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
}

// ---- the real program ----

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

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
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

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + g_program + L"\"";
        ASSERT_TRUE(CreateProcessW(g_program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &m_process));
        WaitForInputIdle(m_process.hProcess, 10000);
        ASSERT_TRUE(FindWindowOfProgram()) << "no window 计算受理费";
    }
    void TearDown() override {
        if (!m_process.hProcess) return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    bool FindWindowOfProgram() {
        return WaitFor([&] {
            FoundWindow found{m_process.dwProcessId, nullptr};
            EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
            m_window = found.window;
            return m_window != nullptr;
        });
    }
    // Controls by name, through the window identifiers that the backend gives them.
    HWND Control(const char* name) {
        const ui::WindowDesign design = MainWindowDesign();
        for (ui::ControlId id = 0; id < design.controls.size(); ++id) {
            if (design.controls[id].name != name) continue;
            HWND page = GetDlgItem(m_window, ui::win32::ControlWindowId(id));
            if (page) return page;
            for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (HWND found = GetDlgItem(child, ui::win32::ControlWindowId(id))) return found;
        }
        return nullptr;
    }
    void Type(HWND box, const std::wstring& text) {
        for (wchar_t c : text) PostMessageW(box, WM_CHAR, c, 1);
        // Posted keys are taken in order, but a sent message would overtake them: wait until they are in.
        ASSERT_TRUE(WaitFor([&] { return TextOf(box) == text; })) << "typed text did not arrive";
    }
    bool Ended() { return WaitForSingleObject(m_process.hProcess, 10000) == WAIT_OBJECT_0; }

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

TEST_F(RealProgram, CalculatesAndClosesWhenTheWindowIsClosed) {
    RECT client{}, frame{}, work{};
    GetClientRect(m_window, &client);
    GetWindowRect(m_window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(client.right, MulDiv(677, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(382, dpi, 96));
    EXPECT_NEAR((frame.left + frame.right) / 2.0, (work.left + work.right) / 2.0, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1);

    HWND amount = Control("标的额"), fee = Control("受理费"), half = Control("受理费减半");
    ASSERT_TRUE(amount && fee && half);
    Type(amount, L"12345.67");
    SendMessageW(Control("计算按钮"), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(fee), L"108.64175");
    EXPECT_EQ(TextOf(half), L"54.320875");

    PostMessageW(m_window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Ended()) << "the program did not end when its window was closed";
    DWORD code = 1;
    GetExitCodeProcess(m_process.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

TEST_F(RealProgram, ClearShowsAFreshWindowAndTheProgramGoesOn) {
    Type(Control("标的额"), L"50000元");
    SendMessageW(Control("计算按钮"), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(Control("受理费")), L"1050");
    HWND old = m_window;
    SendMessageW(Control("清空按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(old); })) << "the old window was not destroyed";
    ASSERT_TRUE(FindWindowOfProgram());
    EXPECT_EQ(WaitForSingleObject(m_process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "Clear ended the program";
    for (const char* box : {"标的额", "受理费", "受理费减半"}) EXPECT_EQ(TextOf(Control(box)), L"") << box;

    PostMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Ended());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: program_tests <path of shoulifei.exe>\n");
        return 2;
    }
    g_program = WindowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
