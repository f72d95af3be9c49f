// The general format in which numbers leave the program through its text boxes: at most 15 significant
// digits, "." whatever the process locale. The reader is fee/leading_number.h.
#pragma once

#include <string>

// The value rounded to 15 significant digits, without trailing zeros, digit grouping or "+";
// exponent form ("1.5E+15", "1E-05") for magnitudes from 10^15 up and below 10^-4.
std::string NumberText(double value);

// The same text appended to out, without a string of its own: for lists of many numbers.
void AppendNumberText(std::string& out, double value);
