#include "app/text_encoding.h"

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "common/wide_text.h"
#else
#include <iconv.h>
#endif

namespace {

// The end of the well-formed UTF-8 at the start of text.
std::size_t Utf8End(std::string_view text) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: most of any list.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range, narrower after some leads
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        } else {
            return i;
        }
        if (n - i < length) return i;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
        i += length;
    }
    return n;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    return Utf8End(text) == text.size();
}

bool IsUtf8Prefix(std::string_view text) {
    const std::size_t end = Utf8End(text);
    if (end == text.size()) return true;
    if (text.size() - end > 3) return false;
    // What is left may be a sequence that the next bytes finish: its own prefix, padded, checks as whole.
    std::string padded(text.substr(end));
    const auto lead = static_cast<unsigned char>(padded[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (padded.size() >= length) return false;
    // The smallest continuation that the lead allows.
    const char second = lead == 0xE0 ? '\xA0' : lead == 0xF0 ? '\x90' : '\x80';
    if (padded.size() == 1) padded += second;
    padded.resize(length, '\x80');
    return IsUtf8(padded);
}

#ifdef _WIN32

Gb18030Decoder::Gb18030Decoder() : m_converter(nullptr), m_codePage(IsValidCodePage(54936) ? 54936 : 936) {}

Gb18030Decoder::~Gb18030Decoder() = default;

namespace {

// Code page 936 reads a lone 0x80 as the euro sign and GB18030 has no such byte: the one check of the
// smaller code page that the larger one makes, where 936 stands in for it.
bool HasLoneEuroByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0x80) return true;
        if (byte > 0x80) ++i;  // a lead byte and its trail byte
    }
    return false;
}

}  // namespace

bool Gb18030Decoder::ToUtf8(std::string_view text, std::string& out) {
    out.clear();
    if (text.empty()) return true;
    if (m_codePage == 936 && HasLoneEuroByte(text)) return false;
    const int size = static_cast<int>(text.size());
    m_wide.resize(text.size());
    const int wide =
        MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, text.data(), size, m_wide.data(), size);
    if (wide <= 0) return false;
    NarrowInto(std::wstring_view(m_wide.data(), static_cast<std::size_t>(wide)), CP_UTF8, out);
    return !out.empty();
}

#else

Gb18030Decoder::Gb18030Decoder() : m_converter(iconv_open("UTF-8", "GB18030")) {}

Gb18030Decoder::~Gb18030Decoder() {
    if (m_converter != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(m_converter));
}

bool Gb18030Decoder::ToUtf8(std::string_view text, std::string& out) {
    out.clear();
    const auto converter = static_cast<iconv_t>(m_converter);
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // A GB18030 character of two or four bytes is at most four in UTF-8; an ASCII byte stays one.
    out.resize(text.size() * 2 + 4);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    if (iconv(converter, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    out.resize(out.size() - toLeft);
    return true;
}

#endif
