// The floating-point flags that the program tests: invalid operation, division by zero and overflow.
// Inexact and underflow results are ordinary and never tested.
#pragma once

void ClearFpFlags();

// Raises the floating-point error if a tested flag is set.
void CheckFpFlags();

// Checks the flags for a result just computed and passes it on.
inline double Checked(double value) {
    CheckFpFlags();
    return value;
}
