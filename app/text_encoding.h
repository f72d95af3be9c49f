// The two encodings of the console's input: UTF-8, checked by its own rules, and GB18030 (of which GBK is
// a part), converted to UTF-8 by the system's converter: iconv, or on Windows MultiByteToWideChar with
// code page 54936 (GBK's 936 where the system lacks it, as Wine does). No file access.
#pragma once

#include <string>
#include <string_view>

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsUtf8(std::string_view text);

// The same for text that a reader's buffer may have cut: a sequence begun in the last three bytes and not
// finished there counts as well-formed.
bool IsUtf8Prefix(std::string_view text);

// One converter, open for the program's run.
class Gb18030Decoder {
public:
    Gb18030Decoder();
    ~Gb18030Decoder();
    Gb18030Decoder(const Gb18030Decoder&) = delete;
    Gb18030Decoder& operator=(const Gb18030Decoder&) = delete;

    // The text as UTF-8 into out; false, with out unspecified, when it is not GB18030 text.
    bool ToUtf8(std::string_view text, std::string& out);

private:
    void* m_converter;
#ifdef _WIN32
    unsigned m_codePage;
    std::wstring m_wide;
#endif
};
