// The general format in which numbers leave the program through its text boxes: at most 15 significant
// digits, "." whatever the process locale. The reader is fee/leading_number.h.
#pragma once

#include <cstddef>
#include <string>

// The value rounded to 15 significant digits, without trailing zeros, digit grouping or "+";
// exponent form ("1.5E+15", "1E-05") for magnitudes from 10^15 up and below 10^-4.
std::string NumberText(double value);

// The same text appended to out, without a string of its own: for lists of many numbers.
void AppendNumberText(std::string& out, double value);

// The most bytes of that text: "-1.79769313486232E+308".
inline constexpr std::size_t kNumberTextMost = 32;

// The same text written at out, which has room for kNumberTextMost bytes; returns its end. For a list that
// writes several numbers of a row in one piece.
char* WriteNumberText(double value, char* out);

// The same, and in shown the value that the text reads back as, LeadingNumber of it: a caller that works on
// with the figure shown gets it without reading the text again where the text is the value itself, as it is
// for a decimal of few places.
char* WriteNumberText(double value, char* out, double& shown);
