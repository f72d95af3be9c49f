// The lenient leading-number reader, by which amounts cross the text boxes into the program: it reads "."
// whatever the process locale, and reports how far it read. The writer is fee/number_text.h.
#pragma once

#include <cstddef>
#include <string_view>

// Skips leading blanks and reads the longest prefix that forms an amount; text in which no amount begins
// reads as 0. Beyond plain decimals with a sign, point and exponent, it reads amounts as Chinese documents
// write them: full-width digits, point, signs and E, the ideographic space as a blank; "," or "，" between
// groups of three digits, or of four, and a blank between groups of three ("1 000 000"); first a label
// ("标的额：", "合计"), a currency (人民币, RMB, CNY, ￥, ¥) and a note of the writing ("（大写）",
// "小写："), each where documents put it; Arabic numbers with the units 十 百 千 万 亿 (拾 佰 仟), perhaps
// after blanks, joined as Chinese numerals join them ("1万2千", "100万零5000", "3千万"); Chinese numerals,
// capital and ordinary, with 点 as their decimal point and 元 角 分. The value is the decimal that the text
// names, rounded once to the nearest double. Raises the overflow error for an amount beyond the range of a
// double. Any bytes are safe.
double LeadingNumber(std::string_view text);

// What LeadingNumber reads, and how far: read is the number of bytes from the start of the text to the end
// of the amount (its blanks, label and currency included), and 0 when no amount begins, so that a caller
// tells "0" from "abc" without reading the text again.
struct NumberRead {
    double value = 0;
    std::size_t read = 0;
};
NumberRead ReadLeadingNumber(std::string_view text);
