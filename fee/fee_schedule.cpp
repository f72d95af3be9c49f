#include "fee/fee_schedule.h"

std::optional<double> AcceptanceFee(double amount) {
    if (amount > 0 && amount <= FixedFeeLimit) return FixedFee;
    for (const RatedBand& band : RatedBands) {
        if (amount > band.lower && amount <= band.upper) {
            // Two roundings, as the schedule's figures assume: the product first, then the offset.
            // The build forbids contraction into a fused multiply-add and x87 extended precision.
            const double product = band.rate * amount;
            return product + band.offset;
        }
    }
    return std::nullopt;
}
