#include "app/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each cell as it must stand in the file: quoted where RFC 4180 needs it, and never a formula.
TEST(CsvCell, QuotedWhereNeededAndNeverAFormula) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"", ""},
        {"50万", "50万"},
        {"张三, 李四", "\"张三, 李四\""},
        {"5000\"元", "\"5000\"\"元\""},
        {"\"", "\"\"\"\""},
        {"两行\r\n文字", "\"两行\r\n文字\""},
        {"一\n二", "\"一\n二\""},
        {"=1+1", "'=1+1"},
        {"+1+HYPERLINK(\"http://x.example\",\"点\")",
         "\"'+1+HYPERLINK(\"\"http://x.example\"\",\"\"点\"\")\""},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"-五千", "'-五千"},
        {"=", "'="},
        {"-", "'-"},
        // Numbers a spreadsheet reads as numbers stay as they are.
        {"-5", "-5"},
        {"+100", "+100"},
        {"-1.5", "-1.5"},
        {"-.5", "-.5"},
        {"-1e9", "-1e9"},
        {"+2.5E-3", "+2.5E-3"},
        {"-1e", "'-1e"},
        {"-1,000", "\"'-1,000\""},
        {"-5 ", "'-5 "},
        // Only the first character counts.
        {"a=1", "a=1"},
        {" =1", " =1"},
        {"'=1", "'=1"},
    };
    for (const auto& c : cases) {
        std::string out(CsvCellMost(std::string_view(c.text).size()), '\0');
        out.resize(static_cast<std::size_t>(WriteCsvCell(out.data(), c.text) - out.data()));
        EXPECT_EQ(out, c.cell) << c.text;
    }
}

struct Record {
    std::vector<std::string> fields;
    bool blank;
};

// The records of a text given line by line, as the console splits it; an open record at the end last.
std::vector<Record> RecordsOf(const std::vector<std::pair<std::string, std::string>>& lines) {
    CsvRecords records;
    std::vector<Record> all;
    const auto take = [&] {
        all.push_back({std::vector<std::string>(
                           records.Fields().begin(),
                           records.Fields().begin() + static_cast<std::ptrdiff_t>(records.FieldCount())),
                       records.IsBlank()});
    };
    for (const auto& [line, end] : lines)
        if (records.Take(line, end)) take();
    if (records.Finish()) take();
    return all;
}

TEST(CsvRecords, FieldsQuotesAndLineBreaks) {
    const std::vector<Record> records = RecordsOf({
        {"案号,当事人,标的额", "\r\n"},
        {"1号,\"张三, 李四\",\"50万\"", "\r\n"},
        {"2号,\"多行", "\r\n"},
        {"备注 \"\"引号\"\"\",", "\n"},
        {"", "\n"},
        {"3号,a\"b,\"c\"d", "\r"},
        {",,", ""},
    });
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"案号", "当事人", "标的额"}));
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"1号", "张三, 李四", "50万"}));
    // The line end inside quotes is kept as it was; the doubled quotes are one.
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"2号", "多行\r\n备注 \"引号\"", ""}));
    EXPECT_TRUE(records[3].blank);
    // A quote within an unquoted field is text, and so is what follows a closing quote.
    EXPECT_EQ(records[4].fields, (std::vector<std::string>{"3号", "a\"b", "cd"}));
    EXPECT_EQ(records[5].fields, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(records[5].blank);
    for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_FALSE(records[i].blank);

    // A quote opened and never closed leaves the record open to the end; a quoted empty field is not blank.
    const std::vector<Record> open = RecordsOf({{"1号,\"未闭合", "\n"}, {"5000", "\n"}});
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].fields, (std::vector<std::string>{"1号", "未闭合\n5000\n"}));
    EXPECT_FALSE(RecordsOf({{"\"\"", "\n"}}).at(0).blank);
}

}  // namespace
