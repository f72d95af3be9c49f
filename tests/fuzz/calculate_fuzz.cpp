// libFuzzer target for the Calculate command over three in-memory boxes, all three texts taken from the
// input: the fee box is written exactly when the amount reads above 0, the half box holds half of what the
// fee box shows, and an overflow leaves every box not yet written as it was. It does not check fee amounts
// against the schedule; the unit tests do. Built by the fuzz preset, run at length by
// bench/soak/fuzz_long.sh.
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

// A failed rule aborts, so that libFuzzer keeps the input that broke it.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "calculate fuzz check failed: %s\n", what);
    std::abort();
}

// Counts the accesses, so that a box read or written out of turn shows.
struct MemoryBox {
    std::string text;
    mutable int reads = 0;
    int writes = 0;
    std::string Text() const {
        ++reads;
        return text;
    }
    void SetText(std::string_view newText) {
        ++writes;
        text = newText;
    }
};

std::optional<double> Read(std::string_view text) {
    try {
        return LeadingNumber(text);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

// The input is cut into three texts at its first two zero bytes; missing texts are empty. A zero byte
// is the one byte a user cannot type into a box, so every other byte stays available to each text.
void Split(std::string_view bytes, std::string_view (&texts)[3]) {
    for (int i = 0; i < 2; ++i) {
        const std::size_t cut = bytes.find('\0');
        if (cut == std::string_view::npos) {
            texts[i] = bytes;
            bytes = {};
            continue;
        }
        texts[i] = bytes.substr(0, cut);
        bytes.remove_prefix(cut + 1);
    }
    texts[2] = bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view texts[3];
    Split(std::string_view(reinterpret_cast<const char*>(data), size), texts);
    const std::string oldFee(texts[1]), oldHalf(texts[2]);

    MemoryBox amountBox{std::string(texts[0])}, feeBox{oldFee}, halfBox{oldHalf};
    const std::optional<double> amount = Read(texts[0]);

    bool overflowed = false;
    try {
        Calculate(amountBox, feeBox, halfBox);
    } catch (const OverflowError&) {
        overflowed = true;
    } catch (const FloatingPointError&) {
        Require(false, "Calculate raised the floating-point error");
    }
    Require(amountBox.writes == 0, "the amount box was written");
    Require(amountBox.reads == 1, "the amount box was not read exactly once");

    if (!amount) {
        // The amount itself overflows: nothing is written.
        Require(overflowed, "Calculate passed over an amount that overflows");
        Require(feeBox.writes == 0 && feeBox.text == oldFee, "an overflowing amount changed the fee box");
        Require(halfBox.writes == 0 && halfBox.text == oldHalf, "an overflowing amount changed the half box");
        return 0;
    }
    Require(std::isfinite(*amount), "LeadingNumber gave a non-finite amount");

    // The fee box is written exactly when there is a fee, and then with a text that reads.
    if (*amount > 0) {
        Require(feeBox.writes == 1, "an amount above 0 did not write the fee box once");
        const std::optional<double> fee = Read(feeBox.text);
        Require(fee && std::isfinite(*fee) && *fee >= 50, "the written fee does not read as a fee");
        Require(NumberText(*fee) == feeBox.text, "the written fee is not the form of its own value");
    } else {
        Require(feeBox.writes == 0 && feeBox.text == oldFee, "an amount without a fee changed the fee box");
    }

    // Only the fee box's text can still overflow, when the user typed it and it was kept.
    const std::optional<double> shownFee = Read(feeBox.text);
    if (!shownFee) {
        Require(overflowed, "Calculate passed over a fee text that overflows");
        Require(*amount <= 0, "a written fee overflows when read back");
        Require(halfBox.writes == 0 && halfBox.text == oldHalf,
                "an overflowing fee text changed the half box");
        return 0;
    }
    Require(!overflowed, "Calculate overflowed on boxes that all read");
    Require(feeBox.reads == 1, "the fee box was not read back exactly once");
    Require(halfBox.reads == 0, "the half box was read");
    Require(halfBox.writes == 1, "the half box was not written once");
    Require(halfBox.text == NumberText(*shownFee / 2), "the half box is not half of what the fee box shows");
    return 0;
}
