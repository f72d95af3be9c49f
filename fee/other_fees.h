// The other fees of the national measures for one amount: execution, preservation, payment order,
// bankruptcy, and the divorce and personality-rights cases, each with its working by parts; and the fixed
// fees per case. Pure, in exact decimals on the amount's shortest decimal form; no window, no state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A fee in yuan to the fen, as exact decimal text, or a range where the measures leave the figure to the
// provinces.
struct FeeFigure {
    std::string low;
    std::string high;  // equal to low for one figure
    bool IsRange() const { return low != high; }
};

// "8800", or "550～800" for a range.
std::string FeeFigureText(const FeeFigure& figure);

struct OtherFee {
    std::string_view name;
    std::optional<FeeFigure> fee;  // nothing for an amount that the schedule gives no fee
    std::vector<std::string> working;
};

// Where the measures give a range, the figure within it is the province's.
inline constexpr std::string_view RangeNote =
    "幅度内的具体交纳标准由各省、自治区、直辖市人民政府价格主管部门、财政部门确定。";

// The fees for an amount in yuan, in this order: 申请执行费, 申请保全费, 支付令, 破产案件, 离婚案件,
// 人格权案件. Each is stated to the fen, half up; its working ends with "合计：", amounts in thousands, and
// gives the exact figure beside it where that has more decimals. An amount not above 0 is a case without
// an amount. Raises nothing but out of memory.
std::vector<OtherFee> OtherFees(double amount);

// The fees per case that do not depend on an amount.
struct FixedCaseFee {
    std::string_view name;
    std::string_view low;
    std::string_view high;
};
inline constexpr std::array<FixedCaseFee, 13> FixedCaseFees{{
    {"其他非财产案件", "50", "100"},
    {"知识产权民事案件（无争议金额或者价额）", "500", "1000"},
    {"劳动争议案件", "10", "10"},
    {"商标、专利、海事行政案件", "100", "100"},
    {"其他行政案件", "50", "50"},
    {"当事人提出管辖权异议，异议不成立", "50", "100"},
    {"申请公示催告", "100", "100"},
    {"申请撤销仲裁裁决或者认定仲裁协议效力", "400", "400"},
    {"申请设立海事赔偿责任限制基金", "1000", "10000"},
    {"申请海事强制令", "1000", "5000"},
    {"申请船舶优先权催告", "1000", "5000"},
    {"申请海事债权登记", "1000", "1000"},
    {"申请共同海损理算", "1000", "1000"},
}};

// The same fees' figures alone, without their working, for lists of many amounts: each fee of
// OtherFees(amount) as FeeFigureText writes it, in the same order, "" where there is none. The texts are
// written over, so that their storage serves one amount after another. Amounts of at most four decimals
// below 10^13 are worked in 64-bit integers from tables scaled once; others as OtherFees works them.
// Raises nothing but out of memory.
void OtherFeeFigures(double amount, std::array<std::string, 6>& texts);

// The same fees in fen, for a list that writes them in a form of its own: the first four are one figure
// each (申请执行费, 申请保全费, 支付令, 破产案件), the last two (离婚案件, 人格权案件) a range from low to
// high. None for an amount that the integers do not work; OtherFeeFigures takes such an amount.
struct OtherFeeFen {
    std::array<std::int64_t, 4> one;
    std::array<std::array<std::int64_t, 2>, 2> range;
};
std::optional<OtherFeeFen> OtherFeeFenFigures(double amount);

// The most bytes that WriteFenText stores.
inline constexpr std::size_t kFenTextMost = 24;

// A figure in fen as FeeFigureText writes it ("2933.33", "5303.7", "5000"), at out with room for
// kFenTextMost bytes; returns its end.
char* WriteFenText(char* out, std::int64_t fen);

// The same six texts appended to out, each after the separator, as a list of many amounts writes them.
void AppendOtherFeeFigures(double amount, std::string& out, char separator);

// The most bytes that WriteOtherFeeFigures writes.
inline constexpr std::size_t kOtherFeeFiguresMost = 320;

// The same written at out, which has room for kOtherFeeFiguresMost bytes, for an amount that the integers
// work (see OtherFeeFigures); returns the end, or nullptr with nothing written for another amount, which
// AppendOtherFeeFigures takes. For a list that writes a row's figures in one piece.
char* WriteOtherFeeFigures(double amount, char* out, char separator);
