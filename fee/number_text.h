// The two text forms in which numbers cross the text boxes: the lenient leading-number reader and the
// general format with at most 15 significant digits. Both use "." whatever the process locale.
#pragma once

#include <string>
#include <string_view>

// Skips leading blanks and reads the longest prefix that forms a number; text in which no number begins
// reads as 0. It also reads amounts as Chinese documents write them: full-width digits, point, signs and
// E, the ideographic space as a blank, "," or "，" between groups of three digits, and 万 or 亿 right after
// the number. Raises the overflow error for a number beyond the range of a double. Any bytes are safe.
double LeadingNumber(std::string_view text);

// The value rounded to 15 significant digits, without trailing zeros, digit grouping or "+";
// exponent form ("1.5E+15", "1E-05") for magnitudes from 10^15 up and below 10^-4.
std::string NumberText(double value);
