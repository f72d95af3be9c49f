// Whole numbers between doubles and integers by the bits of 2^52 + x, for the figures of long lists. On a
// 32-bit x86 a double becomes a 64-bit integer through the x87 unit, its control word switched there and
// back each time, which costs more than the arithmetic around it; an addition and a mask cost nothing.
#pragma once

#include <cstdint>
#include <cstring>

// 2^52: from it up to 2^53 a double's step is one, so that 2^52 + x, for x from 0 below 2^52, is x's
// nearest whole number, held in the low 52 bits.
inline constexpr double kNoFraction = 4503599627370496.0;
inline constexpr std::uint64_t kBelowNoFraction = (std::uint64_t{1} << 52) - 1;

// The whole number nearest x, for 0 <= x < 2^52 (ties to even): without the calls that round and floor are
// on a processor without SSE4.1.
inline double NearestWhole(double x) {
    return (x + kNoFraction) - kNoFraction;
}

// The whole number nearest x, for 0 <= x < 2^52, as an integer.
inline std::uint64_t WholeOf(double x) {
    const double sum = x + kNoFraction;
    std::uint64_t bits;
    std::memcpy(&bits, &sum, sizeof bits);
    return bits & kBelowNoFraction;
}

// n, below 2^52, as a double: 2^52 + n written in the bits, less 2^52.
inline double DoubleOf(std::uint64_t n) {
    std::uint64_t bits;
    std::memcpy(&bits, &kNoFraction, sizeof bits);
    bits |= n;
    double sum;
    std::memcpy(&sum, &bits, sizeof sum);
    return sum - kNoFraction;
}
