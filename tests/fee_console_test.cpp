#include "app/fee_console.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "fee/number_text.h"

namespace {

struct ConsoleRun {
    int code;
    std::string out;
    std::string err;
};

ConsoleRun Console(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunFeeConsole(args, in, out, err);
    return {code, out.str(), err.str()};
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHeader =
    kBom + "标的额,按此计算,受理费,受理费减半,申请执行费,申请保全费,支付令,破产案件,离婚案件,人格权案件\r\n";

// The window's figures: the same Calculate over the same reader, the box's texts as they are.
TEST(FeeConsole, AmountsFromTheArguments) {
    const ConsoleRun run = Console({"500000", "10242.70"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "标的额：500000（按 500000 元计算）\n"
              "  受理费：8800 元\n"
              "  受理费减半：4400 元\n"
              "  申请执行费：7400 元\n"
              "  申请保全费：3020 元\n"
              "  支付令：2933.33 元\n"
              "  破产案件：4400 元\n"
              "  离婚案件：1550～1800 元\n"
              "  人格权案件：2600～3000 元\n"
              "\n"
              "标的额：10242.70（按 10242.7 元计算）\n"
              "  受理费：56.0675000000001 元\n"
              "  受理费减半：28.0337500000001 元\n"
              "  申请执行费：53.64 元\n"
              "  申请保全费：122.43 元\n"
              "  支付令：18.69 元\n"
              "  破产案件：28.03 元\n"
              "  离婚案件：50～300 元\n"
              "  人格权案件：100～500 元\n");
}

TEST(FeeConsole, NoFeeForNothingToClaim) {
    const ConsoleRun run = Console({"0"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("  受理费：无\n  受理费减半：0 元\n  申请执行费：50～500 元\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  支付令：无\n  破产案件：无\n"), std::string::npos) << run.out;
}

TEST(FeeConsole, CsvWithByteOrderMarkAndQuotedCells) {
    const ConsoleRun run = Console({"--csv", "1,000,000", "5000", "5000\"元"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kHeader +
                           "\"1,000,000\",1000000,13800,6900,12400,5000,4600,6900,4050～4300,5100～5500\r\n"
                           "5000,5000,50,25,50,70,16.67,25,50～300,100～500\r\n"
                           "\"5000\"\"元\",5000,50,25,50,70,16.67,25,50～300,100～500\r\n");
}

// Blank lines are skipped but counted, a byte-order mark and Windows line ends are read over, and an
// unreadable line is reported with its number while the others are written.
TEST(FeeConsole, StandardInputLineByLine) {
    const ConsoleRun run = Console({"--csv"}, kBom + "100000\r\n\r\nabc\n1e400\n  \n20000\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, kHeader +
                           "100000,100000,2300,1150,1400,1020,766.67,1150,50～300,600～1000\r\n"
                           "20000,20000,300,150,200,220,100,150,50～300,100～500\r\n");
    EXPECT_EQ(run.err, "第 3 行：读不出标的额：abc\n第 4 行：读不出标的额：1e400\n");
}

// A text that reads as 0 only because no amount begins in it is not taken for a claim of nothing.
TEST(FeeConsole, WhatCountsAsAnAmountOfNothing) {
    for (const char* zero : {"0", "0.00", " 0元", "　０", "-0", ".0", "零元", "人民币 0元", "￥0", "合计：0",
                             "rMb 0", "RMB 0", "小写：¥0"}) {
        SCOPED_TRACE(zero);
        EXPECT_EQ(Console({zero}).code, 0);
    }
    for (const char* none : {"", "abc", "元", "价款100", "金额：", "第3项100万"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(Console({none}).code, 1);
    }
}

// The console and the window read every text alike: a line is reported as unreadable exactly when the
// reader read nothing of it.
TEST(FeeConsole, NoAmountExactlyWhereTheReaderReadNothing) {
    const char* const pieces[] = {"0",      "7",   "５",   ".",        "．",   ",",  " ",  "　", "\xc2\xa0",
                                  "-",      "+",   "e",    "E",        "x",    "元", "万", "十", "百",
                                  "零",     "〇",  "叁",   "点",       "角",   "分", "：", ":",  "¥",
                                  "人民币", "rMb", "金额", "（大写）", "小写", "约"};
    std::mt19937 random(27);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = static_cast<int>(random() % 6); n >= 0; --n)
            text += pieces[random() % std::size(pieces)];
        std::size_t read = 0;
        try {
            read = ReadLeadingNumber(text).read;
        } catch (const OverflowError&) {
            continue;
        }
        SCOPED_TRACE('"' + text + '"');
        const ConsoleRun run = Console({"--", text});
        ASSERT_EQ(run.code, read == 0 ? 1 : 0) << run.err;
    }
}

TEST(FeeConsole, UnreadableArgumentByItsPlace) {
    const ConsoleRun run = Console({"50000", "人民币", "0"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "第 2 个标的额：读不出标的额：人民币\n");
    EXPECT_NE(run.out.find("标的额：50000（"), std::string::npos);
    EXPECT_NE(run.out.find("标的额：0（"), std::string::npos);
}

TEST(FeeConsole, OptionsHelpVersionAndErrors) {
    const ConsoleRun help = Console({"--help", "abc"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("用法：shoulifei-fee [--csv] [标的额 ...]\n")) << help.out;
    EXPECT_EQ(help.err, "");

    const ConsoleRun version = Console({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "shoulifei-fee " SLF_VERSION "\n");

    const ConsoleRun wrong = Console({"--cvs", "5000"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("--cvs"), std::string::npos);

    // A negative amount is an amount, and "--" ends the options.
    EXPECT_EQ(Console({"-5"}).code, 0);
    const ConsoleRun dashes = Console({"--", "--csv"});
    EXPECT_EQ(dashes.code, 1);
    EXPECT_EQ(dashes.err, "第 1 个标的额：读不出标的额：--csv\n");
}

TEST(FeeConsole, EmptyInputWritesOnlyTheHeader) {
    EXPECT_EQ(Console({"--csv"}).out, kHeader);
    const ConsoleRun text = Console({});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out, "");
}

}  // namespace
