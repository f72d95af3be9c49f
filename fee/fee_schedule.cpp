#include "fee/fee_schedule.h"

#include <array>
#include <limits>

namespace {

struct Band {
    double lower;  // exclusive
    double upper;  // inclusive
    double rate;
    double offset;
};

constexpr double kBand1Upper = 10000;
constexpr double kBand1Fee = 50;

// Each offset is the fee at the band's lower bound minus rate × lower bound, so the fee is continuous.
constexpr std::array<Band, 9> kBands{{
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

}  // namespace

std::optional<double> AcceptanceFee(double amount) {
    if (amount > 0 && amount <= kBand1Upper) return kBand1Fee;
    for (const Band& band : kBands) {
        if (amount > band.lower && amount <= band.upper) {
            // Two roundings, as the schedule's figures assume: the product first, then the offset.
            // The build forbids contraction into a fused multiply-add and x87 extended precision.
            const double product = band.rate * amount;
            return product + band.offset;
        }
    }
    return std::nullopt;
}
