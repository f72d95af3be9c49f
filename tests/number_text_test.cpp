#include "fee/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "common/errors.h"
#include "fee/leading_number.h"

namespace {

TEST(LeadingNumber, ReadsTheLeadingAmount) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"   ", 0},
        {"-", 0},
        {"+.", 0},
        {".", 0},
        {"e5", 0},
        {"0", 0},
        {"-5", -5},
        {"+100000", 100000},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"   12345.67", 12345.67},
        {"\t7", 7},
        {"50000元", 50000},
        {"2.5E6", 2500000},
        {"1e9", 1e9},
        {"1e", 1},
        {"1e+", 1},
        {"1E-2x", 0.01},
        {"1.2.3", 1.2},
        {"--5", 0},
        {"+-5", 0},
        {"1 2", 1},
        // Forms that strtod reads and from_chars does not: a hexadecimal number is its leading 0.
        {"0x10", 0},
        {"0x1p3", 0},
        {"-0X1A", 0},
        {"10242.70", 10242.7},
        {"1e-400", 0},
        {"0e99999999999999999999", 0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        // Thousands separators, only where every group after the first has exactly three digits.
        {"12,345", 12345},
        {"1,000,000", 1000000},
        {"1,234,567.89", 1234567.89},
        {"-12,345.5元", -12345.5},
        {"123,456", 123456},
        {"12,345e2", 1234500},
        {"12,345,", 12345},
        {"12,345, 6", 12345},
        {"12,34", 12},
        {"1,5", 1},
        {"1234,567", 1234},
        {"1,234,5", 1},
        {"1,234,5678", 1},
        {"12,345,67", 12},
        {",123", 0},
        {"1,", 1},
        {"1.234,567", 1.234},
        {"1,234.567,890", 1234.567},
        // Full-width forms, as a Chinese input method types them.
        {"１２３４５", 12345},
        {"１，２３４，５６７", 1234567},
        {"1，234", 1234},
        {"１２，３４", 12},
        {"１２３．４５", 123.45},
        {"－５", -5},
        {"＋５", 5},
        {"－－５", 0},
        {"２．５Ｅ６", 2500000},
        {"１ｅ－２", 0.01},
        {"１ｅ", 1},
        {"　１２３", 123},
        {"\xe3\x80\x80 \t5", 5},
        {"１２　３", 12},
        {"．５", 0.5},
        {"１２３元", 123},
        // 万 and 亿 right after the number, its exponent included.
        {"50万元", 500000},
        {"1.2亿", 120000000},
        {"3.5万", 35000},
        {"0.1万", 1000},
        {"１．２亿", 120000000},
        {"1,234.5万", 12345000},
        {"1e2万", 1000000},
        {"5万亿", 5e12},
        {"-3万", -30000},
        {"5.万", 50000},
        {"5e万", 5},
        {"万", 0},
        {"-万", 0},
        {"1e-400万", 0},
        {"万5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::signbit(LeadingNumber("-0")));
    EXPECT_TRUE(std::signbit(LeadingNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(LeadingNumber("－０")));
}

// Amounts as complaints and judgments write them, and where each form stops.
TEST(LeadingNumber, ReadsAmountsAsDocumentsWriteThem) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        // A currency before the number, and blanks after it.
        {"人民币1,000,000元", 1000000},
        {"￥1,000,000.00", 1000000},
        {"¥1,000,000.00", 1000000},
        {"RMB 1,000,000", 1000000},
        {"rmb12,345.67", 12345.67},
        {"Cny\xe3\x80\x80 12,345.67", 12345.67},
        {"CNY-5", -5},
        {"￥50万", 500000},
        {"  人民币　壹佰万元整", 1000000},
        {"人民币", 0},
        {"RMB", 0},
        {"RM 5", 0},
        {"RMBX5", 0},
        {"元", 0},
        {"元5", 0},
        {"￥￥5", 0},
        {"5人民币", 5},
        // Arabic numbers with units.
        {"3千万", 30000000},
        {"2百万元", 2000000},
        {"1万2千元", 12000},
        {"100万零5000元", 1005000},
        {"3亿5千万", 350000000},
        {"3千5百万", 35000000},
        {"1.5 万元", 15000},
        {"1.5\xe3\x80\x80万", 15000},
        {"5 万", 50000},
        {"2 千", 2000},
        {"3 百万", 3000000},
        {"3千 5百", 3000},
        {"5  亿", 500000000},
        {"２万５千", 25000},
        {"5万亿", 5000000000000},
        {"1,000万", 10000000},
        {"2十", 20},
        {"3拾5", 35},
        {"8佰", 800},
        {"4仟", 4000},
        {"12万3456", 123456},
        {"1万25", 10025},
        {"1万2.5", 10002.5},
        // A lone digit after a unit stands for the next lower one; after 零 it is ones.
        {"1万2", 12000},
        {"1万2千3", 12300},
        {"三千五", 3500},
        {"一亿五", 150000000},
        {"二十五", 25},
        {"一百五", 150},
        {"一万零二", 10002},
        {"1万零2", 10002},
        {"3千万5", 35000000},
        // Where the parts stop: a blank between parts, a unit out of order, a stray 零, 元 or blank.
        {"1万 2千", 10000},
        {"5 5万", 5},
        {"5 元", 5},
        {"5元元", 5},
        {"100万零", 1000000},
        {"100万零元", 1000000},
        {"5零", 5},
        {"零5", 0},
        {"零", 0},
        {"5百3千", 530},
        {"3千5千", 3500},
        {"1万1万", 11000},
        {"1万2千万", 12000},
        {"千", 0},
        {"百万", 0},
        {"万千", 0},
        {"1万万", 100000000},
        {"一万三千亿", 1300000000000},
        {"1亿5万亿", 100050000},
        {"1e2万", 1000000},
        {"1e2千万", 1000000000},
        {"1e2万3千", 1000000},
        {"1万2e5", 12000},
        {"-3千万", -30000000},
        {"－五万", -50000},
        {"一二三", 1},
        {"1二", 1},
        // Chinese numerals, capital and ordinary.
        {"壹佰万元整", 1000000},
        {"人民币壹拾万零伍佰元", 100500},
        {"贰仟叁佰肆拾伍元陆角柒分", 2345.67},
        {"一百二十万元", 1200000},
        {"两万元", 20000},
        {"十万", 100000},
        {"拾万元正", 100000},
        {"十五", 15},
        {"十五万", 150000},
        {"一十", 10},
        {"一万十", 10000},
        {"一千零十", 1010},
        {"一万零十五", 10015},
        {"十万零十", 100010},
        {"二十零十", 20},
        {"〇", 0},
        {"二〇五", 2},
        {"一万〇五", 10005},
        {"玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", 99999999.99},
        {"壹万元零伍分", 10000.05},
        {"壹万元伍分", 10000.05},
        {"零元伍角", 0.5},
        {"伍角", 0.5},
        {"伍角伍分", 0.55},
        {"柒分", 0.07},
        {"零角柒分", 0.07},
        {"5元3角", 5.3},
        {"5元35角", 5},
        {"壹万伍角", 10000},
        {"角", 0},
        {"伍元整零", 5},
        {"捌亿零柒拾万", 800700000},
        {"肆万亿", 4e12},
        // Groups of four digits, as 万 grouping writes them.
        {"1,0000", 10000},
        {"12,3456", 123456},
        {"12,3456,7890", 1234567890},
        {"1234,5678", 12345678},
        {"１２，３４５６", 123456},
        {"1,2345.5", 12345.5},
        {"12345,6789", 12345},
        {"1,234,5678", 1},
        {"1,2345,678", 1},
        {"1,0000万", 100000000},
        // What follows the amount is ignored.
        {"1,000,000.00元（大写：壹佰万元整）", 1000000},
        {"100万元整，利息另计", 1000000},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// What documents write before the amount, and the numerals and groupings people write; where each stops.
TEST(LeadingNumber, ReadsLabelsPointsAndBlankGroups) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        // One label, with or without a colon and blanks, then perhaps a currency and a note of the writing.
        {"人民币（大写）壹拾万元整", 100000},
        {"人民币(大写)：壹拾万元整", 100000},
        {"人民币大写：壹拾万元整", 100000},
        {"人民币：100,000元", 100000},
        {"金额：100000元", 100000},
        {"标的额：1,005,000 元", 1005000},
        {"标的：5000", 5000},
        {"诉讼标的额：50万元", 500000},
        {"合计：人民币12,345.67元", 12345.67},
        {"合计：7,400 元", 7400},
        {"共计人民币伍万元整", 50000},
        {"总计: 3万", 30000},
        {"约120万元", 1200000},
        {"小写：¥1,000,000.00", 1000000},
        {"（小写）1,000", 1000},
        {"金额（大写）：人民币壹拾万元整", 100000},
        {"金额 ： RMB 500", 500},
        {"合计：-5", -5},
        // A label or note with no amount after it, two labels, and whatever else stands first.
        {"金额：", 0},
        {"标的额", 0},
        {"人民币（大写）", 0},
        {"金额金额5", 0},
        {"约约5", 0},
        {"第3项100万", 0},
        {"：5", 0},
        {"价款5", 0},
        {"大写（大写）5", 0},
        {"人民币人民币5", 0},
        {"金额：：5", 0},
        // 十 right after 百 is one ten.
        {"一百十万", 1100000},
        {"壹佰拾万元", 1100000},
        {"一百十五", 115},
        {"一千十", 1000},
        {"1百十", 110},
        // 点 as the decimal point of Chinese numerals, and not of Arabic ones.
        {"壹万贰仟叁佰肆拾伍点陆柒元", 12345.67},
        {"三点五万", 35000},
        {"三点五", 3.5},
        {"二十点五", 20.5},
        {"十点五万", 105000},
        {"零点五", 0.5},
        {"一点", 1},
        {"点五", 0},
        {"三点", 3},
        {"3点5", 3},
        {"三点5", 3},
        {"一万点五", 10000},
        {"一千零十点五", 1010.5},
        // Blanks between groups of exactly three digits.
        {"1 000 000", 1000000},
        {"1\xc2\xa0"
         "000\xc2\xa0"
         "000元",
         1000000},
        {"12\xe2\x80\xaf"
         "345.67",
         12345.67},
        {"999\xe2\x80\x89"
         "999",
         999999},
        {"1 000 万元", 10000000},
        {"１ ２３４", 1234},
        {"1 2", 1},
        {"1 23", 1},
        {"1 2345", 1},
        {"1234 567", 1234},
        {"1 000 00", 1},
        {"1  000", 1},
        {"1 000,000", 1000},
        {"1,000 000", 1000},
        {"5 5万", 5},
        // 零 before the first numeral stands for no place.
        {"零叁元", 3},
        {"〇五", 5},
        {"零零壹万", 10000},
        {"零元伍角", 0.5},
        {"零5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// How far the reader read: to the end of the amount, and nothing where no amount begins.
TEST(LeadingNumber, SaysHowMuchItRead) {
    const struct {
        std::string text;
        std::size_t read;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"人民币", 0},
        {"金额：", 0},
        {"元", 0},
        {"  ", 0},
        {"0", 1},
        {"  12345.67", 10},
        {"  12345.67元", 13},
        {"-5", 2},
        {"1e9", 3},
        {"1e", 1},
        {"rMb 0", 5},
        {"12,345,67", 2},
        {"1 000 000 元", 9},
        {"金额：100000元整", std::string("金额：100000元").size()},
        {"零", 3},
        {"一百十万元整", std::string("一百十万元").size()},
        {"1.5e400x", 0},
    };
    for (const auto& c : cases) {
        if (c.text == "1.5e400x") {
            EXPECT_THROW(ReadLeadingNumber(c.text), OverflowError);
            continue;
        }
        const NumberRead r = ReadLeadingNumber(c.text);
        EXPECT_EQ(r.read, c.read) << '"' << c.text << '"';
        EXPECT_EQ(r.value, LeadingNumber(c.text)) << '"' << c.text << '"';
    }
}

// The value is the decimal amount that the text names, rounded once: the same double as its plain digits.
TEST(LeadingNumber, DocumentFormsAreExact) {
    const struct {
        const char* text;
        const char* digits;
    } cases[] = {
        {"贰仟叁佰肆拾伍元陆角柒分", "2345.67"},
        {"10242元7角", "10242.7"},
        {"1.2亿", "120000000"},
        {"0.1万零0.2", "1000.2"},
        {"1万0.3", "10000.3"},
        {"123456789.123456789万", "1234567891234.56789"},
        {"9007199254740993", "9007199254740993"},
        {"9007199254亿740993", "900719925400740993"},
        {"90071992亿5474万0993", "9007199254740993"},
        {"0.1万万万零0.0000000000000000001", "100000000000.0000000000000000001"},
        // More digits than a 64-bit integer holds, and sums that would not fit in one.
        {"98,765,432,109,876,543,210.5", "98765432109876543210.5"},
        {"９８７６５４３２１０９８７６５４３２１０", "98765432109876543210"},
        {"9999999999999999999亿零9999999999999999999", "1000000009999999999899999999"},
        {"1844674407370955万1616", "18446744073709551616"},
        {"999999999999999万9999999999999999999", "19999999999999989999"},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), std::strtod(c.digits, nullptr)) << c.text;
}

// The test's own writers of an amount in whole yuan and fen, as documents write it: in Chinese numerals with
// 零 where places are skipped, and in Arabic numbers with 亿 and 万.
struct NumeralStyle {
    const char* const* digits;  // 0 to 9
    const char* const* units;   // 十 百 千
};
constexpr const char* kCapitalDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr const char* kCapitalUnits[] = {"拾", "佰", "仟"};
constexpr const char* kOrdinaryDigits[] = {"〇", "一", "两", "三", "四", "五", "六", "七", "八", "九"};
constexpr const char* kOrdinaryUnits[] = {"十", "百", "千"};

// Below 10000: a digit and its unit per nonzero digit, one 零 for a run of zeros between them.
std::string Section(std::uint64_t n, const NumeralStyle& style) {
    std::string text;
    bool zeros = false;
    for (int power = 3; power >= 0; --power) {
        const std::uint64_t scale = power == 3 ? 1000 : power == 2 ? 100 : power == 1 ? 10 : 1;
        const auto digit = static_cast<std::size_t>(n / scale % 10);
        if (digit == 0) {
            zeros = !text.empty();
            continue;
        }
        if (zeros) text += style.digits[0];
        zeros = false;
        text += style.digits[digit];
        if (power > 0) text += style.units[power - 1];
    }
    return text;
}

// Below 10^8: the 万 section, then 零 if the rest has a skipped place before it, then the rest.
std::string BelowYi(std::uint64_t n, const NumeralStyle& style) {
    const std::uint64_t wan = n / 10000, rest = n % 10000;
    std::string text;
    if (wan > 0) text = Section(wan, style) + "万";
    if (rest > 0) {
        if (wan > 0 && rest < 1000) text += style.digits[0];
        text += Section(rest, style);
    }
    return text;
}

std::string ChineseNumerals(std::uint64_t yuan, unsigned fen, const NumeralStyle& style) {
    std::string text;
    const std::uint64_t yi = yuan / 100000000, rest = yuan % 100000000;
    if (yi > 0) text = BelowYi(yi, style) + "亿";
    if (rest > 0) {
        if (yi > 0 && rest < 10000000) text += style.digits[0];
        text += BelowYi(rest, style);
    }
    if (!text.empty()) text += "元";
    if (fen / 10 > 0) text += std::string(style.digits[fen / 10]) + "角";
    if (fen % 10 > 0) {
        if (fen / 10 == 0 && !text.empty()) text += style.digits[0];
        text += std::string(style.digits[fen % 10]) + "分";
    }
    if (text.empty()) return std::string(style.digits[0]) + "元整";
    if (fen == 0) text += "整";
    return text;
}

// "1234亿5678万9012.34元", leaving out a part that is 0 and writing 零 (or not, where it may be left out)
// before a last part with a skipped place.
std::string ArabicWithUnits(std::uint64_t yuan, unsigned fen, bool zero) {
    const std::uint64_t parts[] = {yuan / 100000000, yuan / 10000 % 10000, yuan % 10000};
    const char* const units[] = {"亿", "万", ""};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        if (parts[i] == 0 && !(last && (text.empty() || fen > 0))) continue;
        std::string part = std::to_string(parts[i]);
        if (last && fen > 0) part += "." + std::to_string(fen / 10) + std::to_string(fen % 10);
        // A last part of one digit right after a unit would stand for the next lower unit: 零 is needed.
        if (!text.empty() && (zero || (last && parts[i] < 10 && fen == 0))) text += "零";
        text += part + units[i];
    }
    return text + "元";
}

// Whole yuan below 10^16 with runs of zero digits, and amounts to the fen: the document forms read as the
// same double as the plain digits.
TEST(LeadingNumber, DocumentFormsReadAsTheirDigits) {
    std::mt19937_64 random(2026);
    const NumeralStyle capital{kCapitalDigits, kCapitalUnits}, ordinary{kOrdinaryDigits, kOrdinaryUnits};
    for (int i = 0; i < 40000; ++i) {
        std::uint64_t yuan = 0;
        const int digits = 1 + static_cast<int>(random() % 16);
        for (int d = 0; d < digits; ++d) yuan = yuan * 10 + (random() % 5 < 2 ? 0 : random() % 10);
        const unsigned fen = i % 2 == 0 ? 0 : static_cast<unsigned>(random() % 100);
        const std::string plain =
            std::to_string(yuan) + "." + std::to_string(fen / 10) + std::to_string(fen % 10);
        const double expected = std::strtod(plain.c_str(), nullptr);
        const std::string forms[] = {ChineseNumerals(yuan, fen, i % 3 == 0 ? ordinary : capital),
                                     ArabicWithUnits(yuan, fen, random() % 2 == 0)};
        for (const std::string& form : forms)
            ASSERT_EQ(LeadingNumber(form), expected) << form << " for " << plain;
    }
}

// Lists write amounts grouped in thousands or with 万 ("1,234,567.89", "12.3万元"), which the reader takes
// on a short way; after a label it takes them on the general one. Both must give the same double and end.
TEST(LeadingNumber, ListFormsReadAsAfterALabel) {
    const std::string label = "标的额：";
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 40000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string whole;
        for (int d = 0; d < digits; ++d) whole += static_cast<char>('0' + random() % 10);
        std::string text;
        if (random() % 2 == 0) {
            for (std::size_t k = 0; k < whole.size(); ++k) {
                if (k > 0 && (whole.size() - k) % 3 == 0) text += ',';
                text += whole[k];
            }
        } else {
            text = whole;
        }
        if (random() % 2 == 0) {
            text += '.';
            for (int d = static_cast<int>(random() % 10); d >= 0; --d)
                text += static_cast<char>('0' + random() % 10);
        }
        const char* const ends[] = {
            "",         "",         "万",          "万",        "万元",      "万元整",
            "万 ",      "元",       ",",           ",12",       "万5千",     "e3万",
            "万5千元",  "万5千3百", "万5千3百2十", "万5千5",    "万3百",     "万5",
            "万5元",    "万5十",    "万零5百",     "万5千5千",  "万5百5千",  "万5千3百2十1",
            "万5千5元", "万0千",    "万5千 ",      "万5千元整", "万5千5百5", "万5十5"};
        text += ends[random() % std::size(ends)];
        if (random() % 8 == 0) text.insert(0, "-");
        const NumberRead quick = ReadLeadingNumber(text);
        const NumberRead general = ReadLeadingNumber(label + text);
        ASSERT_EQ(quick.value, general.value) << text;
        ASSERT_EQ(quick.read + label.size(), general.read) << text;
    }
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,234,567.89", 1234567.89},
        {"12.3万元", 123000},
        {"0.00001万", 0.1},
        {"1.23456789万", 12345.6789},
        {"900719925474.0993万", 9007199254740993.0},
        {"1,2345", 12345},
        {"1,234,5678", 1},
        {"12,34", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(LeadingNumber, BeyondTheRangeOfADoubleIsOverflow) {
    const std::string huge = "17976931348623159" + std::string(292, '0');
    for (const std::string& text : std::initializer_list<std::string>{
             "1e400", "-1e400", "1.7976931348623159e308", "1e99999999999999999999999", "  +123456789e999元",
             "1e305万亿", "1.7976931348623157e308万", "９e９９９", "1e99999999999999999999万", "人民币1e400",
             huge, "人民币" + huge + "元", "1" + std::string(301, '0') + "亿",
             "2" + std::string(300, '0') + "亿零5", "壹" + [] {
                 std::string yi;
                 for (int i = 0; i < 39; ++i) yi += "亿";
                 return yi;
             }()})
        EXPECT_THROW(LeadingNumber(text), OverflowError) << text;
    EXPECT_THROW(LeadingNumber(std::string(400, '9')), OverflowError);
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(LeadingNumber("1e304万"), 1e308);
    EXPECT_EQ(LeadingNumber("0e99999999999999999999万"), 0);
}

TEST(LeadingNumber, AnyBytesGiveAValue) {
    // Invalid UTF-8, NULs and a megabyte of digits: a value, never a crash.
    const std::string odd[] = {std::string("\xff\xfe\x80", 3),
                               std::string("12\0"
                                           "34",
                                           5),
                               std::string("\xe5\x85", 2) + "9",
                               "\xc0\xaf"
                               "1"};
    for (const auto& text : odd) EXPECT_TRUE(std::isfinite(LeadingNumber(text)));
    EXPECT_EQ(LeadingNumber(std::string("12\0"
                                        "34",
                                        5)),
              12);
    const std::string megabyte = "1" + std::string(1 << 20, '0') + "e-1048570";
    EXPECT_EQ(LeadingNumber(megabyte), 1e6);
    EXPECT_EQ(LeadingNumber(std::string(1 << 20, ' ') + "3"), 3);
    // Longer than any amount, and not as typed: the copy of the number does not fit a small buffer.
    std::string fullWidth = "１２３";
    std::string digits = "123";
    for (int i = 0; i < 99; ++i) fullWidth += "，１２３", digits += "123";
    EXPECT_EQ(LeadingNumber(fullWidth + "万"), LeadingNumber(digits + "e4"));
}

TEST(NumberText, GeneralFormatWith15SignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {50, "50"},
        {0.5, "0.5"},
        {-5, "-5"},
        {25.000125, "25.000125"},
        {50.00025000000002, "50.00025"},
        {56.06750000000005, "56.0675000000001"},
        {28.03375000000005, "28.0337500000001"},
        {108.64175, "108.64175"},
        {617325745.06, "617325745.06"},
        {141800.005, "141800.005"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {999999999999999.6, "1E+15"},
        {1e15, "1E+15"},
        {-1.5e15, "-1.5E+15"},
        {1.25e100, "1.25E+100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.0 / 3, "0.333333333333333"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(NumberText(1234.5), "1234.5");
    EXPECT_EQ(LeadingNumber("1234.5"), 1234.5);
    std::setlocale(LC_ALL, saved.c_str());
}

// The half fee is computed from the fee's text, so every text written must read back as the written value.
TEST(NumberText, ReadsBackAsTheValueRoundedTo15Digits) {
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> fees(0, 1e12);
    for (int i = 0; i < 200000; ++i) {
        double value;
        if (i % 2 == 0) {
            const std::uint64_t b = bits(random);
            std::memcpy(&value, &b, sizeof value);
            if (!std::isfinite(value)) continue;
        } else {
            value = fees(random);
        }
        char rounded[40];
        std::snprintf(rounded, sizeof rounded, "%.14e", value);
        const double expected = std::strtod(rounded, nullptr);
        const std::string text = NumberText(value);
        ASSERT_EQ(LeadingNumber(text), expected) << text << " from " << rounded;
        ASSERT_EQ(text.find('+') == std::string::npos || text.find("E+") != std::string::npos, true) << text;
    }
}

// Amounts and fees are mostly decimals of a few places, which have a shorter way to their text: it must be
// the text of the general way, digit for digit, up to where either stops, and for fees worked from them.
TEST(NumberText, DecimalsOfFewPlacesAsEveryOtherNumber) {
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 200000; ++i) {
        const int places = static_cast<int>(random() % 10);
        const double whole =
            static_cast<double>(random() % 100000000000000ULL) / std::pow(10.0, random() % 15);
        double value = std::round(whole * std::pow(10.0, places)) / std::pow(10.0, places);
        if (i % 3 == 1) value = 0.015 * value + 1300;  // a fee of the bands worked from such an amount
        if (i % 3 == 2) value = -value;
        char general[40];
        std::snprintf(general, sizeof general, "%.15g", value);
        if (std::strchr(general, 'e') != nullptr || value == 0) continue;
        ASSERT_EQ(NumberText(value), general) << general;
    }
}

// A fee worked in doubles often lies a few steps off a decimal of few places ("2760.0000000000005"), and its
// text is that decimal, found on a short way; one that lies about half the 15th digit's step off must be
// rounded as the general way rounds it, either side, and the figure shown is what the text reads back as.
TEST(NumberText, ValuesNearADecimalAsEveryOtherNumber) {
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 100000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 7);  // of the whole part
        const double decimal = std::round(std::pow(10.0, digits - 1 + (random() % 1000) / 1000.0) *
                                          std::pow(10.0, random() % 9)) /
                               std::pow(10.0, random() % 9);
        if (!(decimal >= 1 && decimal < 1e7)) continue;
        const double halfStep = 0.5 * std::pow(10.0, std::floor(std::log10(decimal)) - 14);
        double value = decimal;
        switch (i % 4) {
            case 0:  // a few steps of a double off
                for (int k = static_cast<int>(random() % 40) - 20; k != 0; k += k > 0 ? -1 : 1)
                    value = std::nextafter(value, k > 0 ? 1e300 : 0.0);
                break;
            case 1:  // about half the 15th digit's step off, either side of it
            case 2: {
                value = decimal + (i % 4 == 1 ? halfStep : -halfStep);
                for (int k = static_cast<int>(random() % 8) - 4; k != 0; k += k > 0 ? -1 : 1)
                    value = std::nextafter(value, k > 0 ? 1e300 : 0.0);
                break;
            }
            default:  // up to a few half steps off
                value = decimal + halfStep * (static_cast<double>(random() % 2001) / 1000.0 - 1.0) * 3;
        }
        if (random() % 4 == 0) value = -value;
        char general[40];
        std::snprintf(general, sizeof general, "%.15g", value);
        ASSERT_EQ(NumberText(value), general) << general << " from " << decimal;
        char text[kNumberTextMost];
        double shown = 0;
        char* const end = WriteNumberText(value, text, shown);
        ASSERT_EQ(shown, std::strtod(std::string(text, end).c_str(), nullptr)) << general;
    }
}

}  // namespace
