// The acceptance fee of a claim over a sum of money, by the ten-band national schedule.
// A pure function of the amount: no rounding to fen or whole yuan, no state, no failure of its own.
// The bands are public so that the fee's working by parts is shown from the same table.
#pragma once

#include <array>
#include <limits>
#include <optional>

// Band 1: a fixed fee per case for an amount above 0 up to this bound.
inline constexpr double FixedFeeLimit = 10000;
inline constexpr double FixedFee = 50;

// Bands 2 to 10: rate × amount + offset for lower < amount ≤ upper. Each offset is the fee at the band's
// lower bound minus rate × lower bound, so the fee is continuous.
struct RatedBand {
    double lower;  // exclusive
    double upper;  // inclusive
    double rate;
    double offset;
};

inline constexpr std::array<RatedBand, 9> RatedBands{{
    {10000, 100000, 0.025, -200},
    {100000, 200000, 0.02, 300},
    {200000, 500000, 0.015, 1300},
    {500000, 1000000, 0.01, 3800},
    {1000000, 2000000, 0.009, 4800},
    {2000000, 5000000, 0.008, 6800},
    {5000000, 10000000, 0.007, 11800},
    {10000000, 20000000, 0.006, 21800},
    {20000000, std::numeric_limits<double>::infinity(), 0.005, 41800},
}};

// The fee in yuan for an amount in dispute in yuan; no fee for an amount not above 0, or NaN.
std::optional<double> AcceptanceFee(double amount);
