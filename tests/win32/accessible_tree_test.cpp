// The window 计算受理费 as a screen reader meets it on Windows: its whole accessible tree read through
// oleacc (the frame's window object, then each window's client object, as MSAA nests them), compared
// with the tree both programs must tell, and the link's default action performed as a screen reader
// performs it, which must open the home page. Usage: accessible_tree_tests EXPECTED_TREE OPENED_LOG
#include <gtest/gtest.h>
#include <windows.h>
// oleacc.h needs windows.h first.
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/maker.h"
#include "common/wide_text.h"
#include "tests/shown_window.h"
#include "ui/testing/win32/win32_probe.h"

namespace {

std::string expectedPath, openedPath;

// A host path, which Wine shows on its Z: drive.
std::string WindowsPath(std::string path) {
    return !path.empty() && path[0] == '/' ? "Z:" + path : path;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string RoleWord(long role) {
    switch (role) {
        case ROLE_SYSTEM_WINDOW:
            return "window";
        case ROLE_SYSTEM_GROUPING:
        case ROLE_SYSTEM_PANE:
            return "pane";
        case ROLE_SYSTEM_PUSHBUTTON:
            return "button";
        case ROLE_SYSTEM_TEXT:
            return "text";
        case ROLE_SYSTEM_STATICTEXT:
            return "label";
        case ROLE_SYSTEM_LINK:
            return "link";
        case ROLE_SYSTEM_SCROLLBAR:
            return "scrollbar";
    }
    return "other:" + std::to_string(role);
}

// One line, as the tree file writes a name: its line breaks as "\n", no blanks at either end.
std::string OneLine(std::wstring text) {
    std::string line;
    for (const char c : Utf8(text)) {
        if (c == '\r') continue;
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    while (line.size() >= 2 && line.ends_with("\\n")) line.resize(line.size() - 2);
    return line.substr(first, line.find_last_not_of(" \t") + 1 - first);
}

struct Object {
    IAccessible* accessible = nullptr;
    explicit Object(HWND window, LONG id) {
        if (FAILED(AccessibleObjectFromWindow(window, id, IID_IAccessible,
                                              reinterpret_cast<void**>(&accessible))))
            accessible = nullptr;
    }
    ~Object() {
        if (accessible) accessible->Release();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static VARIANT Self() {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }
    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        BSTR text = nullptr;
        if (!accessible || FAILED((accessible->*get)(Self(), &text)) || !text) return {};
        std::wstring value(text, SysStringLen(text));
        SysFreeString(text);
        return value;
    }
    long Role() const {
        VARIANT role;
        VariantInit(&role);
        const long number =
            accessible && SUCCEEDED(accessible->get_accRole(Self(), &role)) && role.vt == VT_I4 ? role.lVal
                                                                                                : 0;
        VariantClear(&role);
        return number;
    }
    std::string Line() const {
        const std::string name = OneLine(Text(&IAccessible::get_accName));
        const std::string description = OneLine(Text(&IAccessible::get_accDescription));
        return RoleWord(Role()) + " " + name + (description.empty() ? "" : " — " + description);
    }
};

// The tree below a window: each child window's client object, its children sorted as the file has them.
std::vector<std::string> Below(HWND window, int depth) {
    std::vector<std::vector<std::string>> blocks;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const Object object(child, OBJID_CLIENT);
        std::vector<std::string> block{std::string(2 * depth, ' ') + object.Line()};
        for (std::string& line : Below(child, depth + 1)) block.push_back(std::move(line));
        blocks.push_back(std::move(block));
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const auto& a, const auto& b) { return a.front() < b.front(); });
    std::vector<std::string> lines;
    for (auto& block : blocks)
        for (std::string& line : block) lines.push_back(std::move(line));
    return lines;
}

class AccessibleTreeTest : public ::testing::Test, public ShownWindow<> {
protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    }
    HWND Top() { return ui::win32::Win32Probe::WindowHandle(Backend<ui::win32::Win32Backend>()); }
    HWND Native(const char* control) {
        return ui::win32::Win32Probe::ControlHandle(Backend<ui::win32::Win32Backend>(), Id(control));
    }
    std::vector<std::string> Told() {
        const Object frame(Top(), OBJID_WINDOW);
        std::vector<std::string> lines{frame.Line()};
        for (std::string& line : Below(Top(), 1)) lines.push_back(std::move(line));
        return lines;
    }
};

TEST_F(AccessibleTreeTest, TheWholeTreeIsTold) {
    const std::vector<std::string> expected = Lines(expectedPath);
    ASSERT_FALSE(expected.empty()) << "no expected tree in " << expectedPath;
    EXPECT_EQ(Told(), expected);
    // The client area, where the focus lives, is named by the caption too.
    EXPECT_EQ(Utf8(Object(Top(), OBJID_CLIENT).Text(&IAccessible::get_accName)), "计算受理费");
    // Clear builds the window again: it is told the same.
    ClickOn("清空按钮");
    EXPECT_EQ(Told(), expected);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AccessibleTreeTest, TheLinksDefaultActionOpensTheHomePage) {
    DeleteFileA(openedPath.c_str());
    const Object link(Native("主页"), OBJID_CLIENT);
    ASSERT_NE(link.accessible, nullptr);
    EXPECT_FALSE(link.Text(&IAccessible::get_accDefaultAction).empty());
    ASSERT_EQ(link.accessible->accDoDefaultAction(Object::Self()), S_OK);
    Settle();
    std::vector<std::string> opened;
    for (int i = 0; i < 600 && opened.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        opened = Lines(openedPath);
    }
    // winebrowser gives an address without a path the root path before it starts xdg-open.
    EXPECT_EQ(opened, std::vector<std::string>{"[" + std::string(HomePageAddress) + "/]"});
    EXPECT_TRUE(Reports().empty());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: accessible_tree_tests EXPECTED_TREE OPENED_LOG\n");
        return 2;
    }
    expectedPath = WindowsPath(argv[1]);
    openedPath = WindowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
