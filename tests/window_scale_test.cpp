// The window at one screen scale, SLF_SCALE_PERCENT, read from what the backend built and from the
// pixels it drew: the client area and every control at the plan's boxes for that scale, and both lines
// drawn at their scaled places. A scale is fixed when a process starts, so each needs its own: Qt gets
// QT_SCALE_FACTOR from its ctest entry; on Windows the test sets the system dpi and runs itself once
// per scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "tests/shown_window.h"
#include "ui/layout_plan.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using ui::ControlId;
using ui::PixelRect;

int ScalePercent() {
    const char* percent = std::getenv("SLF_SCALE_PERCENT");
    return percent ? std::atoi(percent) : 0;
}

bool Dark(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 0x60;
}

class WindowScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (ScalePercent() == 0) GTEST_SKIP() << "SLF_SCALE_PERCENT names no scale";
        m_shown.emplace();
    }

    // Whether a line of the plan is drawn at its place in the picture: one column of screen pixels,
    // among those its plan pixel covers, dark over all its length.
    bool LineDrawn(const ui::Picture& picture, ControlId line) {
        const ui::LayoutPlan& plan = m_shown->W().Plan();
        const PixelRect page = m_shown->Probe().Geometry(*plan.controls[line].parent);
        // Inside the page's single border.
        const int x = page.left + 1 + plan.controls[line].lineFrom.x;
        const int top = page.top + 1 + plan.controls[line].lineFrom.y;
        const int bottom = page.top + 1 + plan.controls[line].lineTo.y;
        const double s = picture.scale;
        const int firstRow = static_cast<int>(std::ceil(top * s)) + 1;
        const int lastRow = static_cast<int>(std::floor(bottom * s)) - 2;
        const int firstColumn = static_cast<int>(std::floor(x * s));
        const int lastColumn = static_cast<int>(std::ceil((x + 1) * s)) - 1;
        if (firstRow >= lastRow || lastRow >= picture.height || lastColumn >= picture.width) return false;
        for (int column = std::max(0, firstColumn); column <= lastColumn; ++column) {
            bool whole = true;
            for (int row = firstRow; row <= lastRow && whole; ++row) whole = Dark(picture.At(column, row));
            if (whole) return true;
        }
        return false;
    }

    std::optional<ShownWindow<>> m_shown;
};

TEST_F(WindowScaleTest, ControlsAndLinesStandAtTheirScaledPlaces) {
    const int percent = ScalePercent();
    ui::TestProbe& probe = m_shown->Probe();
    const ui::LayoutPlan& plan = m_shown->W().Plan();
    const ui::Picture picture = probe.GrabClient();
    // The toolkit scales the plan's pixels itself, or the plan is made at the screen's own dpi.
    EXPECT_NEAR(plan.dotsPerInch * picture.scale, 96.0 * percent / 100, 0.01)
        << "plan at " << plan.dotsPerInch << " dpi, " << picture.scale << " screen pixels a pixel";
    const ui::WindowDesign& design = m_shown->W().Design();
    EXPECT_EQ(plan.clientWidth, ui::TwipsToPixels(design.clientWidth, plan.dotsPerInch));
    EXPECT_EQ(plan.clientHeight, ui::TwipsToPixels(design.clientHeight, plan.dotsPerInch));

    const PixelRect client = probe.ClientRect();
    EXPECT_EQ(client.width, plan.clientWidth);
    EXPECT_EQ(client.height, plan.clientHeight);
    EXPECT_NEAR(picture.width, plan.clientWidth * picture.scale, 1);
    EXPECT_NEAR(picture.height, plan.clientHeight * picture.scale, 1);

    for (ControlId id = 0; id < design.controls.size(); ++id) {
        SCOPED_TRACE(design.controls[id].name);
        if (design.controls[id].kind == ui::ControlKind::Line) {
            EXPECT_TRUE(LineDrawn(picture, id)) << "at " << percent << " %";
        } else {
            EXPECT_EQ(probe.Geometry(id), plan.controls[id].box);
        }
    }
    EXPECT_TRUE(m_shown->Reports().empty());
}

#ifdef _WIN32
// Windows reads the system dpi when a process starts: each scale is set in the registry of the test's
// own Wine prefix, then shown by a process of its own.
TEST(WindowScales, EachScaleShownByAProcessOfItsOwn) {
    if (ScalePercent() != 0) GTEST_SKIP() << "the process of one scale";
    HKEY desktop = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                              KEY_READ | KEY_WRITE, nullptr, &desktop, nullptr),
              ERROR_SUCCESS);
    DWORD before = 0, size = sizeof(before);
    const bool hadValue = RegQueryValueExW(desktop, L"LogPixels", nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(&before), &size) == ERROR_SUCCESS;
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    for (int percent : {100, 125, 150, 175, 200, 250}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        const DWORD dpi = static_cast<DWORD>(96 * percent / 100);
        ASSERT_EQ(RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                                 sizeof(dpi)),
                  ERROR_SUCCESS);
        SetEnvironmentVariableW(L"SLF_SCALE_PERCENT", std::to_wstring(percent).c_str());
        std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=WindowScaleTest.*";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                   &startup, &process));
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(exitCode, 0u);
    }
    SetEnvironmentVariableW(L"SLF_SCALE_PERCENT", nullptr);
    if (hadValue)
        RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before),
                       sizeof(before));
    else
        RegDeleteValueW(desktop, L"LogPixels");
    RegCloseKey(desktop);
}
#endif

}  // namespace
