// The built shoulifei.exe from outside: its icon, version record and manifest as Windows reads them,
// and the real program run in its own process, driven by messages and read back through its windows;
// and the console program's file, with a record and a manifest of its own.
// Usage: program_tests <path of shoulifei.exe> <path of shoulifei-fee.exe>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/maker.h"
#include "common/wide_text.h"
#include "tests/win32/real_program.h"
#include "ui/property_contract.h"

namespace {

using real_program::Program;
using real_program::TextOf;
using real_program::WaitFor;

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

std::wstring& ConsoleProgram() {
    static std::wstring path;
    return path;
}

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override { Open(Program()); }
    void Open(const std::wstring& path) {
        if (m_module) FreeLibrary(m_module);
        m_module =
            LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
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

// The record of either program: version 1.00 in Simplified Chinese, the maker's details, its own names.
void ExpectVersionRecord(const std::wstring& path, const std::wstring& name,
                         const std::wstring& description) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> record(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, record.data()));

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
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_TRUE(translation[1] == 936 || translation[1] == 1200) << translation[1];

    const std::wstring block =
        L"\\StringFileInfo\\0804" + std::wstring(translation[1] == 936 ? L"03a8" : L"04b0") + L"\\";
    // The maker's details, from the same build settings as the window's.
    const struct {
        const wchar_t* key;
        std::wstring value;
    } details[] = {
        {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},
        {L"CompanyName", Wide(MakerFirmName)},
        {L"ProductName", L"计算受理费"},
        {L"FileDescription", description},
        {L"LegalCopyright", L"© " + Wide(SLF_COPYRIGHT_YEAR) + L" " + Wide(MakerFirmName)},
        {L"InternalName", name},
        {L"OriginalFilename", name + L".exe"},
    };
    for (const auto& [key, expected] : details) {
        wchar_t* value = nullptr;
        ASSERT_TRUE(
            VerQueryValueW(record.data(), (block + key).c_str(), reinterpret_cast<void**>(&value), &length))
            << key;
        EXPECT_EQ(std::wstring(value), expected) << key;
    }
}

TEST_F(ProgramFile, VersionRecordSaysOnePointZeroZeroInSimplifiedChinese) {
    ExpectVersionRecord(Program(), L"shoulifei", L"计算受理费：人民法院案件受理费计算器");
}

TEST_F(ProgramFile, TheConsoleProgramHasARecordOfItsOwn) {
    ExpectVersionRecord(ConsoleProgram(), L"shoulifei-fee", L"计算受理费：受理费和其他诉讼费用的命令行程序");
}

// Every resource, found by walking the file's own directory of types, names and languages.
TEST_F(ProgramFile, EveryResourceIsInSimplifiedChinese) {
    struct Walk {
        std::vector<std::pair<std::wstring, WORD>> found;
        static std::wstring Id(LPCWSTR id) {
            return IS_INTRESOURCE(id) ? L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(id)) : id;
        }
        static BOOL CALLBACK Language(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR walk) {
            reinterpret_cast<Walk*>(walk)->found.emplace_back(Id(type) + L"/" + Id(name), language);
            return TRUE;
        }
        static BOOL CALLBACK Name(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR walk) {
            return EnumResourceLanguagesW(module, type, name, Language, walk);
        }
        static BOOL CALLBACK Type(HMODULE module, LPWSTR type, LONG_PTR walk) {
            return EnumResourceNamesW(module, type, Name, walk);
        }
    } walk;
    ASSERT_TRUE(EnumResourceTypesW(m_module, Walk::Type, reinterpret_cast<LONG_PTR>(&walk)));
    // Three icon images, their group, the version record and the manifest.
    EXPECT_EQ(walk.found.size(), 6u);
    for (const auto& [resource, language] : walk.found)
        EXPECT_EQ(language, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED))
            << std::string(resource.begin(), resource.end());
}

// A console program: no window of its own, no rights asked for, its narrow text in UTF-8 like the
// rest of its text; its icon is the window program's.
TEST_F(ProgramFile, TheConsoleProgramsManifestAsksForNoRightsAndUtf8) {
    Open(ConsoleProgram());
    const std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty());
    for (const char* needle : {"level=\"asInvoker\"", ">UTF-8</activeCodePage>"})
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
    EXPECT_FALSE(Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1)).empty()) << "no icon";
    // The subsystem in the file's optional header: 3 is the console.
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(reinterpret_cast<std::uintptr_t>(m_module) &
                                                                ~static_cast<std::uintptr_t>(3));
    const auto* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS32*>(reinterpret_cast<const char*>(dos) + dos->e_lfanew);
    EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_CUI);
}

TEST_F(ProgramFile, ManifestAsksForCommonControlsSixAsInvokerAndPerMonitorDpiAwareness) {
    const std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty());
    // PerMonitorV2 where Windows 10 knows it, per-monitor on 8.1, the system's dpi before.
    for (const char* needle :
         {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "level=\"asInvoker\"",
          ">true/pm</dpiAware>", ">PerMonitorV2, PerMonitor</dpiAwareness>"})
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
}

// ---- the real program ----

class RealProgram : public real_program::RealProgram {
protected:
    void Type(HWND box, const std::wstring& text) {
        for (wchar_t c : text) PostMessageW(box, WM_CHAR, c, 1);
        // Posted keys are taken in order, but a sent message would overtake them: wait until they are in.
        ASSERT_TRUE(WaitFor([&] { return TextOf(box) == text; })) << "typed text did not arrive";
    }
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
    EXPECT_TRUE(EndedCleanly()) << "the program did not end cleanly when its window was closed";
}

// The program's own start-up sets the x87 unit that its runtime's reading and writing of numbers use:
// at 64-bit precision this half fee would read "2.48177510294751E+25".
TEST_F(RealProgram, HalfFeeOfAHugeAmountIsRoundedAsBinary64) {
    Type(Control("标的额"), L"9927100411790027780100692727");
    SendMessageW(Control("计算按钮"), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(Control("受理费")), L"4.96355020589501E+25");
    EXPECT_EQ(TextOf(Control("受理费减半")), L"2.4817751029475E+25");
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndedCleanly());
}

TEST_F(RealProgram, ClearShowsAFreshWindowAndTheProgramGoesOn) {
    Type(Control("标的额"), L"50000元");
    SendMessageW(Control("计算按钮"), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(Control("受理费")), L"1050");
    HWND old = m_window;
    SendMessageW(Control("清空按钮"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(old); })) << "the old window was not destroyed";
    ASSERT_TRUE(FindWindowOfProgram());
    EXPECT_TRUE(Running()) << "Clear ended the program";
    for (const char* box : {"标的额", "受理费", "受理费减半"}) EXPECT_EQ(TextOf(Control(box)), L"") << box;

    PostMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(EndedCleanly());
}

// The real clipboard and the edit control's own paste: a text one past the limit is cut at the limit in
// each box, and 计算 reads the cut amount.
TEST_F(RealProgram, APasteOnePastTheLimitIsCutAtTheLimit) {
    const std::wstring text(ui::contract::kTextBoxLimit + 1, L'０');
    for (const char* box : {"标的额", "受理费", "受理费减半"}) {
        SCOPED_TRACE(box);
        HWND control = Control(box);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        ASSERT_NE(memory, nullptr);
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
        CloseClipboard();
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        SendMessageW(control, WM_PASTE, 0, 0);
        EXPECT_EQ(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0), ui::contract::kTextBoxLimit);
    }
    SendMessageW(Control("计算按钮"), BM_CLICK, 0, 0);
    // An amount of ０… has no fee; the fee box's ０… halves to 0.
    EXPECT_EQ(TextOf(Control("受理费减半")), L"0");
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndedCleanly());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        fprintf(stderr, "usage: program_tests <path of shoulifei.exe> <path of shoulifei-fee.exe>\n");
        return 2;
    }
    Program() = real_program::WindowsPath(argv[1]);
    ConsoleProgram() = real_program::WindowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
