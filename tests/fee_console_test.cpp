#include "app/fee_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/version.h"
#include "common/errors.h"
#include "fee/leading_number.h"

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

// The UTF-8 byte-order mark, expected at the start of CSV output and also put before input. It
// must stay above kHeader, which is built from it at start-up.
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
    // Without a fee the half still shows 0, while 申请执行费 gives a range.
    EXPECT_NE(run.out.find("  受理费：无\n  受理费减半：0 元\n  申请执行费：50～500 元\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  支付令：无\n  破产案件：无\n"), std::string::npos) << run.out;
}

TEST(FeeConsole, CsvWithByteOrderMarkAndQuotedCells) {
    // A cell holding a comma or a quote is put in quotes, with inner quotes doubled; the plain
    // 5000 stays bare.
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
        // Other faults (a negative amount, one too small for a double) are said in words of their own.
        const ConsoleRun run = Console({"--", text});
        ASSERT_EQ(run.err.find("读不出标的额") != std::string::npos, read == 0) << run.err;
    }
}

TEST(FeeConsole, UnreadableArgumentByItsPlace) {
    // The place counts from one, and the amount after the unreadable one is still calculated.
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
    EXPECT_EQ(version.out, "shoulifei-fee " + std::string(ProgramVersion) + "\n");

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
    // No amounts is not an error: CSV still gets its header, plain text gets nothing.
    EXPECT_EQ(Console({"--csv"}).out, kHeader);
    const ConsoleRun text = Console({});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out, "");
}

const std::string kFees50Wan = "500000,8800,4400,7400,3020,2933.33,4400,1550～1800,2600～3000";
const std::string kFees100Wan = "1000000,13800,6900,12400,5000,4600,6900,4050～4300,5100～5500";

// GBK as Notepad saves it on Chinese Windows: 50万 and 一百万 in code page 936.
const std::string kGbk50Wan = "50\xCD\xF2";
const std::string kGbk100Wan = "\xD2\xBB\xB0\xD9\xCD\xF2";

// A file is UTF-8 when its first bytes are; else GB18030. A line not valid in the file's encoding is
// read in the other, and one valid in neither is a bad line.
TEST(FeeConsole, GbkAndUtf8Files) {
    const std::string rows = kHeader + "50万," + kFees50Wan + "\r\n一百万," + kFees100Wan + "\r\n";
    EXPECT_EQ(Console({"--csv"}, kGbk50Wan + "\r\n" + kGbk100Wan + "\r\n").out, rows);
    EXPECT_EQ(Console({"--csv"}, kBom + "50万\n一百万\n").out, rows);
    EXPECT_EQ(Console({"--csv"}, "50万\n" + kGbk100Wan + "\n").out, rows);
    EXPECT_EQ(Console({"--csv"}, kGbk50Wan + "\n一百万\n").out, rows);
    // Cut into pieces of one byte, so that the first bytes hold half a character.
    EXPECT_EQ(Console({"--csv"}, "一百万\n", 1).out, kHeader + "一百万," + kFees100Wan + "\r\n");

    const ConsoleRun bad = Console({"--csv"},
                                   "50万\n\xFF\xFE"
                                   "5\n20000\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "第 2 行：既不是 UTF-8 也不是 GB18030 文本：\\xFF\\xFE5\n");
    EXPECT_NE(bad.out.find("\r\n20000,20000,300,"), std::string::npos) << bad.out;
}

// LF, CR LF and a lone CR each end a line, also where a read ends between CR and LF.
TEST(FeeConsole, EveryKindOfLineEnd) {
    for (const std::size_t piece : {1u, 2u, 7u, 1u << 20}) {
        SCOPED_TRACE(piece);
        const ConsoleRun run = Console({"--csv"}, "500000\r1000000\r\n\r500000\n\n1000000", piece);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out, kHeader + "500000," + kFees50Wan + "\r\n1000000," + kFees100Wan + "\r\n500000," +
                               kFees50Wan + "\r\n1000000," + kFees100Wan + "\r\n");
    }
    // A line longer than the reader's buffer is one line.
    const ConsoleRun longLine = Console({"--csv"}, std::string(100000, ' ') + "500000\n20000\n", 4096);
    EXPECT_EQ(longLine.code, 0);
    EXPECT_NE(longLine.out.find("\r\n" + std::string(100000, ' ') + "500000," + kFees50Wan + "\r\n20000,"),
              std::string::npos);
}

TEST(FeeConsole, ErrorsSaidAsTheyAre) {
    const ConsoleRun run = Console({"--csv"}, std::string("-5\n1e-400\n0\n1e400\n5\0"
                                                          "1\n-五千\n",
                                                          30) +
                                                  std::string(100, 'x') + "\n\x1B[31m\tx\n－5\n0.0e-5\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "第 1 行：标的额须大于零：-5\n"
              "第 2 行：标的额太小，读作零：1e-400\n"
              "第 4 行：标的额溢出：1e400\n"
              "第 5 行：含有空字符：5\\x001\n"
              "第 6 行：标的额须大于零：-五千\n"
              "第 7 行：读不出标的额：" +
                  std::string(80, 'x') +
                  "…\n"
                  "第 8 行：读不出标的额：\\x1B[31m\\x09x\n"
                  "第 9 行：标的额须大于零：－5\n");
    // 0 is a case without an amount, and so is 0.0e-5, whose digits are all zeros.
    EXPECT_EQ(
        run.out,
        kHeader + "0,0,,0,50～500,30,,,50～300,100～500\r\n0.0e-5,0,,0,50～500,30,,,50～300,100～500\r\n");

    // Characters, not bytes, are counted; a long line is cut after its 80th.
    const ConsoleRun chinese = Console({}, std::string(30, ' ') +
                                               "甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸"
                                               "甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸子丑寅\n");
    EXPECT_EQ(chinese.err, "第 1 行：读不出标的额：" + std::string(30, ' ') +
                               "甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛"
                               "壬癸甲乙丙丁戊己庚辛壬癸…\n");
}

TEST(FeeConsole, ShortOptionsAndTheEndOfOptions) {
    EXPECT_EQ(Console({"-h"}).out, Console({"--help"}).out);
    EXPECT_EQ(Console({"-V"}).out, "shoulifei-fee " + std::string(ProgramVersion) + "\n");
    // "-五千" and "-.5" are amounts; "-x" is an option not known.
    EXPECT_EQ(Console({"-五千"}).err, "第 1 个标的额：标的额须大于零：-五千\n");
    EXPECT_EQ(Console({"-.5"}).code, 1);
    EXPECT_EQ(Console({"-x"}).code, 2);
    const ConsoleRun after = Console({"--csv", "--", "-h", "5000"});
    EXPECT_EQ(after.code, 1);
    EXPECT_EQ(after.err, "第 1 个标的额：读不出标的额：-h\n");
    EXPECT_NE(after.out.find("\r\n5000,5000,50,"), std::string::npos);
}

const std::string kCaseList =
    "案号,当事人,标的额,备注\r\n"
    "(2024)京01民初1号,\"张三, 李四\",50万,\"两行\r\n备注 \"\"引号\"\"\"\r\n"
    "2号,王五,不详,\r\n"
    "3号,\"+1+HYPERLINK(\"\"http://x.example\"\",\"\"点\"\")\",1000000,=A1\r\n"
    "4号,短行\r\n"
    "\r\n"
    "5号,赵六,\"1,000,000\",@x\r\n";

TEST(FeeConsole, CaseListKeepsEveryColumn) {
    const ConsoleRun run = Console({"--csv", "--column", "标的额"}, kCaseList, 5);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out,
              kBom +
                  "案号,当事人,标的额,备注,按此计算,受理费,受理费减半,申请执行费,申请保全费,支付令,破产案件,"
                  "离婚案件,人格权案件\r\n"
                  "(2024)京01民初1号,\"张三, 李四\",50万,\"两行\r\n备注 \"\"引号\"\"\"," +
                  kFees50Wan +
                  "\r\n"
                  "2号,王五,不详,,,,,,,,,,\r\n"
                  "3号,\"'+1+HYPERLINK(\"\"http://x.example\"\",\"\"点\"\")\",1000000,'=A1," +
                  kFees100Wan +
                  "\r\n"
                  "4号,短行,,,,,,,,,,,\r\n"
                  "5号,赵六,\"1,000,000\",'@x," +
                  kFees100Wan + "\r\n");
    // Each row by the line it begins on: the quoted line break makes the first row two lines.
    EXPECT_EQ(run.err, "第 4 行：读不出标的额：不详\n第 6 行：读不出标的额\n");
}

// A cell longer than the output's room so far, after rows not yet written: the room grows and keeps them.
TEST(FeeConsole, RowLongerThanTheOutputRoom) {
    const std::string note(300000, 'x');
    const ConsoleRun run =
        Console({"--csv", "--column", "标的额"}, "标的额,备注\n50万,短\n50万," + note + "\n50万,短\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kBom +
                           "标的额,备注,按此计算,受理费,受理费减半,申请执行费,申请保全费,支付令,破产案件," +
                           "离婚案件,人格权案件\r\n50万,短," + kFees50Wan + "\r\n50万," + note + "," +
                           kFees50Wan + "\r\n50万,短," + kFees50Wan + "\r\n");
}

TEST(FeeConsole, CaseListInGbkAndItsFaults) {
    const std::string gbk =
        "\xB0\xB8\xBA\xC5,\xB1\xEA\xB5\xC4\xB6\xEE\n1,\"" + kGbk50Wan + "\"\n";  // 案号,标的额
    const ConsoleRun run = Console({"--csv", "--column=标的额"}, gbk);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              kBom +
                  "案号,标的额,按此计算,受理费,受理费减半,申请执行费,申请保全费,支付令,破产案件,离婚案件,"
                  "人格权案件\r\n1,50万," +
                  kFees50Wan + "\r\n");

    // A column not in the header, or no header at all: said before anything is written.
    const struct {
        const char* input;
        const char* err;
    } missing[] = {
        {"案号,金额\n1,标的额\n", "shoulifei-fee：表头中没有“标的额”列\n"},
        {"", "shoulifei-fee：输入中没有表头行\n"},
    };
    for (const auto& c : missing) {
        const ConsoleRun run = Console({"--csv", "--column", "标的额"}, c.input);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(Console({"--column", "标的额"}, "标的额\n5000\n").code, 2);
    EXPECT_EQ(Console({"--csv", "--column"}).code, 2);
    EXPECT_EQ(Console({"--csv", "--column", "标的额", "5000"}).code, 2);

    // A quote left open swallows the rest: the row is written as read, without fees, and reported.
    const ConsoleRun open = Console({"--csv", "--column", "标的额"}, "标的额,备注\n5000,\"未闭合\n20000\n");
    EXPECT_EQ(open.code, 1);
    EXPECT_EQ(open.err, "第 2 行：引号没有闭合\n");
    EXPECT_TRUE(open.out.ends_with("\r\n5000,\"未闭合\n20000\n\",,,,,,,,,\r\n")) << open.out;
}

// A source that fails after its first bytes, and a sink that takes nothing.
class FailingSource : public ByteSource {
public:
    bool Read(char* buffer, std::size_t size, std::size_t& count) override {
        if (m_done) return false;
        m_done = true;
        const std::string_view text = "500000\n5000";
        count = std::min(size, text.size());
        text.copy(buffer, count);
        return true;
    }

private:
    bool m_done = false;
};

class FullSink : public ByteSink {
public:
    bool Write(std::string_view) override { return false; }
};

TEST(FeeConsole, ReadAndWriteFailuresAreSaid) {
    FailingSource failing;
    TextSink out, err;
    EXPECT_EQ(RunFeeConsole({"--csv"}, failing, out, err), 1);
    // The line read whole is written; the one cut by the failure is not taken for 5000.
    EXPECT_EQ(out.text, kHeader + "500000," + kFees50Wan + "\r\n");
    EXPECT_EQ(err.text, "shoulifei-fee：读标准输入失败\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"500000"}, {"--help"}, {"--version"}, {"--csv"}}) {
        SCOPED_TRACE(args[0]);
        TextSource in("500000\n", 1 << 20);
        FullSink full;
        TextSink errors;
        EXPECT_EQ(RunFeeConsole(args, in, full, errors), 1);
        EXPECT_EQ(errors.text, "shoulifei-fee：写出失败\n");
    }
}

// A user typing amounts at a terminal sees each one's fees before typing the next: the output is written
// whenever the program waits for more input.
class TypedLines : public ByteSource {
public:
    TypedLines(std::vector<std::string> lines, const TextSink& out) : m_lines(std::move(lines)), m_out(out) {}
    bool Read(char* buffer, std::size_t size, std::size_t& count) override {
        seen.push_back(m_out.text);
        count = 0;
        if (m_next == m_lines.size()) return true;
        count = std::min(size, m_lines[m_next].size());
        std::copy_n(m_lines[m_next++].data(), count, buffer);
        return true;
    }
    std::vector<std::string> seen;  // what was written when each read began

private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    const TextSink& m_out;
};

TEST(FeeConsole, EachTypedAmountAnsweredAtOnce) {
    TextSink out, err;
    TypedLines typed({"500000\n", "1000000\n"}, out);
    EXPECT_EQ(RunFeeConsole({"--csv"}, typed, out, err), 0);
    ASSERT_EQ(typed.seen.size(), 3u);
    EXPECT_EQ(typed.seen[1], kHeader + "500000," + kFees50Wan + "\r\n");
    EXPECT_EQ(typed.seen[2], typed.seen[1] + "1000000," + kFees100Wan + "\r\n");
}

}  // namespace
