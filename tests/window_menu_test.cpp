// The menu of the fee boxes and the window 其他诉讼费用 it opens, on the real window: the entries in their
// order, what each command puts on the clipboard (read back from the system's), that no command changes
// a box, and the second window's figures, tooltips and copies. Backend-neutral: Qt offscreen and Win32.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/other_fees_window.h"
#include "app/other_fees_window_design.h"
#include "fee/fee_working.h"
#include "fee/other_fees.h"
#include "tests/shown_window.h"
#include "tests/song_face.h"

namespace {

using Items = std::vector<ui::ShownMenuItem>;

// The edit commands as the system's own edit menu has them, in this order (Qt's adds 重做 after 撤消).
const std::vector<std::string> kEditCommands = {"撤消", "剪切", "复制", "粘贴", "删除", "全选"};
const std::vector<std::string> kFeeBoxCommands = {"复制金额（含大写）", "复制计算过程", "其他诉讼费用…"};

std::vector<std::string> Texts(const Items& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    return texts;
}

// The edit commands of a box the user cannot type into: Qt leaves the others out, Win32 shows them disabled.
const std::vector<std::string> kReadOnlyEditCommands = {"复制", "全选"};

// The edit commands in their order, then a separator and exactly the box's own commands, enabled.
void ExpectMenu(const Items& items, const std::vector<std::string>& commands,
                const std::vector<std::string>& editCommands = kEditCommands) {
    const std::vector<std::string> texts = Texts(items);
    ASSERT_GT(texts.size(), commands.size());
    const std::size_t own = texts.size() - commands.size();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + own, texts.end()), commands);
    EXPECT_EQ(texts[own - 1], "");
    for (std::size_t i = own; i < items.size(); ++i) EXPECT_TRUE(items[i].enabled) << items[i].text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < own && next < editCommands.size(); ++i)
        if (texts[i] == editCommands[next]) ++next;
    EXPECT_EQ(next, editCommands.size()) << testing::PrintToString(texts);
}

// Whether the menu shows the entry that reads so enabled; it must be there.
bool Enabled(const Items& items, std::string_view text) {
    for (const auto& item : items)
        if (item.text == text) return item.enabled;
    ADD_FAILURE() << "no entry " << text;
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

class MenuTest : public ::testing::Test, public ShownWindow<> {
public:
    MenuTest()
        : ShownWindow(Options{.beforeShow = [this](计算受理费& window) {
              window.SetOtherFeesBackendMaker([this] {
                  auto backend = ui::MakeBackend();
                  m_otherProbe = ui::MakeProbe(*backend);
                  return backend;
              });
          }}) {}
    void TearDown() override { EXPECT_TRUE(Reports().empty()); }

    Items Menu(std::string_view box, const std::optional<std::string>& choose = std::nullopt) {
        Items items = Probe().OpenContextMenu(Id(box), choose);
        Settle();
        if (m_otherProbe) m_otherProbe->ProcessEvents();
        return items;
    }
    void Calculate(const std::string& amount) {
        EnterAmount(amount);
        ClickOn("计算按钮");
    }
    // What the three boxes show: no command of the menu may change it.
    std::vector<std::string> Boxes() const { return {Shown("标的额"), Shown("受理费"), Shown("受理费减半")}; }

    其他诉讼费用& Other() { return *W().OtherFeesWindow(); }
    ui::TestProbe& OtherProbe() { return *m_otherProbe; }
    std::string OtherShown(std::string_view name) { return m_otherProbe->ShownText(Other().Id(name)); }
    Items OtherMenu(std::string_view box, const std::optional<std::string>& choose = std::nullopt) {
        Items items = m_otherProbe->OpenContextMenu(Other().Id(box), choose);
        m_otherProbe->ProcessEvents();
        Settle();
        return items;
    }

private:
    std::unique_ptr<ui::TestProbe> m_otherProbe;  // dies before the window that owns its backend
};

TEST_F(MenuTest, BothFeeBoxesHaveTheEditCommandsThenTheirOwn) {
    Calculate("1000000");
    for (const char* box : {"受理费", "受理费减半"}) {
        SCOPED_TRACE(box);
        ExpectMenu(Menu(box), kFeeBoxCommands);
        EXPECT_FALSE(W().OtherFeesWindow());  // only read, nothing chosen
    }
    // The amount box keeps the system's own menu.
    EXPECT_TRUE(W().Design().controls[Id("标的额")].contextCommands.empty());
}

TEST_F(MenuTest, CopyingTheFigureWithCapitalNumeralsChangesNoBox) {
    const struct {
        const char* amount;
        const char* fee;
        const char* half;
    } rows[] = {
        {"1000000", "13,800 元（人民币壹万叁仟捌佰元整）", "6,900 元（人民币陆仟玖佰元整）"},
        // The box's 15 digits, rounded half up to the fen.
        {"10242.70", "56.07 元（人民币伍拾陆元零柒分）", "28.03 元（人民币贰拾捌元零叁分）"},
        {"12345.67", "108.64 元（人民币壹佰零捌元陆角肆分）", "54.32 元（人民币伍拾肆元叁角贰分）"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        Calculate(row.amount);
        const std::vector<std::string> before = Boxes();
        Menu("受理费", "复制金额（含大写）");
        EXPECT_EQ(Probe().ClipboardText(), row.fee);
        Menu("受理费减半", "复制金额（含大写）");
        EXPECT_EQ(Probe().ClipboardText(), row.half);
        EXPECT_EQ(Boxes(), before);
    }
}

TEST_F(MenuTest, CopyingTheWorking) {
    Calculate("1000000");
    const std::vector<std::string> before = Boxes();
    Menu("受理费", "复制计算过程");
    EXPECT_EQ(Probe().ClipboardText(), *FeeWorkingText("1000000", "13800"));
    Menu("受理费减半", "复制计算过程");
    const std::string half = Probe().ClipboardText();
    EXPECT_TRUE(half.starts_with(*FeeWorkingText("1000000", "13800") + "\n减半：13800 ÷ 2 = 6900 元\n"))
        << half;
    for (const std::string_view line : HalvingCases) EXPECT_NE(half.find(line), std::string::npos) << line;
    EXPECT_EQ(Boxes(), before);
}

// The edit commands are the box's own, in the system's order; the user's editing, not a command's.
TEST_F(MenuTest, TheEditCommandsEditTheBox) {
    Calculate("1000000");
    Menu("受理费", "全选");
    EXPECT_FALSE(Enabled(Menu("受理费"), "全选"));  // all is selected already
    Menu("受理费", "复制");
    EXPECT_EQ(Probe().ClipboardText(), "13800");
    EXPECT_EQ(Shown("受理费"), "13800");
    Menu("受理费", "剪切");
    EXPECT_EQ(Shown("受理费"), "");
    EXPECT_EQ(Probe().ClipboardText(), "13800");
    Menu("受理费", "撤消");
    EXPECT_EQ(Shown("受理费"), "13800");
    Menu("受理费", "全选");
    Menu("受理费", "删除");
    EXPECT_EQ(Shown("受理费"), "");
    EXPECT_EQ(Probe().ClipboardText(), "13800");
    Menu("受理费", "粘贴");
    EXPECT_EQ(Shown("受理费"), "13800");
    EXPECT_EQ(Shown("受理费减半"), "6900");
}

// A box that holds no fee, or one the user has typed over, has nothing to copy: the clipboard keeps
// what it had.
TEST_F(MenuTest, NothingToCopyLeavesTheClipboard) {
    W().CopyToClipboard("此前复制的内容");
    Menu("受理费", "复制金额（含大写）");
    Menu("受理费", "复制计算过程");
    Menu("受理费减半", "复制计算过程");
    EXPECT_EQ(Probe().ClipboardText(), "此前复制的内容");
    Calculate("1000000");
    Type("受理费", "5");  // 138005: no longer the fee of the amount
    Menu("受理费", "复制计算过程");
    Menu("受理费减半", "复制计算过程");
    EXPECT_EQ(Probe().ClipboardText(), "此前复制的内容");
}

// The copies act only while 受理费 holds the fee of the amount now in 标的额 (and 受理费减半 half of it):
// after an amount that reads as none, after an edit of 标的额, after an edit of either fee box.
TEST_F(MenuTest, TheCopiesAreDisabledWhileTheFigureIsNotTheAmounts) {
    const auto copies = [&](std::string_view box) {
        const Items items = Menu(box);
        EXPECT_TRUE(Enabled(items, "其他诉讼费用…")) << box;
        const bool money = Enabled(items, "复制金额（含大写）");
        EXPECT_EQ(Enabled(items, "复制计算过程"), money) << box;
        return money;
    };
    EXPECT_FALSE(copies("受理费"));
    EXPECT_FALSE(copies("受理费减半"));
    Calculate("500000");
    EXPECT_TRUE(copies("受理费"));
    EXPECT_TRUE(copies("受理费减半"));

    // An amount that reads as none leaves the fee of 500000 in the box: nothing of it can be copied.
    W().CopyToClipboard("此前复制的内容");
    Calculate("abc");
    EXPECT_EQ(Shown("受理费"), "8800");
    EXPECT_FALSE(copies("受理费"));
    EXPECT_FALSE(copies("受理费减半"));
    Menu("受理费", "复制金额（含大写）");
    Menu("受理费减半", "复制金额（含大写）");
    EXPECT_EQ(Probe().ClipboardText(), "此前复制的内容");

    // The amount of the complaint, read in full, gives its own fee to copy.
    Calculate("人民币（大写）壹拾万元整");
    EXPECT_EQ(Shown("受理费"), "2300");
    ASSERT_TRUE(copies("受理费"));
    Menu("受理费", "复制金额（含大写）");
    EXPECT_EQ(Probe().ClipboardText(), "2,300 元（人民币贰仟叁佰元整）");

    EnterAmount("200000");  // 标的额 edited since
    EXPECT_FALSE(copies("受理费"));
    EXPECT_FALSE(copies("受理费减半"));

    Calculate("100000");
    Type("受理费减半", "1");  // only the half box typed over
    EXPECT_TRUE(copies("受理费"));
    EXPECT_FALSE(copies("受理费减半"));

    W().受理费.SetText("");
    Type("受理费", "-10");  // what the user typed, with no fee of any amount
    EXPECT_FALSE(copies("受理费"));
    EXPECT_FALSE(copies("受理费减半"));
}

// The second window's figures are shown, not typed: a key changes none; a figure of none has nothing to
// copy.
TEST_F(MenuTest, TheOtherFeesFiguresAreReadOnly) {
    Menu("受理费", "其他诉讼费用…");
    ASSERT_TRUE(W().OtherFeesWindow());
    EXPECT_EQ(OtherShown("申请执行费"), "50～500");
    OtherProbe().TypeText(Other().Id("申请执行费"), "9");
    OtherProbe().ProcessEvents();
    EXPECT_EQ(OtherShown("申请执行费"), "50～500");
    EXPECT_EQ(OtherShown("支付令"), "无");
    const Items none = OtherMenu("支付令");
    EXPECT_FALSE(Enabled(none, "复制金额（含大写）"));
    EXPECT_FALSE(Enabled(none, "复制计算过程"));
    const Items fixed = OtherMenu("按件交纳9");
    EXPECT_TRUE(Enabled(fixed, "复制金额（含大写）"));
    OtherMenu("按件交纳9", "复制计算过程");
    EXPECT_EQ(Probe().ClipboardText(),
              "申请设立海事赔偿责任限制基金：每件 1,000 至 10,000 元\n" + std::string(RangeNote));
}

// The second window, for the amount as read: every fee of the measures, the ranges as ranges, the fixed
// fees as a table.
TEST_F(MenuTest, TheOtherFeesWindowForTheAmountAsRead) {
    EnterAmount("50万");
    Menu("受理费", "其他诉讼费用…");
    ASSERT_TRUE(W().OtherFeesWindow());
    EXPECT_TRUE(Other().Loaded());
    EXPECT_TRUE(OtherProbe().WindowVisible());
    EXPECT_EQ(OtherShown("标的额说明"), "标的额：500,000 元");
    const struct {
        const char* box;
        const char* figure;
    } figures[] = {
        {"申请执行费", "7400"},   {"申请保全费", "3020"},     {"支付令", "2933.33"},
        {"破产案件", "4400"},     {"离婚案件", "1550～1800"}, {"人格权案件", "2600～3000"},
        {"按件交纳1", "50～100"}, {"按件交纳3", "10"},        {"按件交纳8", "400"},
    };
    for (const auto& row : figures) EXPECT_EQ(OtherShown(row.box), row.figure) << row.box;
    EXPECT_EQ(OtherShown("按件交纳2标签"), "知识产权民事案件（无争议金额或者价额）");

    // Its working as the tooltip, and both copies from the box's menu.
    const std::vector<OtherFee> fees = OtherFees(500000);
    EXPECT_EQ(OtherProbe().HoverToolTip(Other().Id("申请执行费")), Joined(fees[0].working));
    ExpectMenu(OtherMenu("离婚案件"), {"复制金额（含大写）", "复制计算过程"}, kReadOnlyEditCommands);
    OtherMenu("离婚案件", "复制金额（含大写）");
    EXPECT_EQ(Probe().ClipboardText(), "1,550 至 1,800 元（人民币壹仟伍佰伍拾元至壹仟捌佰元整）");
    OtherMenu("支付令", "复制金额（含大写）");
    EXPECT_EQ(Probe().ClipboardText(), "2,933.33 元（人民币贰仟玖佰叁拾叁元叁角叁分）");
    OtherMenu("申请保全费", "复制计算过程");
    EXPECT_EQ(Probe().ClipboardText(), Joined(fees[1].working));
    EXPECT_EQ(OtherShown("申请保全费"), "3020");

    // In the window font.
    const ui::ShownFont font = OtherProbe().Font(Other().Id("申请执行费标签"));
    EXPECT_TRUE(IsSongFace(font.face)) << font.face;
    EXPECT_EQ(font.points, 9);
}

// Not modal: the main window works on, Clear leaves the second window alone, and opening it again shows
// the new amount in the same window.
TEST_F(MenuTest, TheMainWindowWorksOnBesideIt) {
    EnterAmount("1000000");
    Menu("受理费减半", "其他诉讼费用…");
    ASSERT_TRUE(W().OtherFeesWindow());
    EXPECT_EQ(OtherShown("申请执行费"), "12400");

    Calculate("150000");
    EXPECT_EQ(Shown("受理费"), "3300");
    EXPECT_EQ(Shown("受理费减半"), "1650");
    ClickOn("清空按钮");
    EXPECT_EQ(Shown("受理费"), "");
    EXPECT_TRUE(Other().Loaded());
    EXPECT_EQ(OtherShown("申请执行费"), "12400");

    // 标的额 now empty: a case without an amount.
    Menu("受理费", "其他诉讼费用…");
    EXPECT_EQ(OtherShown("标的额说明"), "标的额：未填写（按不涉及财产数额的案件计算）");
    EXPECT_EQ(OtherShown("申请执行费"), "50～500");
    EXPECT_EQ(OtherShown("支付令"), "无");
    EXPECT_EQ(OtherProbe().TopLevelWindows(), 2);  // the main window and the one 其他诉讼费用

    // Closed by its frame, it goes; the main window stays, and the menu opens it again.
    OtherProbe().CloseByFrame();
    OtherProbe().ProcessEvents();
    EXPECT_FALSE(Other().Loaded());
    EXPECT_TRUE(W().Loaded());
    EXPECT_TRUE(Probe().WindowVisible());
    Calculate("20000");
    Menu("受理费", "其他诉讼费用…");
    EXPECT_TRUE(Other().Loaded());
    EXPECT_EQ(OtherShown("申请执行费"), "200");
}

TEST_F(MenuTest, AnAmountBeyondADoubleIsReportedAndOpensNothing) {
    EnterAmount("1e400");
    Menu("受理费", "其他诉讼费用…");
    EXPECT_EQ(Reports(), std::vector<std::string>{"溢出"});
    EXPECT_FALSE(W().OtherFeesWindow());
}

}  // namespace
