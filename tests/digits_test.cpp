/*
 * Checks the digit writers against expected texts. Each writer runs inside Written, which hands it
 * a marked buffer and turns the returned end pointer into a string, so one comparison covers both
 * the characters and the end. The room constant passed beside each writer is the bound on what it
 * may store.
 */
#include "fee/digits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Each write stores more than its text: the room is filled with a mark first, and the text must end where
// the function says, with the room beyond written over but never past its bound.
template <typename Write>
std::string Written(std::size_t room, Write write) {
    // Only the bytes from room up to 64 are checked, so a room of 64 or more would check nothing.
    std::array<char, 64> buffer;
    buffer.fill('#');
    char* const end = write(buffer.data());
    for (std::size_t i = room; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << "stored past its room";
    return std::string(buffer.data(), end);
}

TEST(Digits, EveryCountOfDigits) {
    for (std::uint64_t power = 1, i = 0; i < 20; ++i, power *= 10) {
        // For power 100 these are 99, 100, 101, 200 and 999, so both edges of each digit count are
        // met.
        for (const std::uint64_t n : {power - 1, power, power + 1, 2 * power, 9 * power + power - 1}) {
            // Above 1844674407370955161 only the power itself is kept: 2 * 10^18 is skipped, 10^19
            // is still written.
            if (n > std::numeric_limits<std::uint64_t>::max() / 10 && n != power) continue;
            const std::string expected = std::to_string(n);
            EXPECT_EQ(Written(kWideDigitsRoom, [&](char* out) { return WriteDigits(out, n); }), expected);
            if (n <= 0xFFFFFFFFu) {
                const auto small = static_cast<std::uint32_t>(n);
                EXPECT_EQ(Written(kDigitsRoom, [&](char* out) { return WriteDigits(out, small); }), expected);
                // Zero must count as one digit, since its text is "0".
                EXPECT_EQ(DigitCount(small), static_cast<int>(expected.size())) << n;
            }
        }
    }
    // Both sides of the 32-bit limit, and the 20-digit maximum that the loop above skips.
    for (const std::uint64_t n :
         {std::uint64_t{0xFFFFFFFF}, std::uint64_t{0x100000000}, std::numeric_limits<std::uint64_t>::max(),
          std::uint64_t{123456789012345678}})
        EXPECT_EQ(Written(kWideDigitsRoom, [&](char* out) { return WriteDigits(out, n); }),
                  std::to_string(n));
}

TEST(Digits, PlacesAndHundredths) {
    // Leading zeros hold the place and trailing ones are dropped: 12000000 / 10^8 is 0.12, written
    // "12", while 100 gives "000001".
    const struct {
        std::uint32_t n;
        const char* places;  // of n / 10^8
    } places[] = {{0, ""},         {1, "00000001"},  {10000000, "1"},        {12345678, "12345678"},
                  {50000000, "5"}, {12000000, "12"}, {99999999, "99999999"}, {100, "000001"}};
    for (const auto& c : places)
        EXPECT_EQ(Written(kPlaceDigitsRoom, [&](char* out) { return WritePlaceDigits(out, c.n); }), c.places)
            << c.n;
    // Zeros go only from the fraction, and the point goes with an empty one: 12340 gives "123.4",
    // 12300 "123", but 1000 keeps its "10".
    const struct {
        std::uint32_t n;
        const char* text;
    } hundredths[] = {{0, "0"},
                      {5, "0.05"},
                      {50, "0.5"},
                      {99, "0.99"},
                      {100, "1"},
                      {12345, "123.45"},
                      {12340, "123.4"},
                      {12300, "123"},
                      {1000, "10"},
                      {99999999, "999999.99"},
                      {10000000, "100000"},
                      {100000, "1000"}};
    for (const auto& c : hundredths)
        EXPECT_EQ(Written(kHundredthsRoom, [&](char* out) { return WriteHundredths(out, c.n); }), c.text)
            << c.n;
}

}  // namespace
