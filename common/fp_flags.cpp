#include "common/fp_flags.h"

#include <cfenv>

#include "common/errors.h"

namespace {
constexpr int kTestedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ClearFpFlags() {
    std::feclearexcept(kTestedFlags);
}

void CheckFpFlags() {
    if (std::fetestexcept(kTestedFlags) != 0) throw FloatingPointError();
}
