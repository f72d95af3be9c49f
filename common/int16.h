// The 16-bit integer rules: checked arithmetic and conversion from a double with round half to even.
// Every result outside -32768..32767 raises the overflow error.
#pragma once

#include <cstdint>

std::int16_t CheckedInt16(long long value);
std::int16_t CheckedMul16(std::int16_t a, std::int16_t b);
std::int16_t RoundToInt16(double value);
