#include "app/fee_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The input in pieces of a few bytes, as a pipe may give it, so that lines and characters cross them.
class TextSource : public ByteSource {
public:
    TextSource(std::string text, std::size_t piece) : m_text(std::move(text)), m_piece(piece) {}
    bool Read(char* buffer, std::size_t size, std::size_t& count) override {
        count = std::min({size, m_piece, m_text.size() - m_at});
        std::copy_n(m_text.data() + m_at, count, buffer);
        m_at += count;
        return true;
    }

private:
    std::string m_text;
    std::size_t m_piece;
    std::size_t m_at = 0;
};

class TextSink : public ByteSink {
public:
    bool Write(std::string_view bytes) override {
        text += bytes;
        return true;
    }
    std::string text;
};

struct ConsoleRun {
    int code;
    std::string out;
    std::string err;
};

ConsoleRun Console(std::vector<std::string> args, const std::string& input = "",
                   std::size_t piece = 1 << 20) {
    TextSource in(input, piece);
    TextSink out, err;
    const int code = RunFeeConsole(args, in, out, err);
    return {code, out.text, err.text};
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
              "  申请执行费：53.6405 元\n"
              "  申请保全费：122.427 元\n"
              "  支付令：18.69 元\n"
              "  破产案件：28.03375 元\n"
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
    EXPECT_EQ(run.err, "第 3 行：读不出标的额：abc\n第 4 行：标的额溢出：1e400\n");
}

// A text that reads as 0 only because no amount begins in it is not taken for a claim of nothing.
TEST(FeeConsole, WhatCountsAsAnAmountOfNothing) {
    for (const char* zero : {"0", "0.00", " 0元", "　０", "-0", ".0", "零元", "人民币 0元", "￥0"}) {
        SCOPED_TRACE(zero);
        EXPECT_EQ(Console({zero}).code, 0);
    }
    for (const char* none : {"", "abc", "元", "金额100", "合计：0"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(Console({none}).code, 1);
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
    EXPECT_TRUE(help.out.starts_with("用法：shoulifei-fee [--csv [--column 列名]] [--] [标的额 ...]\n"))
        << help.out;
    EXPECT_EQ(help.err, "");

    const ConsoleRun version = Console({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "shoulifei-fee " SLF_VERSION "\n");

    const ConsoleRun wrong = Console({"--cvs", "5000"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("--cvs"), std::string::npos);

    // A negative amount is an amount, not an option, and "--" ends the options.
    EXPECT_EQ(Console({"-5"}).err, "第 1 个标的额：标的额须大于零：-5\n");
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
