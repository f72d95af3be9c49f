// The acceptance fee of a claim over a sum of money, by the ten-band national schedule.
// A pure function of the amount: no rounding to fen or whole yuan, no state, no failure of its own.
#pragma once

#include <optional>

// The fee in yuan for an amount in dispute in yuan; no fee for an amount not above 0, or NaN.
std::optional<double> AcceptanceFee(double amount);
