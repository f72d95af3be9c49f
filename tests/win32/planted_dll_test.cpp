// The program copied into a folder of its own, beside DLLs planted under the names it loads, and run with
// a second planted folder as its working folder, as a download folder or a share would hold them: it
// starts, answers a screen reader (for which it loads oleacc.dll), and none of the planted DLLs has run.
// Usage: planted_dll_test <path of shoulifei.exe> <path of the planted DLL>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win32/real_program.h"

namespace {

using real_program::Program;
using real_program::WaitFor;

// The DLL the program needs that is not one Windows always takes from the system folder. Wine would
// take its builtin one wherever a copy lies: the test runs with WINEDLLOVERRIDES=oleacc=n,b, so that
// Wine loads the first file of that name on the search path, as Windows does.
const std::vector<std::wstring> kPlantedNames = {L"oleacc.dll"};

std::wstring& PlantedDll() {
    static std::wstring path;
    return path;
}
std::wstring& ProgramFolder() {
    static std::wstring path;
    return path;
}
std::wstring& WorkingFolder() {
    static std::wstring path;
    return path;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> MarksLeft() {
    std::vector<std::wstring> marks;
    for (const std::wstring& folder : {ProgramFolder(), WorkingFolder()})
        for (const std::wstring& name : kPlantedNames)
            if (Exists(folder + L"\\" + name + L".ran")) marks.push_back(folder + L"\\" + name);
    return marks;
}

std::string Narrow(const std::wstring& wide) {
    return std::string(wide.begin(), wide.end());
}

// Without this the test would pass with a DLL that never leaves its mark.
TEST(PlantedDll, LeavesItsMarkWhenLoaded) {
    const std::wstring copy = WorkingFolder() + L"\\probe.dll";
    ASSERT_TRUE(CopyFileW(PlantedDll().c_str(), copy.c_str(), FALSE));
    HMODULE loaded = LoadLibraryW(copy.c_str());
    ASSERT_NE(loaded, nullptr);
    FreeLibrary(loaded);
    EXPECT_TRUE(Exists(copy + L".ran"));
    DeleteFileW((copy + L".ran").c_str());
    DeleteFileW(copy.c_str());
}

class ProgramBesidePlantedDlls : public real_program::RealProgram {};

TEST_F(ProgramBesidePlantedDlls, StartsAnswersAScreenReaderAndRunsNone) {
    HWND amount = Control("标的额");
    ASSERT_NE(amount, nullptr);
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(amount, OBJID_CLIENT, IID_IAccessible,
                                                     reinterpret_cast<void**>(&accessible))) &&
                accessible);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
    // The name the program gives from the box's label: its own answer, through the system's oleacc.
    EXPECT_EQ(std::wstring(name ? name : L""), L"标的额");
    SysFreeString(name);
    accessible->Release();

    PostMessageW(m_window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndedCleanly());
    for (const std::wstring& mark : MarksLeft()) ADD_FAILURE() << "the program ran " << Narrow(mark);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The screen reader's side of the answer comes through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (argc != 3) {
        fprintf(stderr, "usage: planted_dll_test <path of shoulifei.exe> <path of the planted DLL>\n");
        return 2;
    }
    PlantedDll() = real_program::WindowsPath(argv[2]);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring base = std::wstring(temp) + L"planted-" + std::to_wstring(GetCurrentProcessId());
    ProgramFolder() = base + L"-program";
    WorkingFolder() = base + L"-working";
    for (const std::wstring& folder : {ProgramFolder(), WorkingFolder()}) {
        CreateDirectoryW(folder.c_str(), nullptr);
        for (const std::wstring& name : kPlantedNames)
            CopyFileW(PlantedDll().c_str(), (folder + L"\\" + name).c_str(), FALSE);
    }
    Program() = ProgramFolder() + L"\\shoulifei.exe";
    CopyFileW(real_program::WindowsPath(argv[1]).c_str(), Program().c_str(), FALSE);
    real_program::StartFolder() = WorkingFolder();
    const int result = RUN_ALL_TESTS();
    for (const std::wstring& folder : {ProgramFolder(), WorkingFolder()}) {
        for (const std::wstring& name : kPlantedNames) {
            DeleteFileW((folder + L"\\" + name).c_str());
            DeleteFileW((folder + L"\\" + name + L".ran").c_str());
        }
        DeleteFileW((folder + L"\\shoulifei.exe").c_str());
        RemoveDirectoryW(folder.c_str());
    }
    return result;
}
