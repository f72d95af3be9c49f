// Numbers to the last bit: texts whose nearest double lies next to a point halfway between two doubles,
// where arithmetic at the x87 unit's 64-bit precision rounds twice and lands one bit off. The same
// table runs in the Linux and the Windows builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/calculate.h"
#include "fee/leading_number.h"

namespace {

std::string Bits(double value) {
    // memcpy, not std::bit_cast, which emscripten's libc++ lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

TEST(NumberBits, TextsReadAsTheNearestDouble) {
    const struct {
        const char* text;
        const char* bits;
    } cases[] = {
        {"6.10531051171365E+28", "45e8a8be3c87f9f7"},
        {"4.38823902934809E+28", "45e1b955331013fd"},
        {"9.29662794396342E+22", "44b3afb64ca1e389"},
        {"3.73299421538236E+27", "45a81fb88bd1c01b"},
        // Found by reading random texts on both builds; each read one bit off at 64-bit precision.
        {"9.84069652452112E+36", "479d9cff312c7753"},
        {"7.511268432665775E+25", "454f10dd63615ed9"},
        {"6.95213418252156E+22", "44ad7184dc245b45"},
        {"1.190455692732729E+21", "445022390e4f17f9"},
        {"2.76457E+26", "456c95c17fff84cd"},
        {"9.3012854449E+22", "44b3b23ca84e245d"},
        // One value in the other forms of an exponent.
        {"6.07262055448854e29", "461ea8ad989521cf"},
        {"6.07262055448854E+0029", "461ea8ad989521cf"},
        {"607262055448854E15", "461ea8ad989521cf"},
        {"-6.07262055448854E+29元", "c61ea8ad989521cf"},
    };
    for (const auto& c : cases) EXPECT_EQ(Bits(LeadingNumber(c.text)), c.bits) << c.text;
}

TEST(NumberBits, HalfFeeOfAHugeAmountIsRoundedOnce) {
    struct Box {
        std::string text;
        std::string Text() const { return text; }
        void SetText(std::string_view shown) { text = shown; }
    };
    Box amount{"9927100411790027780100692727"}, fee, half;
    Calculate(amount, fee, half);
    EXPECT_EQ(fee.text, "4.96355020589501E+25");
    // Half of the fee box's text lies a hair from halfway between the two 15-digit neighbours.
    EXPECT_EQ(half.text, "2.4817751029475E+25");
}

#if defined(_WIN32) && defined(__i386__)
// Bits 8 and 9 of the x87 control word: 2 is 53-bit precision, 3 the 64-bit precision of a bare fninit.
unsigned PrecisionControl() {
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return (word >> 8) & 3u;
}

// The start-up that every executable of the build links, the program's included, sets the precision
// before main and in each thread it starts.
TEST(NumberBits, TheX87UnitRoundsToDoublesInEveryThread) {
    EXPECT_EQ(PrecisionControl(), 2u);
    unsigned inThread = 0;
    std::thread([&] { inThread = PrecisionControl(); }).join();
    EXPECT_EQ(inThread, 2u);
}
#endif

}  // namespace
