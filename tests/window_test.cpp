// The behaviour of the window 计算受理费 as the user meets it, driven through the backend's test probe:
// layout, texts, fonts, focus, Clear, closing, scrolling and calculating. Backend-neutral, so the same
// file runs against Qt (offscreen) and against Win32 (under Wine).
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_design.h"
#include "app/maker.h"
#include "common/errors.h"
#include "tests/fee_cases.h"
#include "tests/shown_window.h"
#include "tests/song_face.h"
#include "ui/property_contract.h"
#include "ui/testing/test_probe.h"

namespace {

using ui::ControlId;
using ui::PixelPoint;
using ui::PixelRect;

// Drops a carriage return only where a line feed follows it, so "甲\r\n乙" becomes "甲\n乙"; a lone
// one, or one that ends the text, stays. The shown texts have bare line feeds, so a designed text
// must pass through here before the two are compared.
std::string WithoutCarriageReturns(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// A copy of the main window's design in which only the height of 大图框 differs. The maximum of the
// scroll bar follows that height, so the scrolling tests pass the result to Open to get a page of
// the length they need.
ui::WindowDesign DesignWithPageHeight(int twips) {
    ui::WindowDesign design = MainWindowDesign();
    for (auto& control : design.controls)
        if (control.name == "大图框") control.height = twips;
    return design;
}

// Each test gets a fixture, and with it a shown window, of its own. The helpers and the inherited
// driving methods are public because the table in the Clear test calls them from lambdas that
// receive the fixture as an argument.
class WindowTest : public ::testing::Test, public ShownWindow<> {
public:
    // Compares the middle of the client area with the middle of the screen, in pixels. The client
    // area stands for the whole window here, hence the wider tolerance down than across.
    void ExpectCentred() {
        const PixelRect client = Probe().ClientRect();
        const PixelPoint screen = Probe().ScreenSize();
        // The frame's title bar may push the client area a little below the centre.
        EXPECT_NEAR(client.left + client.width / 2.0, screen.x / 2.0, 8);
        EXPECT_NEAR(client.top + client.height / 2.0, screen.y / 2.0, 24);
    }

    // The state shared by a fresh start and by every Clear. It also asserts that no report is
    // waiting, so a test that expects one has to read it with Reports() before calling this.
    void ExpectStartUpState() {
        EXPECT_TRUE(W().Loaded());
        EXPECT_TRUE(Probe().WindowVisible());
        EXPECT_EQ(Probe().TopLevelWindows(), 1);
        EXPECT_EQ(Shown("标的额"), "");
        EXPECT_EQ(Shown("受理费"), "");
        EXPECT_EQ(Shown("受理费减半"), "");
        EXPECT_EQ(W().滚动条.Value(), 0);
        EXPECT_EQ(W().滚动条.Max(), 11);
        // 120 twips is the designed place, 8 pixels at 15 twips each. Scrolling back to value 0
        // puts the page at 0 instead, so this line tells a newly loaded window from one that was
        // merely scrolled back up.
        EXPECT_EQ(W().大图框.Top(), 120.0f);
        EXPECT_EQ(Probe().Geometry(Id("大图框")).top, 8);
        EXPECT_EQ(Probe().Focus(), Id("大图框"));
        ExpectCentred();
        EXPECT_TRUE(Reports().empty());
    }
};

// ---- Layout and texts

TEST_F(WindowTest, ClientAreaIs677By382Pixels) {
    const PixelRect client = Probe().ClientRect();
    EXPECT_EQ(client.width, 677);
    EXPECT_EQ(client.height, 382);
}

// The boxes are written out here a second time, apart from the design, so that a change to the
// design table by mistake fails. Expected pixels come from TwipsToPixels on each of the four
// numbers: 9600 twips are 640 pixels.
TEST_F(WindowTest, EveryControlStandsAtItsDesignedPixels) {
    // Twips from the design table; a width of 0 follows the maker's texts and is taken from the design.
    struct Row {
        const char* name;
        int left, top, width, height;
    };
    const Row rows[] = {
        {"滚动条", 9600, 120, 252, 1572},    {"大图框", 120, 120, 9372, 5652},
        {"计算按钮", 1200, 3120, 1575, 375}, {"清空按钮", 3480, 3120, 1575, 375},
        {"受理费", 6480, 1200, 1815, 270},   {"受理费减半", 6480, 1560, 1815, 270},
        {"标的额", 2040, 1320, 1815, 270},   {"法条依据按钮", 5880, 3120, 1575, 375},
        {"Label49", 0, 0, 8535, 255},        {"Label48", 480, 360, 3135, 255},
        {"Label47", 4680, 360, 3135, 255},   {"Label43", 4680, 1200, 1695, 255},
        {"Label37", 4680, 1560, 1695, 255},  {"Label10", 240, 1320, 1695, 255},
        {"主页", 2400, 3960, 0, 252},        {"Label7", 960, 3720, 0, 612},
    };
    const ui::WindowDesign& design = W().Design();
    for (const Row& row : rows) {
        // For the two rows with width 0 the design supplies the width, so this loop checks only
        // that the backend obeys the design there. The fixed widths for the default maker are
        // checked after it.
        const int width = row.width ? row.width : design.controls[Id(row.name)].width;
        const PixelRect expected{ui::TwipsToPixels(row.left), ui::TwipsToPixels(row.top),
                                 ui::TwipsToPixels(width), ui::TwipsToPixels(row.height)};
        EXPECT_EQ(Probe().Geometry(Id(row.name)), expected) << row.name;
    }
    // The design's own widths for the default maker: 1812 and 6972 twips.
    if (HomePageHost == "www.lawfirm.example") {
        // 1812 / 15 = 120.8 and 6972 / 15 = 464.8, rounded to the nearest pixel. Another maker's
        // host name gives other widths, so these two numbers hold under the condition alone.
        EXPECT_EQ(Probe().Geometry(Id("主页")).width, 121);
        EXPECT_EQ(Probe().Geometry(Id("Label7")).width, 465);
    }
    // Lines: one pixel wide from Y1 to Y2, at X.
    EXPECT_EQ(Probe().Geometry(Id("Line1")), (PixelRect{296, 40, 1, 136}));
    // The rectangle reads left, top, width, height: this line runs from 40 down to 176, 16 pixels
    // to the left of Line1.
    EXPECT_EQ(Probe().Geometry(Id("Line2")), (PixelRect{280, 40, 1, 136}));
}

TEST_F(WindowTest, TextsFontsColoursAndAlignment) {
    struct Row {
        const char* name;
        std::string text;
        double points;
        int weight;
        ui::Alignment alignment;
    };
    using ui::Alignment;
    const Row rows[] = {
        {"Label49", "计算受理费", 12, 700, Alignment::Centre},
        {"Label48", "原始数据区", 10.5, 700, Alignment::Centre},
        {"Label47", "计算结果区", 10.5, 700, Alignment::Centre},
        {"Label43", "受理费", 9, 400, Alignment::Left},
        {"Label37", "受理费减半", 9, 400, Alignment::Left},
        {"Label10", "标的额", 9, 400, Alignment::Left},
        {"主页", std::string(HomePageHost), 9, 400, Alignment::Left},
        {"计算按钮", "计算", 9, 400, Alignment::Centre},
        {"清空按钮", "清空", 9, 400, Alignment::Centre},
        {"法条依据按钮", "法条依据", 9, 400, Alignment::Centre},
        {"标的额", "", 9, 400, Alignment::Left},
        {"受理费", "", 9, 400, Alignment::Left},
        {"受理费减半", "", 9, 400, Alignment::Left},
    };
    // The colour of ordinary label text is read from one label rather than written as a number, so
    // the test asks that the labels agree with each other, whatever colour the platform gives
    // them.
    const ui::Colour defaultLabelColour = Probe().TextColour(Id("Label10"));
    const ui::Colour blue{0, 0, 255};
    // Without this the later check of 主页 would prove nothing: it would pass even if all the labels
    // were blue.
    EXPECT_NE(defaultLabelColour, blue);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ControlId id = Id(row.name);
        EXPECT_EQ(Probe().ShownText(id), row.text);
        const ui::ShownFont font = Probe().Font(id);
        EXPECT_TRUE(IsSongFace(font.face)) << font.face;
        EXPECT_DOUBLE_EQ(font.points, row.points);
        EXPECT_EQ(font.weight, row.weight);
        EXPECT_FALSE(font.italic);
        EXPECT_FALSE(font.underline);
        EXPECT_FALSE(font.strikeOut);
        EXPECT_EQ(Probe().TextAlignment(id), row.alignment);
        // The colour is compared for the plain labels alone. 主页 has its own check below the loop,
        // and the buttons and text boxes may differ from the labels.
        if (std::string_view(row.name).starts_with("Label")) {
            EXPECT_EQ(Probe().TextColour(id), defaultLabelColour);
        }
    }
    EXPECT_EQ(Probe().TextColour(Id("主页")), blue);
    // Label7 is not in the table because its text needs the looser comparison of the next test.
    EXPECT_EQ(Probe().Font(Id("Label7")).points, 9);
}

TEST_F(WindowTest, NoticeShowsItsTwoLinesUnwrappedAndUncut) {
    const std::string shown = Shown("Label7");
    // The designed notice may hold "\r\n" breaks while the shown text has "\n", so the returns are
    // taken out first.
    const std::string designed = WithoutCarriageReturns(NoticeText());
    // The empty third line after the closing break may or may not count as drawn.
    EXPECT_TRUE(shown == designed || shown + "\n" == designed) << shown;
    const std::size_t firstBreak = shown.find('\n');
    ASSERT_NE(firstBreak, std::string::npos);
    const std::string first = shown.substr(0, firstBreak);
    // If the shown text has no second break, find gives npos and the count becomes huge; substr
    // then stops at the end of the text. The second line is therefore cut out correctly with or
    // without a closing break.
    const std::string second =
        shown.substr(firstBreak + 1, shown.find('\n', firstBreak + 1) - firstBreak - 1);
    EXPECT_NE(first.find("内容仅供参考"), std::string::npos);
    // The closing comma, and the full stop after the telephone number below, are the last
    // characters of their lines. Finding them there shows that neither line was wrapped early or
    // cut short.
    EXPECT_TRUE(first.ends_with("，"));
    EXPECT_TRUE(second.starts_with("欲知更多，请登录"));
    EXPECT_NE(second.find(std::string(HomePageHost)), std::string::npos);
    EXPECT_TRUE(second.ends_with(std::string(MakerTelephone) + "."));
}

// A label's break set at run time is shown as one break and read back as it was set.
TEST_F(WindowTest, ALabelsLineBreakIsShownAndReadBackAsSet) {
    W().SetText(Id("主页"), "甲\r\n乙");
    EXPECT_EQ(Shown("主页"), "甲\n乙");
    EXPECT_EQ(W().Text(Id("主页")), "甲\r\n乙");
}

// A text box's alignment is the design's on either backend, as a label's is.
TEST_F(WindowTest, ATextBoxDesignedCentredIsShownCentred) {
    ui::WindowDesign design = MainWindowDesign();
    for (auto& control : design.controls)
        if (control.name == "标的额") control.alignment = ui::Alignment::Centre;
    // Open replaces the window the fixture started with by one built from the changed design.
    Open(design);
    EXPECT_EQ(Probe().TextAlignment(Id("标的额")), ui::Alignment::Centre);
    // The other box keeps the default, so the alignment is taken per control and not for all the
    // text boxes at once.
    EXPECT_EQ(Probe().TextAlignment(Id("受理费")), ui::Alignment::Left);
}

TEST_F(WindowTest, HomePageLinkLiesAboveTheNoticeOverItsAddress) {
    // Asked both ways round, so that a probe that answers true for every pair fails too.
    EXPECT_TRUE(Probe().IsAbove(Id("主页"), Id("Label7")));
    EXPECT_FALSE(Probe().IsAbove(Id("Label7"), Id("主页")));
    const PixelRect link = Probe().Geometry(Id("主页"));
    const PixelRect notice = Probe().Geometry(Id("Label7"));
    EXPECT_GE(link.left, notice.left);
    EXPECT_GE(link.top, notice.top);
    EXPECT_LE(link.left + link.width, notice.left + notice.width);
    EXPECT_LE(link.top + link.height, notice.top + notice.height);
    // The address begins after the eight full-width characters of the second line's lead-in.
    EXPECT_EQ(link.left - notice.left, ui::TwipsToPixels(8 * 180));
}

// ---- Mouse over the labels, on a window with the same design and wires of the test's own

class LabelEventTest : public ::testing::Test {
protected:
    // Gives four labels handlers that write each event down as text. It runs before the window is
    // shown, and the handlers keep the fixture's pointer, so m_events must outlive the window.
    // Capturing name by value copies a pointer to a string literal, which stays valid for the
    // whole run.
    void Wire(ui::Window& window) {
        for (const char* name : {"主页", "Label7", "Label10", "Label49"}) {
            window.OnClick(name, [this, name] { m_events.push_back(std::string(name) + " Click"); });
            window.OnMouseMove(name, [this, name](std::int16_t button, std::int16_t shift, float x, float y) {
                m_events.push_back(std::string(name) + " Move " + std::to_string(button) + " " +
                                   std::to_string(shift) + " " + std::to_string(static_cast<int>(x)) + " " +
                                   std::to_string(static_cast<int>(y)));
            });
        }
    }
    // A point of Label7 at the centre of 主页's box.
    PixelPoint OverTheAddress() {
        // Both boxes are measured from the same origin, so their difference turns the centre of
        // the link into a point relative to the notice. With the default maker: 160 - 64 + 121 / 2
        // = 156 across and 264 - 248 + 8 = 24 down.
        const PixelRect link = m_shown.Probe().Geometry(m_shown.Id("主页"));
        const PixelRect notice = m_shown.Probe().Geometry(m_shown.Id("Label7"));
        return {link.left - notice.left + link.width / 2, link.top - notice.top + link.height / 2};
    }
    // Hands over the events and leaves the list empty, so each expectation sees just what happened
    // since the last call.
    std::vector<std::string> Take() { return std::exchange(m_events, {}); }

    std::vector<std::string> m_events;  // before the window, whose handlers fill it
    // Holds a plain ui::Window, so the clicks meet the handlers of Wire and not those of the fee
    // window.
    ShownWindow<ui::Window> m_shown{{.beforeShow = [this](ui::Window& window) { Wire(window); }}};
};

TEST_F(LabelEventTest, ClickOnTheAddressReachesTheLinkAndElsewhereTheNotice) {
    // The click is aimed at the notice, yet the link lies over it at this point and must receive
    // it, alone: the comparison with a list of one would fail if the notice heard it as well.
    m_shown.ClickAt("Label7", OverTheAddress());
    EXPECT_EQ(Take(), std::vector<std::string>{"主页 Click"});

    // Four pixels in from the corner is well to the left of the link, which begins 96 pixels in.
    m_shown.ClickAt("Label7", {4, 4});
    EXPECT_EQ(Take(), std::vector<std::string>{"Label7 Click"});

    m_shown.ClickOn("Label10");
    EXPECT_EQ(Take(), std::vector<std::string>{"Label10 Click"});
}

TEST_F(LabelEventTest, MouseMoveCarriesButtonsShiftAndTwips) {
    struct Row {
        ui::MouseArgs held;
        PixelPoint at;
        const char* expected;
    };
    // The point is given in pixels and arrives in twips, 15 to the pixel: {10, 5} becomes 150 and
    // 75. The first two numbers of the expected text are the button and shift values, passed on
    // unchanged.
    const Row rows[] = {
        {{0, 0}, {10, 5}, "主页 Move 0 0 150 75"}, {{1, 0}, {2, 3}, "主页 Move 1 0 30 45"},
        {{2, 1}, {0, 0}, "主页 Move 2 1 0 0"},     {{4, 2}, {20, 1}, "主页 Move 4 2 300 15"},
        {{0, 4}, {7, 7}, "主页 Move 0 4 105 105"}, {{3, 3}, {1, 1}, "主页 Move 3 3 15 15"},
    };
    for (const Row& row : rows) {
        m_shown.MoveOver("主页", row.at, row.held);
        // Held buttons come with their press and release; the move among them is what counts.
        std::string move;
        // Keeps the last move and passes over clicks, since the handlers record both in one list.
        for (const std::string& event : Take())
            if (event.find(" Move ") != std::string::npos) move = event;
        EXPECT_EQ(move, row.expected);
    }
    // Over the address, the move is the link's, not the notice's.
    m_shown.MoveOver("Label7", OverTheAddress());
    const auto events = Take();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().starts_with("主页 Move")) << events.back();
}

// ---- Keyboard focus

TEST_F(WindowTest, FocusStartsOnThePageAndTabCyclesThroughTheFocusableControls) {
    EXPECT_EQ(Probe().Focus(), Id("大图框"));
    // The order in which Tab reaches the controls from the page, ending on the page again. It
    // differs from the order on screen, so a change in the design's control order shows up here.
    const std::vector<std::string> cycle = {"法条依据按钮", "标的额",   "受理费减半", "受理费",
                                            "清空按钮",     "计算按钮", "滚动条",     "大图框"};
    for (const std::string& next : cycle) {
        Press(ui::Key::Tab);
        EXPECT_EQ(Probe().Focus(), Id(next)) << "Tab to " << next;
    }
    // The focus already stands on the last entry, 大图框, so the way back starts one before it. The
    // loop ends on 法条依据按钮, and the two presses after it go over the seam to the page and on to the
    // scroll bar.
    for (auto it = cycle.rbegin() + 1; it != cycle.rend(); ++it) {
        Press(ui::Key::ShiftTab);
        EXPECT_EQ(Probe().Focus(), Id(*it)) << "Shift+Tab to " << *it;
    }
    Press(ui::Key::ShiftTab);
    EXPECT_EQ(Probe().Focus(), Id("大图框"));
    Press(ui::Key::ShiftTab);
    EXPECT_EQ(Probe().Focus(), Id("滚动条"));
}

TEST_F(WindowTest, EnterAndEscapeInTheAmountPressNoButton) {
    Type("标的额", "12345.67");
    ASSERT_EQ(Probe().Focus(), Id("标的额"));
    for (ui::Key key : {ui::Key::Enter, ui::Key::Escape}) {
        Press(key);
        EXPECT_EQ(Shown("标的额"), "12345.67");
        EXPECT_EQ(Shown("受理费"), "");
        EXPECT_EQ(Shown("受理费减半"), "");
        // A press of 清空 would load the window again, so an unchanged count shows that Escape did
        // not trigger it; the empty fee boxes show the same of Enter and 计算.
        EXPECT_EQ(Loads(), 1);
        EXPECT_EQ(Probe().Focus(), Id("标的额"));
    }
    // On the buttons' side as well: Enter on the focused page box presses nothing.
    W().标的额.SetText("12345.67");
    // Two steps back from 标的额: first 法条依据按钮, then the page.
    Press(ui::Key::ShiftTab);
    Press(ui::Key::ShiftTab);
    ASSERT_EQ(Probe().Focus(), Id("大图框"));
    Press(ui::Key::Enter);
    Press(ui::Key::Escape);
    EXPECT_EQ(Shown("受理费"), "");
    EXPECT_EQ(Loads(), 1);
}

// ---- Clear and closing

TEST_F(WindowTest, StartUpState) {
    ExpectStartUpState();
    EXPECT_EQ(Loads(), 1);
}

TEST_F(WindowTest, ClearReturnsToTheStartUpStateWhateverCameBefore) {
    struct Row {
        const char* what;
        std::function<void(WindowTest&)> before;
    };
    // The rows run one after another on the same window, each starting from what the Clear before
    // it left. An ASSERT inside a lambda ends only that lambda; the loop goes on to the Clear.
    const Row rows[] = {
        {"a calculation",
         [](WindowTest& t) {
             t.Type("标的额", "12345.67");
             t.ClickOn("计算按钮");
             ASSERT_EQ(t.Shown("受理费"), "108.64175");
         }},
        {"scrolling to the bottom and up until 清空 shows again",
         [](WindowTest& t) {
             t.Scroll(11);
             // At value 11 the page stands at -11 × 500 twips and 清空, at 3120 on the page, is far
             // above the visible part. Value 6 gives -3000, so the button is back at 120. At value
             // 7 it would span -380 to -5, still out of sight.
             ASSERT_EQ(t.W().大图框.Top(), -5500.0f);
             t.Scroll(-5);
             ASSERT_EQ(t.W().大图框.Top(), -3000.0f);
         }},
        {"moving the window",
         [](WindowTest& t) {
             t.Probe().MoveWindow({10, 10});
             t.Probe().ProcessEvents();
             // Makes sure the window really left the centre; otherwise the centring check after
             // Clear would pass without anything having been restored.
             ASSERT_LT(t.Probe().ClientRect().left, 60);
         }},
        {"typing into every box and tabbing away",
         [](WindowTest& t) {
             t.Type("受理费", "abc");
             t.Type("受理费减半", "def");
             t.Press(ui::Key::Tab);
         }},
    };
    int loads = Loads();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.before(*this);
        ClickOn("清空按钮");
        // Each Clear must load exactly once more, so the expected count grows with every row
        // instead of being a fixed number.
        EXPECT_EQ(Loads(), ++loads);
        ExpectStartUpState();
    }
    // Pressing 计算 after Clear behaves as right after start-up.
    Type("标的额", "");
    ClickOn("计算按钮");
    EXPECT_EQ(Shown("受理费"), "");
    // An empty amount leaves 受理费 empty but still writes 0 into 受理费减半.
    EXPECT_EQ(Shown("受理费减半"), "0");
}

TEST_F(WindowTest, ManyClearsLeaveOneWindowAndLoadOncePerClear) {
    // The clicks follow each other without events being processed in between by the test, unlike
    // the single Clears above. One load at the start and 40 from the clicks make 41.
    for (int i = 0; i < 40; ++i) Probe().Click(Id("清空按钮"));
    Probe().ProcessEvents();
    EXPECT_EQ(Loads(), 41);
    EXPECT_EQ(Probe().TopLevelWindows(), 1);
    ExpectStartUpState();
}

TEST_F(WindowTest, ClosingByTheFrameEndsTheLoop) {
    for (bool afterClear : {false, true}) {
        SCOPED_TRACE(afterClear ? "right after Clear" : "at start-up");
        // The round before closed its window, so each round needs a new one.
        Open(MainWindowDesign());
        if (afterClear) ClickOn("清空按钮");
        const int loads = Loads();
        Probe().CloseByFrame();
        Probe().ProcessEvents();
        EXPECT_FALSE(W().Loaded());
        EXPECT_FALSE(Probe().WindowVisible());
        EXPECT_EQ(Probe().TopLevelWindows(), 0);
        // Closing must not load the window again, even when a Clear has just done so.
        EXPECT_EQ(Loads(), loads);
        // The quit came before the loop ran: the loop returns at once instead of waiting for ever.
        Backend().RunEventLoop();
        EXPECT_TRUE(Reports().empty());
    }
}

// The window layer's contract, through the real backend: one bad call gives one text on either backend,
// and changes nothing.
TEST_F(WindowTest, EachBadPropertyCallGivesTheContractsTextAndChangesNothing) {
    ui::Window& w = W();
    const ControlId box = Id("标的额"), bar = Id("滚动条"), page = Id("大图框"), line = Id("Line1");
    // Control ids are indexes into the design's list, so its size is the first id that names
    // nothing.
    const ControlId noSuchControl = w.Design().controls.size();
    const float nan = std::numeric_limits<float>::quiet_NaN(),
                infinity = std::numeric_limits<float>::infinity();
    struct Row {
        const char* call;
        std::function<void()> act;
        const char* operation;
    };
    // The calls are kept as functions because the table is run twice: on the loaded window, where
    // each row has its own text, and again after closing.
    const std::vector<Row> rows = {
        {"Text of a scroll bar", [&] { w.Text(bar); }, ui::contract::kReadText},
        {"Text of no control", [&] { w.Text(noSuchControl); }, ui::contract::kReadText},
        {"SetText of the page", [&] { w.SetText(page, "1"); }, ui::contract::kSetText},
        {"Top of a line", [&] { w.Top(line); }, ui::contract::kReadTop},
        {"SetTop of a line", [&] { w.SetTop(line, 0); }, ui::contract::kSetTop},
        {"SetTop beyond the limit", [&] { w.SetTop(page, 15'000'001.0f * 2); }, ui::contract::kSetTop},
        {"SetTop below the limit", [&] { w.SetTop(page, -15'000'001.0f * 2); }, ui::contract::kSetTop},
        {"SetTop not a number", [&] { w.SetTop(page, nan); }, ui::contract::kSetTop},
        {"SetTop infinite", [&] { w.SetTop(page, infinity); }, ui::contract::kSetTop},
        {"Height of a line", [&] { w.Height(line); }, ui::contract::kReadHeight},
        {"ScrollValue of a text box", [&] { w.ScrollValue(box); }, ui::contract::kReadScrollValue},
        {"SetScrollValue below 0", [&] { w.SetScrollValue(bar, -1); }, ui::contract::kSetScrollValue},
        {"SetScrollValue above the maximum", [&] { w.SetScrollValue(bar, 12); },
         ui::contract::kSetScrollValue},
        {"SetScrollValue of the page", [&] { w.SetScrollValue(page, 0); }, ui::contract::kSetScrollValue},
        {"ScrollMax of the page", [&] { w.ScrollMax(page); }, ui::contract::kReadScrollMax},
        {"SetScrollMax below 0", [&] { w.SetScrollMax(bar, -1); }, ui::contract::kSetScrollMax},
        {"SetScrollMax of a text box", [&] { w.SetScrollMax(box, 3); }, ui::contract::kSetScrollMax},
    };
    // Fails if the call returns normally or if the message differs. Only WindowSystemError is
    // caught; an exception of another type leaves the helper and fails the test.
    auto expectRefused = [](const std::function<void()>& act, const std::string& operation) {
        try {
            act();
            ADD_FAILURE() << "accepted";
        } catch (const WindowSystemError& error) {
            EXPECT_EQ(std::string(error.what()), "窗口系统调用失败：" + operation);
        }
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        expectRefused(row.act, row.operation);
    }
    EXPECT_EQ(W().大图框.Top(), 120.0f);
    EXPECT_EQ(Probe().Geometry(page).top, 8);
    EXPECT_EQ(W().滚动条.Value(), 0);
    EXPECT_EQ(W().滚动条.Max(), 11);

    // The edges are accepted, and the twips come back exactly as they were set.
    EXPECT_NO_THROW(W().大图框.SetTop(15'000'000));
    EXPECT_NO_THROW(W().大图框.SetTop(-15'000'000));
    W().大图框.SetTop(123.4f);
    EXPECT_EQ(W().大图框.Top(), 123.4f);
    // 123.4 / 15 is 8.2 and is drawn at 8, and -1000.6 / 15 is -66.7 and is drawn at -67. The
    // pixel is rounded but the stored twips are not, so Top must not be worked out from the pixel
    // position.
    EXPECT_EQ(Probe().Geometry(page).top, 8);
    W().大图框.SetTop(-1000.6f);
    EXPECT_EQ(W().大图框.Top(), -1000.6f);
    EXPECT_EQ(Probe().Geometry(page).top, -67);
    // The value goes to the top end and back to 0 before the maximum is lowered to 0, so lowering
    // it does not have to move the value.
    EXPECT_NO_THROW(W().滚动条.SetValue(11));
    EXPECT_NO_THROW(W().滚动条.SetValue(0));
    EXPECT_NO_THROW(W().滚动条.SetMax(0));
    EXPECT_TRUE(Reports().empty());

    Probe().CloseByFrame();
    Probe().ProcessEvents();
    // Once the window is closed every row gives the same text, even those with a bad control or
    // number: whether the window is loaded is decided before anything else.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.call) + ", unloaded");
        expectRefused(row.act, ui::contract::kNotLoaded);
    }
    // This call was valid while the window was loaded, and it goes through the named control
    // instead of the id.
    expectRefused([&] { W().标的额.Text(); }, ui::contract::kNotLoaded);
}

TEST_F(WindowTest, ClicksOnLabelsLinesAndThePageDoNothing) {
    Type("标的额", "12345.67");
    ClickOn("计算按钮");
    for (const char* name : {"Label49", "Label48", "Label47", "Label43", "Label37", "Label10", "Label7",
                             "Line1", "Line2", "大图框"}) {
        SCOPED_TRACE(name);
        // The corner of Label7 is clear of the link, so this click lands on the notice and not on
        // 主页.
        Probe().ClickAt(Id(name), {0, 0});
        Probe().MouseMove(Id(name), {0, 0}, {});
        Probe().ProcessEvents();
        EXPECT_TRUE(W().Loaded());
        EXPECT_EQ(Loads(), 1);
        EXPECT_EQ(Shown("标的额"), "12345.67");
        EXPECT_EQ(Shown("受理费"), "108.64175");
        EXPECT_EQ(Shown("受理费减半"), "54.320875");
        EXPECT_EQ(W().滚动条.Value(), 0);
        EXPECT_TRUE(Reports().empty());
    }
}

// ---- Scrolling

TEST_F(WindowTest, ScrollingMovesThePageBy500TwipsAStep) {
    EXPECT_EQ(W().滚动条.Max(), 11);
    EXPECT_EQ(W().大图框.Top(), 120.0f);
    Scroll(1);
    EXPECT_EQ(W().滚动条.Value(), 1);
    // The place is -500 × value, counted from 0 and not from the designed 120. The first step
    // therefore moves the page by 620 twips, and returning to value 0 leaves it at 0.
    EXPECT_EQ(W().大图框.Top(), -500.0f);
    Scroll(-1);
    EXPECT_EQ(W().滚动条.Value(), 0);
    EXPECT_EQ(W().大图框.Top(), 0.0f);
    EXPECT_EQ(Probe().Geometry(Id("大图框")).top, 0);
    Scroll(11);
    EXPECT_EQ(W().大图框.Top(), -5500.0f);
    EXPECT_EQ(Probe().Geometry(Id("大图框")).top, ui::TwipsToPixels(-5500));
    // The scroll bar itself stays put.
    EXPECT_EQ(Probe().Geometry(Id("滚动条")).top, 8);
}

TEST_F(WindowTest, ScrollValueStaysWithinItsRange) {
    // From the keyboard, with the focus on the scroll bar.
    Press(ui::Key::ShiftTab);
    ASSERT_EQ(Probe().Focus(), Id("滚动条"));
    // Alternates PageDown and Down. Every press moves at least one step until the end, so 14
    // presses pass the 11 steps whatever the size of a page step.
    for (int i = 0; i < 14; ++i) Press(i % 2 ? ui::Key::Down : ui::Key::PageDown);
    EXPECT_EQ(W().滚动条.Value(), 11);
    EXPECT_EQ(W().大图框.Top(), -5500.0f);
    Press(ui::Key::Up);
    EXPECT_EQ(W().大图框.Top(), -5000.0f);
    for (int i = 0; i < 14; ++i) Press(ui::Key::PageUp);
    EXPECT_EQ(W().滚动条.Value(), 0);
    EXPECT_EQ(W().大图框.Top(), 0.0f);
    // And by the arrow buttons.
    Scroll(20);
    EXPECT_EQ(W().滚动条.Value(), 11);
    EXPECT_EQ(W().大图框.Top(), -5500.0f);
    Scroll(-30);
    EXPECT_EQ(W().滚动条.Value(), 0);
    EXPECT_EQ(W().大图框.Top(), 0.0f);
    EXPECT_TRUE(Reports().empty());
}

// The page follows the value down, as for any change of it; a maximum at or above the value leaves it.
TEST_F(WindowTest, ANewMaximumBelowTheValueTakesTheValueDownAsAChange) {
    Scroll(9);
    ASSERT_EQ(W().大图框.Top(), -4500.0f);
    // The value stood at 9, so it is taken down to 4 and the page goes to -4 × 500 = -2000.
    W().滚动条.SetMax(4);
    Settle();
    EXPECT_EQ(W().滚动条.Max(), 4);
    EXPECT_EQ(W().滚动条.Value(), 4);
    EXPECT_EQ(W().大图框.Top(), -2000.0f);
    // Raising the maximum and lowering it again to exactly the value must leave the value at 4.
    W().滚动条.SetMax(6);
    W().滚动条.SetMax(4);
    Settle();
    EXPECT_EQ(W().滚动条.Value(), 4);
    Scroll(5);
    EXPECT_EQ(W().滚动条.Value(), 4);  // the arrows stop at the new end
    EXPECT_TRUE(Reports().empty());
}

TEST_F(WindowTest, ThumbDragMovesThePageOnlyOnRelease) {
    // The last argument says whether the thumb is let go. While it is held neither the value nor
    // the page changes; the page even keeps its 120 from start-up.
    Probe().DragThumb(Id("滚动条"), 5, false);
    Probe().ProcessEvents();
    EXPECT_EQ(W().滚动条.Value(), 0);
    EXPECT_EQ(W().大图框.Top(), 120.0f);
    Probe().DragThumb(Id("滚动条"), 8, false);
    Probe().ProcessEvents();
    EXPECT_EQ(W().大图框.Top(), 120.0f);
    // Released at 5 after having been at 8: the place of release counts, not the farthest point
    // reached.
    Probe().DragThumb(Id("滚动条"), 5, true);
    Probe().ProcessEvents();
    EXPECT_EQ(W().滚动条.Value(), 5);
    EXPECT_EQ(W().大图框.Top(), -2500.0f);
}

TEST_F(WindowTest, ScrollMaximumFollowsThePageHeightRoundedHalfToEven) {
    // The maximum is the height divided by 500. The ties decide the rounding: 5250 gives 10.5 and
    // becomes 10, 5750 gives 11.5 and becomes 12, 250 gives 0.5 and becomes 0. Just beside a tie
    // the nearest wins: 32749 gives 65.498 and becomes 65.
    const struct {
        int height;
        std::int16_t max;
    } rows[] = {{5652, 11}, {5250, 10}, {5750, 12},  {250, 0},   {249, 0},
                {750, 2},   {751, 2},   {32749, 65}, {33000, 66}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.height);
        Open(DesignWithPageHeight(row.height));
        EXPECT_EQ(W().滚动条.Max(), row.max);
        EXPECT_EQ(W().大图框.Top(), 120.0f);
        EXPECT_EQ(W().滚动条.Value(), 0);
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(WindowTest, ScrollingATallPageBeyond16BitsReportsTheOverflowAndLeavesThePage) {
    Open(DesignWithPageHeight(33000));
    ASSERT_EQ(W().滚动条.Max(), 66);
    // 65 × 500 = 32500 still fits a signed 16-bit number, whose largest value is 32767; the next
    // step needs 33000 and does not.
    Scroll(65);
    EXPECT_EQ(W().大图框.Top(), -32500.0f);
    EXPECT_TRUE(Reports().empty());
    Scroll(1);
    // The scroll bar has already moved when the overflow is reported, so for this one step the
    // value and the page disagree.
    EXPECT_EQ(W().滚动条.Value(), 66);
    EXPECT_EQ(Reports(), std::vector<std::string>{"溢出"});
    EXPECT_EQ(W().大图框.Top(), -32500.0f);
    // The program goes on: back up one step, and the page follows again.
    Scroll(-1);
    // The same number as before the failed step, but now it is again the right place for value 65.
    EXPECT_EQ(W().大图框.Top(), -32500.0f);
    Scroll(-65);
    EXPECT_EQ(W().大图框.Top(), 0.0f);
    // Reading the reports above took the overflow out of the list, so this covers the steps since
    // then.
    EXPECT_TRUE(Reports().empty());
}

// ---- Calculating in the real window

TEST_F(WindowTest, TypedAmountsGiveTheFeeAndTheHalfFee) {
    for (const fee_cases::FeeCase& row : fee_cases::kFeeCases) {
        SCOPED_TRACE(row.amount);
        // Type adds to what a box holds, so the box must be emptied between rows or the amounts
        // would run together.
        ClickOn("清空按钮");
        Type("标的额", row.amount);
        ClickOn("计算按钮");
        EXPECT_EQ(Shown("标的额"), row.amount);
        EXPECT_EQ(Shown("受理费"), row.fee);
        EXPECT_EQ(Shown("受理费减半"), row.half);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(WindowTest, AnAmountBeyondADoubleIsReportedAndTheWindowGoesOn) {
    Type("标的额", "12345.67");
    ClickOn("计算按钮");
    // EnterAmount replaces the amount where Type would append to it. 1e400 is past the largest
    // double, about 1.8e308.
    EnterAmount("1e400");
    ClickOn("计算按钮");
    EXPECT_EQ(Reports(), std::vector<std::string>{"溢出"});
    // The figures of the calculation before stay in both boxes: the failed one must not write
    // either of them.
    EXPECT_EQ(Shown("受理费"), "108.64175");
    EXPECT_EQ(Shown("受理费减半"), "54.320875");
    EXPECT_TRUE(W().Loaded());

    EnterAmount("100000");
    ClickOn("计算按钮");
    EXPECT_EQ(Shown("受理费"), "2300");
    EXPECT_EQ(Shown("受理费减半"), "1150");
    EXPECT_TRUE(Reports().empty());
}

// A paste beyond the layer's limit is cut there, as Windows cuts one, in both programs alike: counted in
// UTF-16 units, so a full-width digit (three bytes of UTF-8) is one.
TEST_F(WindowTest, APastePastTheLimitIsCutThereInEachBox) {
    constexpr std::size_t limit = ui::contract::kTextBoxLimit;
    const std::string fullWidthZero = "\xef\xbc\x90";  // ０
    for (const char* box : {"标的额", "受理费", "受理费减半"}) {
        SCOPED_TRACE(box);
        ClickOn("清空按钮");
        std::string text;
        // The loop runs to limit inclusive, which makes one digit more than fits.
        for (std::size_t i = 0; i <= limit; ++i) text += fullWidthZero;
        Type(box, text);
        // Sizes, not the texts: a failure would print 12 KB.
        const std::string shown = Shown(box);
        // size() counts bytes and the limit counts UTF-16 units, hence three times the limit. A
        // cut made by bytes would leave a third of this.
        EXPECT_EQ(shown.size(), limit * fullWidthZero.size());
        EXPECT_TRUE(text.starts_with(shown));
        // A full box takes no more.
        Type(box, "7");
        EXPECT_EQ(Shown(box).size(), limit * fullWidthZero.size());
    }
    // The amount cut at the limit is still read and calculated.
    ClickOn("清空按钮");
    std::string amount = "12345.67";
    // The filler is ASCII, one byte and one unit each, so here the size in bytes equals the limit
    // itself. The number stands at the front and survives the cut; the x's after it do not stop it
    // from being read as 12345.67.
    amount.resize(limit + 1000, 'x');
    Type("标的额", amount);
    EXPECT_EQ(Shown("标的额").size(), limit);
    ClickOn("计算按钮");
    EXPECT_EQ(Shown("受理费"), "108.64175");
    EXPECT_EQ(Shown("受理费减半"), "54.320875");
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
