// The shared fee table as JSON, for page_test.js, which types each amount into the page itself.
#include <cstdio>
#include <string>

#include "tests/fee_cases.h"

namespace {

std::string Json(const char* text) {
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += *p;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += *p;
        }
    }
    return out + "\"";
}

}  // namespace

int main() {
    std::printf("[");
    bool first = true;
    for (const auto& row : fee_cases::kFeeCases) {
        std::printf("%s[%s,%s,%s]", first ? "" : ",\n", Json(row.amount).c_str(), Json(row.fee).c_str(),
                    Json(row.half).c_str());
        first = false;
    }
    std::printf("]\n");
    return 0;
}
