// The fee's working as the tooltip of 受理费, worked out when it is shown from what the boxes hold, and
// the note of 受理费减半, in the window font; screen readers get the same text as the box's description.
// Backend-neutral: Qt offscreen and Win32 under Wine.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fee/fee_working.h"
#include "tests/shown_window.h"
#include "tests/song_face.h"

namespace {

class ToolTipTest : public ::testing::Test, public ShownWindow<> {
public:
    void TearDown() override { EXPECT_TRUE(Reports().empty()); }

    std::optional<std::string> Hover(std::string_view name) { return Probe().HoverToolTip(Id(name)); }
    void Calculate(const std::string& amount) {
        EnterAmount(amount);
        ClickOn("计算按钮");
    }
};

// An amount in the fixed band, in a band of its own, as a document writes it, beyond the last bound in
// exponent form, and with more digits than the fee box shows: the amount as read, then the lines of the
// working in thousands, their exact total, and the note where the box shows it rounded.
TEST_F(ToolTipTest, AfterCalculatingTheFeeBoxShowsItsWorking) {
    const struct {
        const char* amount;
        std::string working;
    } rows[] = {
        {"5000", "标的额：5,000 元\n不超过 10,000 元的部分：50 元\n合计：50 元"},
        {"150000",
         "标的额：150,000 元\n"
         "不超过 10,000 元的部分：50 元\n"
         "10,000 至 100,000 元的部分：90,000 × 2.5% = 2,250 元\n"
         "100,000 至 150,000 元的部分：50,000 × 2% = 1,000 元\n"
         "合计：3,300 元"},
        {"10242.70",
         "标的额：10,242.7 元\n"
         "不超过 10,000 元的部分：50 元\n"
         "10,000 至 10,242.7 元的部分：242.7 × 2.5% = 6.0675 元\n"
         "合计：56.0675 元\n"
         "受理费栏的 56.0675000000001 元是同一费用经计算机舍入后的数值"},
        {"100万零5000元", *FeeWorkingText("1005000", "13845")},
        {"2.5E6", *FeeWorkingText("2500000", "26800")},
        {"123456789012", *FeeWorkingText("123456789012", "617325745.06")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        Calculate(row.amount);
        EXPECT_EQ(Hover("受理费"), row.working);
        EXPECT_EQ(Hover("受理费"), FeeWorkingText(Shown("标的额"), Shown("受理费")));
    }
    // Shown as lines, not one long one: twelve lines of at least a 9 pt line each.
    const ui::PixelPoint size = Probe().ToolTipSize();
    EXPECT_GE(size.y, 12 * 12);
    EXPECT_LT(size.x, 800);
    // The amount read first, then a line per band, the total last.
    const std::string last = *Hover("受理费");
    EXPECT_EQ(last.substr(0, last.find('\n')), "标的额：123,456,789,012 元");
    EXPECT_NE(last.find("20,000,000 至 123,456,789,012 元的部分"), std::string::npos) << last;
    EXPECT_EQ(last.substr(last.rfind('\n') + 1), "合计：617,325,745.06 元");
}

// Worked out when shown: nothing before a fee is written; once the fee box holds another text or the
// amount changed since, one line that says its figure is not the amount's fee; the working again after the
// next 计算.
TEST_F(ToolTipTest, NoWorkingUnlessTheFeeBoxHoldsTheFeeOfTheAmount) {
    EXPECT_EQ(Hover("受理费"), std::nullopt);
    Calculate("300000");
    ASSERT_TRUE(Hover("受理费").has_value());
    W().受理费.SetText("");
    Type("受理费", "58001");
    EXPECT_EQ(Hover("受理费"), "受理费栏中的 58001 不是标的额“300000”的受理费");

    Calculate("300000");
    ASSERT_TRUE(Hover("受理费").has_value());
    EnterAmount("3000000");
    EXPECT_EQ(Hover("受理费"), "受理费栏中的 5800 不是标的额“3000000”的受理费");

    // An amount without fee leaves the box as it was: the typed text has no working.
    W().受理费.SetText("");
    Type("受理费", "50");
    Calculate("0");
    EXPECT_EQ(Shown("受理费"), "50");
    EXPECT_EQ(Hover("受理费"), "受理费栏中的 50 不是标的额“0”的受理费");

    // The case of the complaint: a fee left from an earlier amount, and the amount now read in full.
    Calculate("500000");
    Calculate("abc");
    EXPECT_EQ(Shown("受理费"), "8800");
    EXPECT_EQ(Hover("受理费"), "受理费栏中的 8800 不是标的额“abc”的受理费");
    W().标的额.SetText("");
    EXPECT_EQ(Hover("受理费"), "受理费栏中的 8800 不是任何标的额的受理费：标的额栏是空的");
    Calculate("人民币（大写）壹拾万元整");
    EXPECT_EQ(Shown("受理费"), "2300");
    EXPECT_EQ(Hover("受理费"), FeeWorkingText("人民币（大写）壹拾万元整", "2300"));
}

TEST_F(ToolTipTest, TheHalfFeeBoxSaysWhenTheFeeIsHalvedInTheWindowFont) {
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "after 计算" : "on a fresh window");
        if (calculated) Calculate("100000");
        EXPECT_EQ(Hover("受理费减半"), std::string(HalfFeeNote));
        const ui::ShownFont font = Probe().ToolTipFont();
        EXPECT_TRUE(IsSongFace(font.face)) << font.face;
        EXPECT_DOUBLE_EQ(font.points, 9);
        EXPECT_EQ(font.weight, 400);
    }
    // The fee's working in the same font.
    ASSERT_TRUE(Hover("受理费").has_value());
    EXPECT_DOUBLE_EQ(Probe().ToolTipFont().points, 9);
}

TEST_F(ToolTipTest, OtherControlsHaveNoTooltip) {
    Calculate("100000");
    for (const char* name : {"标的额", "计算按钮", "Label43"}) EXPECT_EQ(Hover(name), std::nullopt) << name;
}

// As asked for, from what the boxes hold then.
TEST_F(ToolTipTest, ScreenReadersGetTheTooltipAsTheDescription) {
    auto described = [&](std::string_view name) { return Probe().Accessible(Id(name)).description; };
    EXPECT_EQ(described("受理费"), "");
    EXPECT_EQ(described("受理费减半"), HalfFeeNote);
    Calculate("150000");
    EXPECT_EQ(described("受理费"), *FeeWorkingText("150000", "3300"));
    W().受理费.SetText("");
    Type("受理费", "33000");
    EXPECT_EQ(described("受理费"), "受理费栏中的 33000 不是标的额“150000”的受理费");
    EXPECT_EQ(described("标的额"), "");
}

}  // namespace
