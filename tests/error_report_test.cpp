// The top-level error report as the user meets it: the backend's own message box, read from the real
// dialog and closed by its OK button, and the window after it; and a Form_Load that fails at start-up
// or inside Clear. Backend-neutral: runs against Qt (offscreen) and Win32 (under Wine).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/faulty_backend.h"
#include "tests/shown_window.h"
#include "ui/testing/message_box_probe.h"

namespace {

using Call = FaultyBackend::Call;

// Each box read and closed since the last call, as "caption: text".
std::vector<std::string> Read(ui::MessageBoxAnswerer& boxes) {
    std::vector<std::string> read;
    for (const ui::ShownMessageBox& box : boxes.Take()) read.push_back(box.caption + ": " + box.text);
    return read;
}

std::vector<std::string> Box(const std::string& text) {
    return {"计算受理费: " + text};
}

// What a report could have changed in the window.
struct Seen {
    std::vector<std::string> texts;
    int scrollValue = 0, scrollMax = 0;
    float pageTop = 0;
    bool loaded = false, visible = false;
    int topLevels = 0, loads = 0;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    for (const std::string& text : seen.texts) *out << "\"" << text << "\" ";
    *out << "value " << seen.scrollValue << " max " << seen.scrollMax << " top " << seen.pageTop << " loaded "
         << seen.loaded << " visible " << seen.visible << " windows " << seen.topLevels << " loads "
         << seen.loads;
}

// The default report, the backend's message box, over a backend whose calls the test can make fail.
class ErrorBoxTest : public ::testing::Test, public ShownWindow<> {
protected:
    explicit ErrorBoxTest(Options options = {.recordReports = false, .wrapBackend = FaultyBackend::Around})
        : ShownWindow<>(std::move(options)) {}

    FaultyBackend& Faults() { return Backend<FaultyBackend>(); }

    Seen Now() {
        Seen seen;
        for (const char* box : {"标的额", "受理费", "受理费减半"}) seen.texts.push_back(Shown(box));
        seen.loaded = W().Loaded();
        if (seen.loaded) {
            seen.scrollValue = W().滚动条.Value();
            seen.scrollMax = W().滚动条.Max();
            seen.pageTop = W().大图框.Top();
        }
        seen.visible = Probe().WindowVisible();
        seen.topLevels = Probe().TopLevelWindows();
        seen.loads = Loads();
        return seen;
    }

    // A window away from its start-up state, so that a report which reset or rebuilt it would show.
    void UseTheWindow() {
        Type("标的额", "12345.67");
        ClickOn("计算按钮");
        Scroll(2);
        ASSERT_EQ(Shown("受理费"), "108.64175");
        ASSERT_EQ(W().大图框.Top(), -1000.0f);
    }

    void ExpectACalculationWorks() {
        EnterAmount("100000");
        ClickOn("计算按钮");
        EXPECT_EQ(Shown("受理费"), "2300");
        EXPECT_EQ(Shown("受理费减半"), "1150");
        EXPECT_TRUE(Read(*m_boxes).empty());
    }

    std::unique_ptr<ui::MessageBoxAnswerer> m_boxes = ui::AnswerMessageBoxes();
};

TEST_F(ErrorBoxTest, AnAmountBeyondADoubleIsShownAsOverflowAndTheWindowGoesOn) {
    UseTheWindow();
    EnterAmount("1e400");
    const Seen before = Now();
    ClickOn("计算按钮");
    EXPECT_EQ(Read(*m_boxes), Box("溢出"));
    EXPECT_EQ(Now(), before);
    ExpectACalculationWorks();
}

TEST_F(ErrorBoxTest, ARefusedWindowSystemCallIsShownByItsOperationAndTheWindowGoesOn) {
    UseTheWindow();
    EnterAmount("100000");
    const Seen before = Now();
    Faults().failing = {Call::SetText};
    ClickOn("计算按钮");
    Faults().failing.clear();
    EXPECT_EQ(Read(*m_boxes), Box("窗口系统调用失败：设置文本"));
    EXPECT_EQ(Now(), before);
    ExpectACalculationWorks();
}

// A Load that fails leaves no window loaded, so that the program ends once the report is closed.
TEST_F(ErrorBoxTest, AFormLoadThatFailsInsideClearIsShownAndLeavesTheWindowUnloaded) {
    UseTheWindow();
    Faults().failing = {Call::SetScrollMax};
    ClickOn("清空按钮");
    EXPECT_EQ(Read(*m_boxes), Box("窗口系统调用失败：设置滚动范围"));
    ASSERT_FALSE(W().Loaded());  // else the loop below would wait for ever
    EXPECT_EQ(Loads(), 2);
    EXPECT_FALSE(Probe().WindowVisible());
    EXPECT_EQ(Probe().TopLevelWindows(), 0);
    // The quit came before the loop ran: the loop returns at once.
    Backend().RunEventLoop();
    EXPECT_TRUE(Read(*m_boxes).empty());
}

class StartUpTest : public ErrorBoxTest {
protected:
    StartUpTest()
        : ErrorBoxTest({.recordReports = false,
                        .wrapBackend =
                            [](std::unique_ptr<ui::Backend> real) {
                                auto faulty = std::make_unique<FaultyBackend>(std::move(real));
                                faulty->failing = {Call::SetScrollMax};
                                faulty->loopRuns = false;
                                return std::unique_ptr<ui::Backend>(std::move(faulty));
                            },
                        .show = false}) {}
};

TEST_F(StartUpTest, AFormLoadThatFailsAtStartUpIsShownAndTheProgramEnds) {
    W().Run();  // a loop it entered by mistake would return at once, only counted
    EXPECT_EQ(Faults().loopsEntered, 0);
    Settle();
    EXPECT_EQ(Read(*m_boxes), Box("窗口系统调用失败：设置滚动范围"));
    EXPECT_FALSE(W().Loaded());
    EXPECT_EQ(Loads(), 1);
    EXPECT_FALSE(Probe().WindowVisible());
    EXPECT_EQ(Probe().TopLevelWindows(), 0);
}

}  // namespace
