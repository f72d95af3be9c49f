// The floating-point flags that the program tests: invalid operation, division by zero and overflow.
// Inexact and underflow results are ordinary and never tested. Where the target has no flags (wasm), a
// non-finite result is the error a flag would have shown, and there is nothing to clear.
#pragma once

#include <cfenv>
#include <cmath>

#include "common/errors.h"

#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)

void ClearFpFlags();

// Raises the floating-point error if a tested flag is set.
void CheckFpFlags();

// Checks the flags for a result just computed and passes it on.
inline double Checked(double value) {
    CheckFpFlags();
    return value;
}

#else

inline void ClearFpFlags() {}

inline double Checked(double value) {
    if (!std::isfinite(value)) throw FloatingPointError();
    return value;
}

#endif
