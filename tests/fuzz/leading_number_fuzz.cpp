// libFuzzer target for the lenient number reader and the Calculate command that starts with it: any bytes
// read as a finite number or raise the overflow error, their full-width forms read the same, and every text
// Calculate writes reads back as itself.
// It does not check fee amounts against the schedule; the unit tests do.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculate.h"
#include "common/errors.h"
#include "fee/leading_number.h"
#include "fee/number_text.h"

namespace {

// A failed property aborts, so that libFuzzer keeps the input that caused it.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

struct MemoryBox {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view newText) { text = newText; }
};

// The overflow error as "no value", so that two readings can be compared.
std::optional<double> Read(std::string_view text) {
    try {
        return LeadingNumber(text);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

// The 15-significant-digit rounding in the standard library's own scientific form, which NumberText
// only rearranges: both texts must denote the same number.
std::optional<double> ReadRounded15(double value) {
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return Read(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// A text the command wrote: readable, finite, and already in the form NumberText gives its value.
void RequireWrittenText(const std::string& text) {
    const std::optional<double> value = Read(text);
    Require(value.has_value(), "a written text overflows when read back");
    Require(std::isfinite(*value), "a written text reads back as non-finite");
    Require(NumberText(*value) == text, "a written text is not the form of its own value");
}

// The text as a Chinese input method in full-width mode would type it: every ASCII character that has a
// full-width form the reader knows is replaced by it, which must not change the reading.
std::string FullWidth(std::string_view text) {
    std::string wide;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            wide += std::string{'\xef', '\xbc', static_cast<char>(0x90 + (c - '0'))};
        else if (c == '.')
            wide += "\xef\xbc\x8e";
        else if (c == '+')
            wide += "\xef\xbc\x8b";
        else if (c == '-')
            wide += "\xef\xbc\x8d";
        else if (c == ',')
            wide += "\xef\xbc\x8c";
        else if (c == 'E')
            wide += "\xef\xbc\xa5";
        else if (c == 'e')
            wide += "\xef\xbd\x85";
        else if (c == ' ')
            wide += "\xe3\x80\x80";
        else
            wide += c;
    }
    return wide;
}

constexpr std::string_view kOldFee = "old fee";
constexpr std::string_view kOldHalf = "old half";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader gets libFuzzer's own buffer, which has no terminating zero: a read past the end is a report.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<double> amount = Read(bytes);
    if (amount) {
        Require(std::isfinite(*amount), "LeadingNumber gave a non-finite value");
        Require(Read(NumberText(*amount)) == ReadRounded15(*amount),
                "NumberText denotes another number than the value's 15-digit rounding");
    }

    Require(Read(FullWidth(bytes)) == amount, "the full-width form of a text reads otherwise");

    MemoryBox amountBox{std::string(bytes)};
    MemoryBox feeBox{std::string(kOldFee)};
    MemoryBox halfBox{std::string(kOldHalf)};
    try {
        Calculate(amountBox, feeBox, halfBox);
    } catch (const OverflowError&) {
        Require(!amount, "Calculate overflowed on an amount that reads");
        Require(feeBox.text == kOldFee && halfBox.text == kOldHalf,
                "an overflowing amount changed a fee box");
        return 0;
    } catch (const FloatingPointError&) {
        Require(false, "Calculate raised the floating-point error");
    }
    Require(amount.has_value(), "Calculate passed over an amount that overflows");

    // The fee box is written exactly when there is a fee; the half box always.
    if (*amount > 0) {
        RequireWrittenText(feeBox.text);
    } else {
        Require(feeBox.text == kOldFee, "an amount without a fee changed the fee box");
    }
    RequireWrittenText(halfBox.text);
    return 0;
}
