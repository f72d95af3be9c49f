#include "common/int16.h"

#include <cmath>
#include <limits>

#include "common/errors.h"

std::int16_t CheckedInt16(long long value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw OverflowError();
    return static_cast<std::int16_t>(value);
}

std::int16_t CheckedMul16(std::int16_t a, std::int16_t b) {
    return CheckedInt16(static_cast<long long>(a) * b);
}

std::int16_t RoundToInt16(double value) {
    if (!std::isfinite(value)) throw OverflowError();
    // Explicit, so that the result does not depend on the current rounding mode.
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        throw OverflowError();
    return static_cast<std::int16_t>(rounded);
}
