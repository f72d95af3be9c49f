// For the cross-check of the page: the texts the Linux build gives for each amount. One amount a line on
// stdin; one line out for each: the fee box, the half-fee box, the fee box's tooltip and the error report,
// separated by tabs, with the tooltip's line breaks as "\n". Boxes start empty for every amount.
#include <iostream>
#include <string>
#include <string_view>

#include "app/calculate.h"
#include "common/errors.h"
#include "fee/fee_working.h"

namespace {

struct Box {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view t) { text = t; }
};

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    for (std::string amount; std::getline(std::cin, amount);) {
        Box amountBox{amount}, fee, half;
        std::string report;
        try {
            Calculate(amountBox, fee, half);
        } catch (const RuntimeError& error) {
            report = error.what();
        }
        const auto working = FeeWorkingText(amountBox.text, fee.text);
        std::cout << Escaped(fee.text) << '\t' << Escaped(half.text) << '\t' << Escaped(working.value_or(""))
                  << '\t' << Escaped(report) << '\n';
    }
    return 0;
}
