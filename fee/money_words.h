// Money as Chinese documents write it: the figure in yuan with its thousands grouped, and the amount in
// capital numerals (人民币壹万叁仟捌佰元整). Pure text; it reads no box and rounds only to the fen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The largest number of fen written: just under 10^16 yuan, beyond any figure the boxes show unshortened.
inline constexpr std::uint64_t kMaxMoneyFen = 999'999'999'999'999'999ULL;

// The amount in capital numerals, "人民币" first: 元 after the yuan, 角 and 分 after their digits, one 零
// for each run of zeros between two written digits (across 万, 亿 and 元 alike), 整 when there is no 分,
// "人民币零元整" for nothing. Nothing above kMaxMoneyFen.
std::optional<std::string> CapitalMoney(std::uint64_t fen);

// The figure as documents write it: thousands grouped by ",", two decimals unless it is whole yuan
// ("13,800", "108.64", "0.50").
std::optional<std::string> MoneyFigure(std::uint64_t fen);

// A decimal's plain text ("108.64175", no sign, no exponent) in yuan, rounded half up to the fen.
// Nothing for any other text, or above kMaxMoneyFen.
std::optional<std::uint64_t> FenOfDecimal(std::string_view text);

// A number's text read as yuan and rounded half up to the fen, from its shortest decimal form, so that
// what the box shows is what is rounded: "56.0675000000001" is 5607 fen, "0.005" is 1. Nothing for a
// negative, infinite or unreadable number, or one above kMaxMoneyFen.
std::optional<std::uint64_t> FenOf(double yuan);

// "13,800 元（人民币壹万叁仟捌佰元整）" for the value a box shows; nothing when FenOf has none.
std::optional<std::string> MoneyWithWords(double yuan);

// The same for a fee's exact decimal text, and for a range of two: "550 至 800
// 元（人民币伍佰伍拾元至捌佰元整）".
std::optional<std::string> DecimalMoneyWithWords(std::string_view decimal);
std::optional<std::string> DecimalMoneyRangeWithWords(std::string_view low, std::string_view high);
