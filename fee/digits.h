// Decimal digits for the figures of long lists, with few instructions and no branch on how many digits
// there are: the digits of a number are worked all at once in the bytes of a register and stored as one
// word, and the end moves on by their count. Each write stores more bytes than the text holds, so a caller
// keeps the room that each function names; what lies past the end is written over by what follows.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace digits_detail {

// The digits are put together in words whose lowest byte comes first in memory.
static_assert(std::endian::native == std::endian::little);

// For n with its highest bit at b: (n + kCountSteps[b]) >> 32 is n's digit count. The entry is the count of
// 2^b's digits, d, in the high half, plus 2^32 − 10^d, which carries one more exactly when n reaches 10^d.
inline constexpr std::array<std::uint64_t, 32> kCountSteps = [] {
    std::array<std::uint64_t, 32> steps{};
    for (int b = 0; b < 32; ++b) {
        std::uint64_t power = 1;
        std::uint64_t count = 0;
        for (const std::uint64_t low = std::uint64_t{1} << b; power <= low; power *= 10) ++count;
        steps[b] = (count << 32) + (power <= 0xFFFFFFFFu ? (std::uint64_t{1} << 32) - power : 0);
    }
    return steps;
}();

inline constexpr std::uint64_t kZeros = 0x3030303030303030u;

// n below 10^4 as its four digits, leading zeros kept, each a byte from the lowest, as 0 to 9: the two
// pairs, then the four digits, each step dividing every part of the word at once by a multiplication.
inline std::uint32_t FourDigitValues(std::uint32_t n) {
    const std::uint32_t hundreds = (n * 5243) >> 19;  // n / 100 below 43699
    const std::uint32_t pairs = hundreds | ((n - hundreds * 100) << 16);
    const std::uint32_t tens = ((pairs * 103) >> 10) & 0x000F000Fu;  // each half / 10 below 179
    return tens | ((pairs - tens * 10) << 8);
}

inline constexpr std::uint32_t kFourZeros = 0x30303030u;

// n below 10^8 as its eight digits, leading zeros kept, each a byte from the lowest, as 0 to 9: the
// text's bytes in memory order once kZeros is added. The two halves of four digits, then the four pairs,
// then the eight digits, each step dividing every part of the word at once by a multiplication.
inline std::uint64_t EightDigitValues(std::uint32_t n) {
    const std::uint32_t high = n / 10000;
#if UINTPTR_MAX > 0xFFFFFFFFu
    const std::uint64_t halves = high | (std::uint64_t{n - high * 10000} << 32);
    const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Fu;  // each / 100 below 43699
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;  // each / 10 below 179
    return tens | ((pairs - tens * 10) << 8);
#else
    // In 32 bits a 64-bit multiplication is three: each half in a word of its own.
    return FourDigitValues(high) | (std::uint64_t{FourDigitValues(n - high * 10000)} << 32);
#endif
}

// Whether the words are of 64 bits: in 32, where a 64-bit shift or addition is several instructions, the
// digits go as two words of four.
inline constexpr bool kWideWords = UINTPTR_MAX > 0xFFFFFFFFu;

inline void Store(char* out, std::uint32_t bytes) {
    std::memcpy(out, &bytes, sizeof bytes);
}

inline void Store(char* out, std::uint64_t bytes) {
    std::memcpy(out, &bytes, sizeof bytes);
}

// ".cc" for each count of hundredths, as a word, and how many of its bytes the text keeps: none for 0,
// ".5" for 50, ".05" for 5.
inline constexpr std::array<std::uint32_t, 100> kPointTails = [] {
    std::array<std::uint32_t, 100> tails{};
    for (std::uint32_t c = 0; c < 100; ++c) tails[c] = '.' | ('0' + c / 10) << 8 | ('0' + c % 10) << 16;
    return tails;
}();
inline constexpr std::array<std::uint8_t, 100> kPointTailSizes = [] {
    std::array<std::uint8_t, 100> sizes{};
    for (int c = 1; c < 100; ++c) sizes[c] = c % 10 == 0 ? 2 : 3;
    return sizes;
}();

}  // namespace digits_detail

// The number of decimal digits of n, 1 for 0.
inline int DigitCount(std::uint32_t n) {
    return static_cast<int>((n + digits_detail::kCountSteps[31 ^ __builtin_clz(n | 1)]) >> 32);
}

// The bytes that WriteDigits may store at out: the ten digits of the largest n.
inline constexpr int kDigitsRoom = 10;

// n's digits at out, without leading zeros; returns their end.
inline char* WriteDigits(char* out, std::uint32_t n) {
    using namespace digits_detail;
    if (n >= 100000000) [[unlikely]] {
        // Nine or ten digits: the one or two of the hundred millions, the second written over the first
        // when there is one, then eight.
        const std::uint32_t high = n / 100000000;  // up to 42
        const int highCount = 1 + (high >= 10);
        out[0] = static_cast<char>('0' + high / 10);
        out[highCount - 1] = static_cast<char>('0' + high % 10);
        Store(out + highCount, EightDigitValues(n - high * 100000000) + kZeros);
        return out + highCount + 8;
    }
    if constexpr (!kWideWords) {
        // Words of four, the first without its leading zeros.
        if (n >= 10000) {
            const std::uint32_t high = n / 10000;
            const int count = DigitCount(high);
            Store(out, (FourDigitValues(high) + kFourZeros) >> (8 * (4 - count)));
            Store(out + count, FourDigitValues(n - high * 10000) + kFourZeros);
            return out + count + 4;
        }
        const int count = DigitCount(n);
        Store(out, (FourDigitValues(n) + kFourZeros) >> (8 * (4 - count)));
        return out + count;
    }
    // Eight with leading zeros, moved down by as many bytes as are zeros: the first digit comes first.
    const int count = DigitCount(n);
    Store(out, (EightDigitValues(n) + kZeros) >> (8 * (8 - count)));
    return out + count;
}

// The bytes that WriteDigits of a 64-bit n may store at out: twenty digits.
inline constexpr int kWideDigitsRoom = 20;

namespace digits_detail {

// WriteDigits of a number beyond 32 bits: apart, so that the common case stays in line.
[[gnu::noinline]] inline char* WriteWideDigits(char* out, std::uint64_t n) {
    std::uint64_t high = n / 100000000;
    const auto low = static_cast<std::uint32_t>(n - high * 100000000);
    if (high > 0xFFFFFFFFu) {
        // Up to twenty digits: four more of the highest.
        const std::uint64_t top = high / 100000000;
        out = WriteDigits(out, static_cast<std::uint32_t>(top));
        Store(out, EightDigitValues(static_cast<std::uint32_t>(high - top * 100000000)) + kZeros);
        out += 8;
    } else {
        out = WriteDigits(out, static_cast<std::uint32_t>(high));
    }
    Store(out, EightDigitValues(low) + kZeros);
    return out + 8;
}

}  // namespace digits_detail

// The same for a 64-bit n: beyond 32 bits, on a 32-bit processor, a division is a call, and such figures
// are rare.
inline char* WriteDigits(char* out, std::uint64_t n) {
    if (n <= 0xFFFFFFFFu) [[likely]]
        return WriteDigits(out, static_cast<std::uint32_t>(n));
    return digits_detail::WriteWideDigits(out, n);
}

// The bytes that WritePlaceDigits stores.
inline constexpr int kPlaceDigitsRoom = 8;

// "d" to "dddddddd": the eight places of a fraction n / 10^8, n below 10^8, leading zeros kept and trailing
// ones left off; none for 0.
inline char* WritePlaceDigits(char* out, std::uint32_t n) {
    using namespace digits_detail;
    if constexpr (!kWideWords) {
        const std::uint32_t high = n / 10000;
        const std::uint32_t low = n - high * 10000;
        const std::uint32_t highValues = FourDigitValues(high);
        const std::uint32_t lowValues = FourDigitValues(low);
        Store(out, highValues + kFourZeros);
        Store(out + 4, lowValues + kFourZeros);
        const int zeros = low != 0 ? __builtin_clz(lowValues) >> 3 : 4 + (__builtin_clz(highValues | 1) >> 3);
        return out + (n == 0 ? 0 : 8 - zeros);
    }
    const std::uint64_t values = EightDigitValues(n);
    Store(out, values + kZeros);
    // The trailing zeros are the values' highest bytes that are 0.
    const int zeros = __builtin_clzll(values | 1) >> 3;
    return out + (n == 0 ? 0 : 8 - zeros);
}

// The bytes that WritePointHundredths stores.
inline constexpr int kPointHundredthsRoom = 4;

// ".cc" of hundredths below 100 after a whole number, without trailing zeros: ".05", ".5", none for 0.
inline char* WritePointHundredths(char* out, std::uint32_t hundredths) {
    using namespace digits_detail;
    std::memcpy(out, &kPointTails[hundredths], sizeof kPointTails[0]);
    return out + kPointTailSizes[hundredths];
}

// The bytes that WriteHundredths stores.
inline constexpr int kHundredthsRoom = 10;

// n / 100, n below 10^8, as a decimal of at most two places without trailing zeros: "1234.56", "1234.5",
// "1234", "0.05". The figures in fen of a list: all the digits, then the point and the last two written
// over the last two. WriteDigits' own way, without its nine and ten digits, which keeps it small enough to
// stay in line in the loops of a list's figures.
inline char* WriteHundredths(char* out, std::uint32_t n) {
    using namespace digits_detail;
    char* point;
    if (!kWideWords && n >= 10000) [[likely]] {
        const std::uint32_t high = n / 10000;
        const int count = DigitCount(high);
        Store(out, (FourDigitValues(high) + kFourZeros) >> (8 * (4 - count)));
        Store(out + count, FourDigitValues(n - high * 10000) + kFourZeros);
        point = out + count + 2;
    } else if (n >= 100) [[likely]] {
        const int count = DigitCount(n);
        if constexpr (kWideWords) {
            Store(out, (EightDigitValues(n) + kZeros) >> (8 * (8 - count)));
        } else {
            Store(out, (FourDigitValues(n) + kFourZeros) >> (8 * (4 - count)));
        }
        point = out + count - 2;
    } else {
        out[0] = '0';
        point = out + 1;
    }
    return WritePointHundredths(point, n % 100);
}
