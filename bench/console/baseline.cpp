// The bare arithmetic of a list of amounts, to time shoulifei-fee against: each line read with from_chars,
// the ten bands applied, the fee written with to_chars. Nothing else: no forms, no checks, no other fees.
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "fee/fee_schedule.h"

int main() {
    std::vector<char> in(1 << 16);
    std::string out, rest;
    std::size_t got = 0;
    const auto line = [&](const char* first, const char* last) {
        double amount = 0;
        std::from_chars(first, last, amount);
        const double fee = AcceptanceFee(amount).value_or(0);
        char text[32];
        out.append(text, std::to_chars(text, text + sizeof text, fee).ptr);
        out += '\n';
    };
    while ((got = static_cast<std::size_t>(read(STDIN_FILENO, in.data(), in.size()))) > 0 &&
           got != static_cast<std::size_t>(-1)) {
        const char* p = in.data();
        const char* const end = p + got;
        while (const char* nl =
                   static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
            if (rest.empty()) {
                line(p, nl);
            } else {
                rest.append(p, nl);
                line(rest.data(), rest.data() + rest.size());
                rest.clear();
            }
            p = nl + 1;
        }
        rest.append(p, end);
        if (out.size() >= (1 << 16)) {
            if (write(STDOUT_FILENO, out.data(), out.size()) < 0) return 1;
            out.clear();
        }
    }
    if (!rest.empty()) line(rest.data(), rest.data() + rest.size());
    return write(STDOUT_FILENO, out.data(), out.size()) < 0 ? 1 : 0;
}
