// The window's Calculate command: reads the amount, writes the fee and then half of the fee as the fee box
// shows it. It works over any three text boxes, so that the window, the console program and the tests
// drive the same steps; it knows no window, only the fee core.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "common/fp_flags.h"
#include "fee/fee_schedule.h"
#include "fee/leading_number.h"
#include "fee/number_text.h"

template <class Box>
concept TextBoxLike = requires(Box& box, std::string_view text) {
    { box.Text() } -> std::convertible_to<std::string>;
    box.SetText(text);
};

// The boxes are reached in exactly this order: read the amount, write the fee (only when there is one),
// read the fee back, write the half fee. A failure ends the command at its step; boxes written stay written.
template <TextBoxLike Box>
void Calculate(Box& 标的额, Box& 受理费, Box& 受理费减半) {
    const std::string amountText = 标的额.Text();
    const double amount = LeadingNumber(amountText);
    // The reader's own work may touch the flags; only the formula's are wanted.
    ClearFpFlags();
    if (const auto fee = AcceptanceFee(amount)) {
        受理费.SetText(NumberText(Checked(*fee)));
        ClearFpFlags();
    }

    // The half fee is half of what the fee box shows, not of the fee's unrounded double.
    const std::string feeText = 受理费.Text();
    const double shownFee = LeadingNumber(feeText);
    ClearFpFlags();
    const double half = shownFee / 2;
    受理费减半.SetText(NumberText(Checked(half)));
    ClearFpFlags();
}
