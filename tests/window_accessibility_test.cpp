// What a screen reader is told of the window 计算受理费: each box is named by its label, each button by
// its caption, and the home-page link is a link named by its address. Backend-neutral: Qt's accessibility
// offscreen, and on Win32 what MSAA reads under Wine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/maker.h"
#include "ui/error_recorder.h"
#include "ui/test_probe.h"

namespace {

using ui::AccessibleRole;

class AccessibilityTest : public ::testing::Test {
public:
    void SetUp() override {
        auto backend = ui::MakeBackend();
        m_probe = ui::MakeProbe(*backend);
        m_window = std::make_unique<计算受理费>(std::move(backend));
        m_reports.Attach(*m_window);
        m_window->Show();
        m_probe->ProcessEvents();
    }

    ui::AccessibleInfo Told(std::string_view name) { return m_probe->Accessible(m_window->Id(name)); }

    ui::ErrorRecorder m_reports;
    std::unique_ptr<计算受理费> m_window;
    std::unique_ptr<ui::TestProbe> m_probe;
};

TEST_F(AccessibilityTest, EveryControlANameOfItsOwn) {
    const struct {
        const char* control;
        std::string name;
        AccessibleRole role;
    } rows[] = {
        {"标的额", "标的额", AccessibleRole::Text},
        {"受理费", "受理费", AccessibleRole::Text},
        {"受理费减半", "受理费减半", AccessibleRole::Text},
        {"计算按钮", "计算", AccessibleRole::Button},
        {"清空按钮", "清空", AccessibleRole::Button},
        {"法条依据按钮", "法条依据", AccessibleRole::Button},
        {"主页", std::string(HomePageAddress), AccessibleRole::Link},
    };
    // Clear builds the window again: it is told the same.
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "after 清空" : "at start-up");
        if (cleared) {
            m_probe->Click(m_window->Id("清空按钮"));
            m_probe->ProcessEvents();
        }
        for (const auto& row : rows) {
            const ui::AccessibleInfo told = Told(row.control);
            EXPECT_EQ(told.name, row.name) << row.control;
            EXPECT_EQ(told.role, row.role) << row.control;
        }
    }
    EXPECT_TRUE(m_reports.Take().empty());
}

}  // namespace
