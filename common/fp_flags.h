// The floating-point flags that the program tests: invalid operation, division by zero and overflow.
// Inexact and underflow results are ordinary and never tested. On x86 the x87 and SSE status words are
// read directly; a target without the flags (WebAssembly) tells from the result itself instead.
#pragma once

#include <cmath>

#include "common/errors.h"

void ClearFpFlags();

// Raises the floating-point error if a tested flag is set; on a target without flags it does nothing.
void CheckFpFlags();

// Checks the flags for a result just computed and passes it on; on a target without flags, the result:
// a NaN or an infinity is what any of the three tested flags would have left.
double Checked(double value);

// The check by value alone, as Checked works where there are no flags.
inline double CheckedByValue(double value) {
    if (!std::isfinite(value)) throw FloatingPointError();
    return value;
}
