#include "app/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, WellFormedUtf8) {
    const struct {
        const char* bytes;
        bool utf8;
        bool prefix;  // as the start of a longer text
    } cases[] = {
        {"", true, true},
        {"50000 元", true, true},
        {"\xEF\xBC\x95\xE4\xB8\x87", true, true},  // ５万
        {"\xF0\x9F\x98\x80", true, true},          // U+1F600
        {"\xF4\x8F\xBF\xBF", true, true},          // U+10FFFF, the last
        {"\xE4\xB8", false, true},                 // 万 cut after two bytes
        {"\xF0\x9F", false, true},                 // cut after two of four
        {"\xE4", false, true},
        {"\xC0\xAF", false, false},      // overlong "/"
        {"\xE0\x80\xAF", false, false},  // overlong
        {"\xE0\x9F", false, false},      // the start of an overlong
        {"\xED\xA0\x80", false, false},  // a surrogate, U+D800
        {"\xED\xA0", false, false},
        {"\xF4\x90\x80\x80", false, false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false, false},
        {"\x80", false, false},        // a continuation alone
        {"50\xCD\xF2", false, false},  // 50万 in GBK
        {"\xE4\xB8\x87\xE4\xB8", false, true},
        {"\xE4\xB8"
         "x",
         false, false},  // cut, but not at the end
        {"abcdefgh\xE4\xB8\x87"
         "abcdefgh",
         true, true},  // past the eight-byte steps
    };
    for (const auto& c : cases) {
        const std::string text = c.bytes;
        EXPECT_EQ(IsUtf8(text), c.utf8) << testing::PrintToString(text);
        EXPECT_EQ(IsUtf8Prefix(text), c.prefix) << testing::PrintToString(text);
    }
}

TEST(TextEncoding, Gb18030ToUtf8) {
    Gb18030Decoder decoder;
    std::string out;
    ASSERT_TRUE(decoder.ToUtf8("50\xCD\xF2\xD4\xAA", out));
    EXPECT_EQ(out, "50万元");
    ASSERT_TRUE(decoder.ToUtf8("\xC8\xCB\xC3\xF1\xB1\xD2 1,000", out));
    EXPECT_EQ(out, "人民币 1,000");
    ASSERT_TRUE(decoder.ToUtf8("", out));
    EXPECT_EQ(out, "");
    // A lead byte without its trail, a byte that begins nothing, and UTF-8's 万, whose last byte is alone.
    for (const char* bad : {"50\xCD", "\xFF", "\x80", "\xE4\xB8\x87"})
        EXPECT_FALSE(decoder.ToUtf8(bad, out)) << bad;
}

}  // namespace
