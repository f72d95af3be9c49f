#include "common/fp_flags.h"

#include <cfenv>
#include <cmath>

#include "common/errors.h"

#if defined(__i386__) || defined(__x86_64__)

// mingw-w64's fetestexcept asks cpuid whether there is SSE at every call, slow in a virtual machine; the
// build requires SSE2, so both status words are read here. The exception bits of the x87 status word and
// of MXCSR are laid out alike: invalid 0x01, division by zero 0x04, overflow 0x08.
namespace {

constexpr unsigned kTestedBits = 0x01 | 0x04 | 0x08;

unsigned X87Status() {
    unsigned short status;
    asm volatile("fnstsw %0" : "=am"(status));
    return status;
}

unsigned SseStatus() {
    unsigned control;
    asm volatile("stmxcsr %0" : "=m"(control));
    return control;
}

bool Raised() {
    return ((X87Status() | SseStatus()) & kTestedBits) != 0;
}

}  // namespace

// Only when set: clearing is dearer than testing, and the flags are seldom set. fnclex clears every x87
// exception flag, the untested ones too, which nothing reads.
void ClearFpFlags() {
    if (!Raised()) return;
    asm volatile("fnclex");
    unsigned control = SseStatus();
    if (control & kTestedBits) {
        control &= ~kTestedBits;
        asm volatile("ldmxcsr %0" : : "m"(control));
    }
}

void CheckFpFlags() {
    if (Raised()) throw FloatingPointError();
}

double Checked(double value) {
    CheckFpFlags();
    return value;
}

#elif defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)

namespace {
constexpr int kTestedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ClearFpFlags() {
    if (std::fetestexcept(kTestedFlags) != 0) std::feclearexcept(kTestedFlags);
}

void CheckFpFlags() {
    if (std::fetestexcept(kTestedFlags) != 0) throw FloatingPointError();
}

double Checked(double value) {
    CheckFpFlags();
    return value;
}

#else

// No flags to read (WebAssembly): each result is checked by its value.
void ClearFpFlags() {}

void CheckFpFlags() {}

double Checked(double value) {
    return CheckedByValue(value);
}

#endif
