#include "common/fp_flags.h"

#include <cfenv>

#include "common/errors.h"

#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)

namespace {
constexpr int kTestedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

// Clearing stores and reloads the whole x87 environment, far dearer than testing; the flags are seldom set.
void ClearFpFlags() {
    if (std::fetestexcept(kTestedFlags) != 0) std::feclearexcept(kTestedFlags);
}

void CheckFpFlags() {
    if (std::fetestexcept(kTestedFlags) != 0) throw FloatingPointError();
}

#endif
