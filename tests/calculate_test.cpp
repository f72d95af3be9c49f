#include "app/calculate.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/errors.h"
#include "tests/fee_cases.h"

namespace {

// Three boxes that write down every access, and can refuse the access numbered failAt (counting from 0).
struct Journal {
    std::vector<std::string> accesses;
    int failAt = -1;
    void Record(const std::string& access) {
        if (static_cast<int>(accesses.size()) == failAt) throw WindowSystemError(access);
        accesses.push_back(access);
    }
};

class FakeBox {
public:
    FakeBox(Journal& journal, std::string name, std::string text = "")
        : m_journal(journal), m_name(std::move(name)), m_text(std::move(text)) {}
    std::string Text() const {
        m_journal.Record("read " + m_name);
        return m_text;
    }
    void SetText(std::string_view text) {
        m_journal.Record("write " + m_name);
        m_text = text;
    }
    const std::string& Shown() const { return m_text; }

private:
    Journal& m_journal;
    std::string m_name;
    std::string m_text;
};

struct Boxes {
    Journal journal;
    FakeBox amount{journal, "标的额"};
    FakeBox fee{journal, "受理费"};
    FakeBox half{journal, "受理费减半"};
    void Calculate() { ::Calculate(amount, fee, half); }
};

struct Row {
    const char* amount;
    const char* fee;
    const char* half;
};

// Each row starts from empty boxes, as a freshly shown window has them.
TEST(Calculate, FromFreshBoxes) {
    for (const fee_cases::FeeCase& row : fee_cases::kFeeCases) {
        Boxes boxes;
        boxes.amount.SetText(row.amount);
        boxes.Calculate();
        EXPECT_EQ(boxes.fee.Shown(), row.fee) << "amount \"" << row.amount << '"';
        EXPECT_EQ(boxes.half.Shown(), row.half) << "amount \"" << row.amount << '"';
    }
}

// With no fee the fee box keeps whatever it held, and the half fee is half of that text.
TEST(Calculate, NoFeeKeepsTheFeeBox) {
    const Row rows[] = {
        {"", "50", "25"},  {"abc", "50", "25"}, {"0", "50", "25"}, {"-5", "50", "25"},
        {"0", "abc", "0"}, {"0", "-10", "-5"},  {"0", "1", "0.5"},
    };
    for (const Row& row : rows) {
        Boxes boxes;
        boxes.amount.SetText(row.amount);
        boxes.fee.SetText(row.fee);
        boxes.Calculate();
        EXPECT_EQ(boxes.fee.Shown(), row.fee) << row.amount << " / " << row.fee;
        EXPECT_EQ(boxes.half.Shown(), row.half) << row.amount << " / " << row.fee;
    }
}

TEST(Calculate, APositiveAmountReplacesTypedFee) {
    Boxes boxes;
    boxes.amount.SetText("100000");
    boxes.fee.SetText("9999");
    boxes.Calculate();
    EXPECT_EQ(boxes.fee.Shown(), "2300");
    EXPECT_EQ(boxes.half.Shown(), "1150");
}

TEST(Calculate, ReachesTheBoxesInOrder) {
    Boxes withFee;
    withFee.amount.SetText("12345.67");
    withFee.journal.accesses.clear();
    withFee.Calculate();
    EXPECT_EQ(withFee.journal.accesses,
              (std::vector<std::string>{"read 标的额", "write 受理费", "read 受理费", "write 受理费减半"}));

    Boxes noFee;
    noFee.Calculate();
    EXPECT_EQ(noFee.journal.accesses,
              (std::vector<std::string>{"read 标的额", "read 受理费", "write 受理费减半"}));
}

// A failure ends the command at its step: what was written stays, nothing later is written.
TEST(Calculate, AFailureStopsAtItsStep) {
    for (int failAt = 0; failAt < 4; ++failAt) {
        Boxes boxes;
        boxes.amount.SetText("100000");
        boxes.fee.SetText("old fee");
        boxes.half.SetText("old half");
        boxes.journal.accesses.clear();
        boxes.journal.failAt = failAt;
        EXPECT_THROW(boxes.Calculate(), WindowSystemError) << failAt;
        EXPECT_EQ(boxes.fee.Shown(), failAt >= 2 ? "2300" : "old fee") << failAt;
        EXPECT_EQ(boxes.half.Shown(), "old half") << failAt;
    }
}

TEST(Calculate, OverflowingAmountWritesNothing) {
    for (const char* amount : {"1e400", "-1e400"}) {
        Boxes boxes;
        boxes.amount.SetText(amount);
        boxes.fee.SetText("50");
        boxes.half.SetText("25");
        EXPECT_THROW(boxes.Calculate(), OverflowError);
        EXPECT_EQ(boxes.fee.Shown(), "50");
        EXPECT_EQ(boxes.half.Shown(), "25");
    }
    // A fee box text beyond the range fails at the halving's read: the half fee keeps its old text.
    Boxes boxes;
    boxes.fee.SetText("1e400");
    boxes.half.SetText("25");
    EXPECT_THROW(boxes.Calculate(), OverflowError);
    EXPECT_EQ(boxes.half.Shown(), "25");
}

// Wasm has no flags: there the result itself is checked, which the test below covers on every target.
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
TEST(Calculate, FlagsLeftFromEarlierWorkAreNotItsFailure) {
    std::feraiseexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO);
    Boxes boxes;
    boxes.amount.SetText("150000");
    boxes.Calculate();
    EXPECT_EQ(boxes.half.Shown(), "1650");
}

TEST(FpFlags, ASetFlagIsTheFloatingPointError) {
    for (int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        ClearFpFlags();
        std::feraiseexcept(flag);
        EXPECT_THROW(CheckFpFlags(), FloatingPointError) << flag;
        EXPECT_THROW(Checked(1.0), FloatingPointError) << flag;
    }
    ClearFpFlags();
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    EXPECT_NO_THROW(CheckFpFlags());
    ClearFpFlags();
}
#endif

TEST(FpFlags, ANonFiniteResultIsTheFloatingPointError) {
    // Each result is stored before it is checked, so that the compiler cannot move the work past the check.
    volatile double zero = 0, huge = 1.5e308;
    ClearFpFlags();
    volatile double infinite = 1 / zero;
    EXPECT_THROW(Checked(infinite), FloatingPointError);
    ClearFpFlags();
    volatile double notANumber = zero / zero;
    EXPECT_THROW(Checked(notANumber), FloatingPointError);
    ClearFpFlags();
    volatile double overflowed = huge * 2;
    EXPECT_THROW(Checked(overflowed), FloatingPointError);
    ClearFpFlags();
    volatile double finite = huge * 0.5;
    EXPECT_EQ(Checked(finite), 0.75e308);
    ClearFpFlags();
}

// Operands the compiler cannot fold, so that each result is computed at run time.
volatile double gZero = 0, gOne = 1, gThree = 3, gHuge = DBL_MAX, gTiny = DBL_MIN, gInfinity = HUGE_VAL;
volatile long double gLongZero = 0, gLongHuge = LDBL_MAX, gLongTiny = LDBL_MIN;
volatile double gResult;
volatile long double gLongResult;

// Stores a result where the optimiser cannot drop it, and gives back the value stored.
template <class T>
double Stored(volatile T& to, T value) {
    to = value;
    return static_cast<double>(value);
}

// Real results, in the program's doubles and in long doubles, which the x87 unit computes on x86 (as the
// C runtime may): each tested flag they set is found and then cleared; inexact and underflow are not.
// Where the target has no flags (WebAssembly), the same results are judged by their values.
TEST(FpFlags, RealResultsSetTheirFlags) {
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
    constexpr bool kTargetHasFlags = true;
#else
    constexpr bool kTargetHasFlags = false;
#endif
    struct Case {
        const char* what;
        bool raises;
        double (*compute)();
    };
    const Case cases[] = {
        {"1 / 0", true, [] { return Stored(gResult, gOne / gZero); }},
        {"0 / 0", true, [] { return Stored(gResult, gZero / gZero); }},
        {"max * 2", true, [] { return Stored(gResult, gHuge * 2); }},
        {"inf - inf", true, [] { return Stored(gResult, gInfinity - gInfinity); }},
        {"1 / 3, inexact", false, [] { return Stored(gResult, gOne / gThree); }},
        {"min / 2^10, underflow", false, [] { return Stored(gResult, gTiny / 1024); }},
        {"long 1 / 0", true, [] { return Stored(gLongResult, 1 / gLongZero); }},
        {"long 0 / 0", true, [] { return Stored(gLongResult, gLongZero / gLongZero); }},
        {"long max * 2", true, [] { return Stored(gLongResult, gLongHuge * 2); }},
        {"long min / 2^10, underflow", false, [] { return Stored(gLongResult, gLongTiny / 1024); }},
    };
    for (const Case& c : cases) {
        ClearFpFlags();
        const double result = c.compute();
        if (!kTargetHasFlags) {
            if (c.raises)
                EXPECT_THROW(Checked(result), FloatingPointError) << c.what;
            else
                EXPECT_NO_THROW(Checked(result)) << c.what;
            continue;
        }
        if (c.raises) {
            EXPECT_THROW(CheckFpFlags(), FloatingPointError) << c.what;
            EXPECT_THROW(Checked(1.0), FloatingPointError) << c.what;
            ClearFpFlags();
        }
        EXPECT_NO_THROW(CheckFpFlags()) << c.what;
        EXPECT_NO_THROW(Checked(1.0)) << c.what;
    }
}

// The check where a target has no flags: the result tells.
TEST(FpFlags, ByValueAnythingNotFiniteIsTheError) {
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(CheckedByValue(bad), FloatingPointError) << bad;
    for (double good : {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1650.0})
        EXPECT_EQ(CheckedByValue(good), good) << good;
}

}  // namespace
