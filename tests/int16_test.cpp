#include "common/int16.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/errors.h"

namespace {

TEST(Int16, RoundsHalfToEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {{11.304, 11}, {10.5, 10}, {11.5, 12}, {0.5, 0},  {1.5, 2},         {-0.5, 0},
                 {-1.5, -2},   {-2.5, -2}, {0.49, 0},  {0.51, 1}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.expected) << c.value;
}

TEST(Int16, OutOfRangeIsOverflow) {
    for (double value : {32767.5, 40000.0, -32768.6, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(RoundToInt16(value), OverflowError) << value;
    EXPECT_EQ(CheckedMul16(65, -500), -32500);
    EXPECT_THROW(CheckedMul16(66, -500), OverflowError);
    EXPECT_EQ(CheckedMul16(-1, -32767), 32767);
    EXPECT_THROW(CheckedMul16(-1, -32768), OverflowError);
}

}  // namespace
