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

// n, below 2^52, as a double: from its two halves, each converted exactly in 32 bits, since a 64-bit
// integer would go through memory or the x87 unit.
inline double DoubleOf(std::uint64_t n) {
    const auto high = static_cast<std::int32_t>(n >> 32);  // below 2^20
    // The low half less 2^31, which a signed conversion takes.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) ^ 0x80000000U);
    return static_cast<double>(high) * 4294967296.0 + (static_cast<double>(low) + 2147483648.0);
}

// value / Divisor rounded down, for a whole value from 0 below 2^51 held in a double, every step exact: on a
// 32-bit processor a 64-bit division is a call. The whole number nearest the quotient less almost a half is
// the quotient but for the product's rounding, and the rest, in whole numbers, puts that right; less a whole
// half, it would be one too many at every odd quotient, a branch mistaken at one amount in four. Not below 0,
// where 2^52 + x would be a step of a half.
template <std::int64_t Divisor>
double FloorQuotient(double value) {
    constexpr auto divisor = static_cast<double>(Divisor);
    constexpr double kAlmostHalf = 0.5 - 0.5 / divisor;
    const double product = value * (1 / divisor) - kAlmostHalf;
    double whole = NearestWhole(product > 0 ? product : 0);
    const double rest = value - whole * divisor;
    if (rest < 0) {
        whole -= 1;
    } else if (rest >= divisor) {
        whole += 1;
    }
    return whole;
}
