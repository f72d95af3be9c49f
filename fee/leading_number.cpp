#include "fee/leading_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/errors.h"
#include "fee/decimal.h"
#include "fee/double_chars.h"

namespace {

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Saturating, so that an exponent of a million digits stays linear and cannot wrap around.
constexpr long long kLimit = 1'000'000'000'000LL;
long long AddDigit(long long value, int digit) {
    return value >= kLimit ? kLimit : value * 10 + (digit - '0');
}

// One character of the text as the reader sees it: the full-width forms that a Chinese input method types
// stand for their ASCII forms, the ideographic space for a blank, and the Chinese numerals and money units
// get codes of their own.
constexpr int kEnd = -1;
constexpr int kOther = 0x100;
constexpr int kWan = 0x101;  // 万
constexpr int kYi = 0x102;   // 亿
constexpr int kTen = 0x103;  // 十 拾; 百 佰 and 千 仟 follow it, so that code − kTen + 1 is the power
constexpr int kHundred = 0x104;   // 百 佰
constexpr int kThousand = 0x105;  // 千 仟
constexpr int kYuan = 0x106;      // 元 圆
constexpr int kJiao = 0x107;      // 角
constexpr int kFen = 0x108;       // 分
constexpr int kZero = 0x109;      // 零 〇: the digit 0, and the mark of a skipped place
constexpr int kPoint = 0x10A;     // 点, the decimal point of Chinese numerals
constexpr int kNumeral = 0x110;   // + 1 to 9: 一 to 九, 壹 to 玖, and 两 for two
struct Unit {
    int code;
    std::size_t size;
};

constexpr bool IsNumeral(int code) {
    return code > kNumeral && code <= kNumeral + 9;
}

int WideCode(unsigned codePoint) {
    if (codePoint >= 0xFF10 && codePoint <= 0xFF19) return static_cast<int>('0' + (codePoint - 0xFF10));
    switch (codePoint) {
        case 0xFF0B:
            return '+';
        case 0xFF0C:
            return ',';
        case 0xFF0D:
            return '-';
        case 0xFF0E:
            return '.';
        case 0xFF25:
            return 'E';
        case 0xFF45:
            return 'e';
        case 0x3000:
            return ' ';
        case 0x4E07:
            return kWan;
        case 0x4EBF:
            return kYi;
        case 0x5341:
        case 0x62FE:
            return kTen;
        case 0x767E:
        case 0x4F70:
            return kHundred;
        case 0x5343:
        case 0x4EDF:
            return kThousand;
        case 0x5143:
        case 0x5706:
            return kYuan;
        case 0x89D2:
            return kJiao;
        case 0x5206:
            return kFen;
        case 0x96F6:
        case 0x3007:
            return kZero;
        case 0x70B9:
            return kPoint;
        case 0x4E00:
        case 0x58F9:
            return kNumeral + 1;
        case 0x4E8C:
        case 0x8D30:
        case 0x4E24:
            return kNumeral + 2;
        case 0x4E09:
        case 0x53C1:
            return kNumeral + 3;
        case 0x56DB:
        case 0x8086:
            return kNumeral + 4;
        case 0x4E94:
        case 0x4F0D:
            return kNumeral + 5;
        case 0x516D:
        case 0x9646:
            return kNumeral + 6;
        case 0x4E03:
        case 0x67D2:
            return kNumeral + 7;
        case 0x516B:
        case 0x634C:
            return kNumeral + 8;
        case 0x4E5D:
        case 0x7396:
            return kNumeral + 9;
        default:
            return kOther;
    }
}

// A character that does not fit in one byte: every one the reader knows has three in UTF-8.
Unit WideUnitAt(std::string_view text, std::size_t i) {
    if (text.size() - i < 3) return {kOther, 1};
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    // Full-width digits first: of all wide characters they come most often.
    if (lead == 0xEF && second == 0xBC && third >= 0x90 && third <= 0x99) return {'0' + (third - 0x90), 3};
    if ((lead & 0xF0) != 0xE0 || (second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return {kOther, 1};
    const int code = WideCode((lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu));
    return code == kOther ? Unit{kOther, 1} : Unit{code, 3};
}

inline Unit UnitAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) return {kEnd, 0};
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    return WideUnitAt(text, i);
}

bool IsBlank(int code) {
    return code == ' ' || code == '\t';
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    for (Unit u = UnitAt(text, i); IsBlank(u.code); u = UnitAt(text, i)) i += u.size;
    return i;
}

// The word at i from the list, or nothing: its size in bytes.
template <class Words>
std::size_t WordAt(std::string_view text, std::size_t i, const Words& words) {
    const std::string_view rest = text.substr(i);
    for (const std::string_view word : words)
        if (rest.starts_with(word)) return word.size();
    return 0;
}

// A currency: 人民币, RMB or CNY in any letter case, ￥ or ¥; its size in bytes, or 0.
std::size_t CurrencyAt(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(i);
    if (rest.empty()) return 0;
    switch (static_cast<unsigned char>(rest[0])) {
        case 'R':
        case 'r':
        case 'C':
        case 'c':
            if (rest.size() >= 3) {
                char letters[3];
                for (int k = 0; k < 3; ++k) letters[k] = static_cast<char>(rest[k] & ~0x20);  // upper case
                const std::string_view word(letters, 3);
                if (word == "RMB" || word == "CNY") return 3;
            }
            return 0;
        case 0xE4:
            return rest.starts_with("人民币") ? std::string_view("人民币").size() : 0;
        case 0xEF:
            return rest.starts_with("￥") ? std::string_view("￥").size() : 0;
        case 0xC2:
            return rest.starts_with("¥") ? std::string_view("¥").size() : 0;
        default:
            return 0;
    }
}

// After blanks, a colon (： or :) if there is one, and the blanks after it.
std::size_t AfterColon(std::string_view text, std::size_t i) {
    i = SkipBlanks(text, i);
    static constexpr std::string_view kColons[] = {"：", ":"};
    const std::size_t colon = WordAt(text, i, kColons);
    return colon == 0 ? i : SkipBlanks(text, i + colon);
}

// After what documents write before an amount, each part perhaps left out, each but the currency perhaps
// with a colon: one label ("标的额：", "合计"), a note that the figure is written in capital numerals or
// in digits ("（大写）", "小写："), a currency, and after it such a note; "金额（大写）：人民币", "小写：¥",
// "人民币（大写）". Nothing else is skipped. Elsewhere i itself.
std::size_t AfterPrefix(std::string_view text, std::size_t i) {
    // Every label and note begins beyond ASCII or with "(": a plain number costs one look.
    const auto lead = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    if (lead < 0x80 && lead != '(' && lead != 'R' && lead != 'r' && lead != 'C' && lead != 'c') return i;
    static constexpr std::string_view kLabels[] = {"诉讼标的额", "标的额", "标的", "金额",
                                                   "合计",       "共计",   "总计", "约"};
    static constexpr std::string_view kNotes[] = {"（大写）", "(大写)", "（小写）", "(小写)", "大写", "小写"};
    if (const std::size_t label = WordAt(text, i, kLabels)) i = AfterColon(text, i + label);
    bool noted = false;
    if (const std::size_t note = WordAt(text, i, kNotes)) {
        i = AfterColon(text, i + note);
        noted = true;
    }
    if (const std::size_t currency = CurrencyAt(text, i)) {
        i = SkipBlanks(text, i + currency);
        const std::size_t note = noted ? 0 : WordAt(text, i, kNotes);
        i = AfterColon(text, i + note);
    }
    return i;
}

struct DigitRun {
    std::size_t count;  // digits, not bytes
    std::size_t end;
};

// The value of a full-width digit at i, or -1.
inline int WideDigitAt(std::string_view text, std::size_t i) {
    if (text.size() - i < 3 || text[i] != '\xef' || text[i + 1] != '\xbc') return -1;
    const auto third = static_cast<unsigned char>(text[i + 2]);
    return third >= 0x90 && third <= 0x99 ? third - 0x90 : -1;
}

// The digits of a number as one integer, as long as 19 of them fit; beyond, the number is read again whole.
struct Mantissa {
    std::uint64_t value = 0;
    int significant = 0;  // digits from the first that is not 0
    bool full = false;    // more digits than the integer holds
    void Add(int digit) {
        if (significant == 19) {
            full = true;
            return;
        }
        value = value * 10 + static_cast<unsigned>(digit);
        significant += value != 0;
    }
};

inline DigitRun DigitsAt(std::string_view text, std::size_t i, Mantissa* mantissa = nullptr) {
    DigitRun run{0, i};
    const std::size_t n = text.size();
    for (;;) {
        // ASCII digits in a tight loop: amounts are mostly typed so.
        while (run.end < n && IsDigit(text[run.end])) {
            if (mantissa) mantissa->Add(text[run.end] - '0');
            ++run.end;
        }
        run.count += run.end - i;
        const int digit = WideDigitAt(text, run.end);
        if (digit < 0) return run;
        if (mantissa) mantissa->Add(digit);
        ++run.count;
        i = run.end += 3;
    }
}

// The value of an exponent's digits, ASCII or full-width, between begin and end.
long long DigitsValue(std::string_view text, std::size_t begin, std::size_t end) {
    long long value = 0;
    for (std::size_t j = begin; j < end;) {
        const Unit u = UnitAt(text, j);
        value = AddDigit(value, u.code);
        j += u.size;
    }
    return value;
}

// A separator between groups of digits at i, and its size: a comma, ASCII or full-width, or one blank as
// typeset documents put between thousands (a blank of the reader's, or a no-break, narrow no-break or thin
// space).
struct Separator {
    bool blank = false;
    std::size_t size = 0;
};
Separator SeparatorAt(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(std::min(i, text.size()));
    if (rest.empty()) return {};
    if (rest[0] == ',') return {false, 1};
    if (rest.starts_with("，")) return {false, 3};
    if (const Unit u = UnitAt(text, i); IsBlank(u.code)) return {true, u.size};
    if (rest.starts_with("\xc2\xa0")) return {true, 2};
    if (rest.starts_with("\xe2\x80\xaf") || rest.starts_with("\xe2\x80\x89")) return {true, 3};
    return {};
}

// Where a grouped integer part that begins at i ends, or i when its digits are not grouped: in thousands,
// a first group of one to three and then groups of exactly three, between commas or between blanks; or
// between commas as 万 grouping writes them, a first group of one to four and then groups of exactly
// four. Any other group after a separator ("12,34", "1,234,5678", "1 2") leaves the digits ungrouped; the
// first separator decides between commas and blanks.
std::size_t GroupedEnd(std::string_view text, std::size_t i, const DigitRun& first, Mantissa& mantissa) {
    if (first.count < 1 || first.count > 4) return i;
    const Mantissa ofFirst = mantissa;
    std::size_t end = first.end;
    std::size_t groupSize = 0;
    const bool blanks = SeparatorAt(text, end).blank;
    for (;;) {
        const Separator separator = SeparatorAt(text, end);
        if (separator.size == 0 || separator.blank != blanks) break;
        const DigitRun group = DigitsAt(text, end + separator.size, &mantissa);
        if (group.count == 0) break;  // a separator after the number, as in "12,345, ..." or "5 万"
        const bool fits = blanks ? group.count == 3 && first.count <= 3
                          : groupSize == 0
                              ? (group.count == 3 || group.count == 4) && first.count <= group.count
                              : group.count == groupSize;
        if (!fits) {
            mantissa = ofFirst;
            return i;
        }
        groupSize = group.count;
        end = group.end;
    }
    return end == first.end ? i : end;
}

// The power of ten just above a number's magnitude, from its ASCII text; only to tell a number too large
// for a double from one too small.
long long OrderOfMagnitude(std::string_view number) {
    std::size_t i = 0;
    const std::size_t n = number.size();
    long long order = 0;
    bool seenNonzero = false;
    for (; i < n && IsDigit(number[i]); ++i) {
        if (number[i] != '0') seenNonzero = true;
        if (seenNonzero) ++order;
    }
    if (i < n && number[i] == '.') {
        for (++i; i < n && IsDigit(number[i]); ++i) {
            if (seenNonzero) continue;
            if (number[i] != '0')
                seenNonzero = true;
            else
                --order;
        }
    }
    long long exponent = 0;
    if (i < n && (number[i] == 'e' || number[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < n && number[j] == '-';
        if (j < n && (number[j] == '+' || number[j] == '-')) ++j;
        for (; j < n && IsDigit(number[j]); ++j) exponent = AddDigit(exponent, number[j]);
        if (negativeExponent) exponent = -exponent;
    }
    return order + exponent;
}

// Beyond the range of a double at either end: too large is a failure, too small is the nearest double, zero.
double OutOfRange(std::string_view number, bool negative) {
    if (OrderOfMagnitude(number) > 0) throw OverflowError();
    return negative ? -0.0 : 0.0;
}

// Powers of ten that are exact doubles.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// An exact amount, never negative: a 64-bit integer times a power of ten while it fits, which is all that
// real amounts need, and a Decimal beyond.
class Exact {
public:
    Exact() = default;
    Exact(std::uint64_t mantissa, long long exponent) : m_mantissa(mantissa), m_exponent(exponent) {}
    explicit Exact(Decimal value) : m_decimal(std::make_unique<Decimal>(std::move(value))) {}
    Exact(const Exact& other)
        : m_mantissa(other.m_mantissa),
          m_exponent(other.m_exponent),
          m_decimal(other.m_decimal ? std::make_unique<Decimal>(*other.m_decimal) : nullptr) {}
    Exact(Exact&&) noexcept = default;
    Exact& operator=(const Exact& other) { return *this = Exact(other); }
    Exact& operator=(Exact&&) noexcept = default;
    ~Exact() = default;

    // Whether Order() may be above this; cheap.
    bool MayExceed(long long order) const { return m_decimal || m_exponent + 20 > order; }
    bool IsZero() const { return m_decimal ? m_decimal->IsZero() : m_mantissa == 0; }
    long long Order() const {
        if (m_decimal) return m_decimal->Order();
        if (m_mantissa == 0) return 0;
        long long digits = 0;
        for (std::uint64_t m = m_mantissa; m != 0; m /= 10) ++digits;
        return digits + m_exponent;
    }

    Exact Shifted(long long places) const {
        if (m_decimal) return Exact(m_decimal->Shifted(places));
        return IsZero() ? Exact() : Exact(m_mantissa, m_exponent + places);
    }

    friend Exact operator+(const Exact& a, const Exact& b) {
        if (b.IsZero()) return a;
        if (a.IsZero()) return b;
        if (!a.m_decimal && !b.m_decimal) {
            // Both on the lower exponent, if the higher one's mantissa can take the zeros and the sum fits.
            const Exact& high = a.m_exponent >= b.m_exponent ? a : b;
            const Exact& low = &high == &a ? b : a;
            const long long shift = high.m_exponent - low.m_exponent;
            if (shift < static_cast<long long>(kPowers.size()) &&
                high.m_mantissa <= kMaxMantissa / kPowers[static_cast<std::size_t>(shift)]) {
                const std::uint64_t scaled = high.m_mantissa * kPowers[static_cast<std::size_t>(shift)];
                if (scaled <= kMaxMantissa - low.m_mantissa)
                    return Exact(scaled + low.m_mantissa, low.m_exponent);
            }
        }
        return Exact(a.AsDecimal() + b.AsDecimal());
    }
    Exact& operator+=(const Exact& other) { return *this = *this + other; }

    // Rounded once to the nearest double; OverflowError beyond the range of a double.
    double ToDouble() const {
        if (m_decimal) return m_decimal->ToDouble();
        // Both factors exact in a double: one multiplication or division rounds once.
        if (m_mantissa <= (1ULL << 53)) {
            const auto m = static_cast<double>(m_mantissa);
            if (m_exponent == 0) return m;
            if (m_exponent > 0 && m_exponent <= 22)
                return m * kExactPowersOfTen[static_cast<std::size_t>(m_exponent)];
            if (m_exponent < 0 && m_exponent >= -22)
                return m / kExactPowersOfTen[static_cast<std::size_t>(-m_exponent)];
        }
        return AsDecimal().ToDouble();
    }

private:
    static constexpr std::uint64_t kMaxMantissa = 9'999'999'999'999'999'999ULL;  // 19 digits
    static constexpr std::array<std::uint64_t, 20> kPowers = [] {
        std::array<std::uint64_t, 20> powers{};
        std::uint64_t p = 1;
        for (auto& power : powers) {
            power = p;
            p *= 10;
        }
        return powers;
    }();

    std::uint64_t m_mantissa = 0;
    long long m_exponent = 0;
    std::unique_ptr<Decimal> m_decimal;  // when the integer does not hold the value

    Decimal AsDecimal() const {
        if (m_decimal) return *m_decimal;
        std::array<char, 24> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), m_mantissa).ptr;
        return Decimal::FromDigits(
            std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())), m_exponent);
    }
};

// The digits between begin and end, ASCII or full-width, commas and point left out, times 10^exponent:
// for numbers with more digits than a Mantissa holds.
Exact DigitsOf(std::string_view text, std::size_t begin, std::size_t end, long long exponent) {
    std::string digits;
    for (std::size_t j = begin; j < end;) {
        const Unit c = UnitAt(text, j);
        j += c.size;
        if (IsDigit(c.code)) digits += static_cast<char>(c.code);
    }
    return Exact(Decimal::FromDigits(digits, exponent));
}

// A value beyond every double stops the reading at once, so that no sum is ever worked on more digits than
// the text has, plus a few hundred.
const Exact& WithinRange(const Exact& value) {
    if (value.MayExceed(400) && value.Order() > 400) throw OverflowError();
    return value;
}

// One number of the amount in Arabic digits, ASCII or full-width: digits perhaps grouped, at most one
// point, and, where allowed, an exponent that counts only with its digits ("1e" is the number 1).
struct Arabic {
    Exact value;
    std::size_t end = 0;
    bool lone = false;         // a single digit and nothing else
    bool hasExponent = false;  // then nothing may follow its units
};

std::optional<Arabic> ReadArabic(std::string_view text, std::size_t i, bool exponentAllowed) {
    const std::size_t mantissa = i;
    Mantissa digits;
    const DigitRun integer = DigitsAt(text, i, &digits);
    i = GroupedEnd(text, mantissa, integer, digits);
    const bool grouped = i != mantissa;
    if (!grouped) i = integer.end;
    std::size_t fractionDigits = 0;
    bool point = false;
    if (const Unit u = UnitAt(text, i); u.code == '.') {
        const DigitRun fraction = DigitsAt(text, i + u.size, &digits);
        point = true;
        fractionDigits = fraction.count;
        i = fraction.end;
    }
    if (integer.count == 0 && fractionDigits == 0) return std::nullopt;  // "abc", "-", "."
    const std::size_t mantissaEnd = i;

    long long exponent = 0;
    bool hasExponent = false;
    if (const Unit e = UnitAt(text, i); exponentAllowed && (e.code == 'e' || e.code == 'E')) {
        std::size_t j = i + e.size;
        const Unit sign = UnitAt(text, j);
        if (sign.code == '+' || sign.code == '-') j += sign.size;
        const DigitRun run = DigitsAt(text, j);
        if (run.count > 0) {
            hasExponent = true;
            const long long value = DigitsValue(text, j, run.end);
            exponent = sign.code == '-' ? -value : value;
            i = run.end;
        }
    }

    Arabic number;
    const long long power = exponent - static_cast<long long>(fractionDigits);
    number.value = digits.full ? DigitsOf(text, mantissa, mantissaEnd, power) : Exact(digits.value, power);
    number.end = i;
    number.lone = integer.count == 1 && !grouped && !point && !hasExponent;
    number.hasExponent = hasExponent;
    return number;
}

// What stands where a digit of a Chinese numeral stands: an Arabic number, a numeral 一 to 九 or 壹 to 玖,
// or 零 as the digit 0.
struct Item {
    Exact value;
    std::size_t end = 0;
    bool arabic = false;
    bool lone = false;
    bool hasExponent = false;
};

bool IsChineseDigit(int code) {
    return IsNumeral(code) || code == kZero;
}

// 点 and the Chinese digits after it, as a value below 1 ("点陆柒" is 0.67); nothing without a digit.
std::optional<Item> ChineseFraction(std::string_view text, std::size_t i) {
    const Unit point = UnitAt(text, i);
    if (point.code != kPoint) return std::nullopt;
    std::string digits;
    std::size_t end = i + point.size;
    for (Unit u = UnitAt(text, end); IsChineseDigit(u.code); u = UnitAt(text, end)) {
        digits += static_cast<char>('0' + (u.code == kZero ? 0 : u.code - kNumeral));
        end += u.size;
    }
    if (digits.empty()) return std::nullopt;
    const auto places = -static_cast<long long>(digits.size());
    Item item;
    if (digits.size() <= 19) {
        std::uint64_t value = 0;
        for (const char d : digits) value = value * 10 + static_cast<unsigned>(d - '0');
        item.value = Exact(value, places);
    } else {
        item.value = Exact(Decimal::FromDigits(digits, places));
    }
    item.end = end;
    return item;
}

std::optional<Item> ReadItem(std::string_view text, std::size_t i, bool exponentAllowed) {
    const Unit u = UnitAt(text, i);
    if (IsChineseDigit(u.code)) {
        Item item;
        item.value = Exact(static_cast<std::uint64_t>(u.code == kZero ? 0 : u.code - kNumeral), 0);
        item.end = i + u.size;
        item.lone = true;
        if (auto fraction = ChineseFraction(text, item.end)) {
            item.value += fraction->value;
            item.end = fraction->end;
            item.lone = false;
        }
        return item;
    }
    if (!IsDigit(u.code) && u.code != '.') return std::nullopt;
    auto number = ReadArabic(text, i, exponentAllowed);
    if (!number) return std::nullopt;
    return Item{std::move(number->value), number->end, true, number->lone, number->hasExponent};
}

int SmallUnitPower(int code) {
    return code >= kTen && code <= kThousand ? code - kTen + 1 : 0;
}

int BigUnitPower(int code) {
    return code == kWan ? 4 : code == kYi ? 8 : 0;
}

// The amount as Chinese numerals build it, with Arabic numbers standing for digits where people write them
// so: parts of a digit and its unit (十 百 千), closed by 万 or 亿, which multiply all that comes before them
// down to the last larger one ("3千5百万", "一万三千亿"); 零 between parts; a last lone digit that stands for
// the next lower unit ("三千五"); then 元 and a digit of 角 and one of 分. The longest prefix that is such an
// amount is read, exactly, and rounded once.
class AmountReader {
public:
    explicit AmountReader(std::string_view text) : m_text(text) {}

    // The amount's magnitude from i on, and where it ends; nothing when no amount begins there.
    std::optional<Exact> Read(std::size_t i) {
        m_pos = i;
        ReadInteger();
        const bool integer = m_anyPart;
        if (!m_final) ReadFraction(integer);
        if (!m_anyPart) return std::nullopt;
        Exact total = m_section;
        for (std::size_t g = 0; g < m_groupCount; ++g) total += m_groupStore[g].value;
        return total + m_fraction;
    }
    // Where the amount that Read read ends.
    std::size_t End() const { return m_pos; }

private:
    struct Group {
        Exact value;
        long long level;  // the power of the big unit that closed it
    };

    std::string_view m_text;
    std::size_t m_pos = 0;
    // Levels strictly falling: 亿, 万 and their stacks. A text that would stand more than these side by side
    // ends before the unit that would need one more.
    std::array<Group, 8> m_groupStore;
    std::size_t m_groupCount = 0;
    Exact m_section;            // the parts since the last big unit
    int m_sectionPower = 4;     // a small unit in the section must be below this
    long long m_lastPower = 0;  // the power of ten that the last part's digit stood for
    bool m_anyPart = false;
    bool m_final = false;  // an exponent was read: nothing may follow its units
    // Right after the last small unit (十 百 千) that no big unit followed, and its power: where 点 may
    // follow it ("二十点五"), and after 百 a 十 that is one ten ("一百十万").
    std::size_t m_afterSmallUnit = std::string_view::npos;
    int m_afterSmallUnitPower = 0;
    Exact m_fraction;

    // Whether a big unit of this power may close a group now: not when a group of the same level is left
    // standing above it ("1万1万").
    bool MayClose(int power, bool stacked) const {
        std::size_t below = m_groupCount;  // groups above the one looked at, counted from the top
        if (stacked) --below;
        while (below > 0 && m_groupStore[below - 1].level < power) --below;
        if (below == m_groupCount && m_groupCount == m_groupStore.size()) return false;
        return below == 0 || m_groupStore[below - 1].level > power;
    }

    void Close(Exact merged, int power, bool stacked) {
        long long level = power;
        if (stacked) {
            --m_groupCount;
            merged = std::move(m_groupStore[m_groupCount].value);
            level = std::max(level, m_groupStore[m_groupCount].level);
        }
        while (m_groupCount > 0 && m_groupStore[m_groupCount - 1].level < power)
            merged += m_groupStore[--m_groupCount].value;
        m_groupStore[m_groupCount++] = {WithinRange(merged.Shifted(power)), level};
        m_section = Exact();
        m_sectionPower = 4;
    }

    bool BeforeJiaoOrFen(const Item& item) const {
        const int next = UnitAt(m_text, item.end).code;
        return item.lone && (next == kJiao || next == kFen);
    }

    void ReadInteger() {
        for (;;) {
            std::size_t i = m_pos;
            bool afterZero = false;
            if (m_anyPart) {
                for (Unit u = UnitAt(m_text, i); u.code == kZero; u = UnitAt(m_text, i)) {
                    i += u.size;
                    afterZero = true;
                }
            }
            // A 零 before the first numeral marks no place of its own: "零叁元" is 3.
            if (!m_anyPart) {
                std::size_t j = i;
                for (Unit u = UnitAt(m_text, j); u.code == kZero; u = UnitAt(m_text, j)) j += u.size;
                if (j != i && IsNumeral(UnitAt(m_text, j).code)) i = j;
            }
            // A leading 十 is one ten, and so is one after 零 where tens may come ("一千零十"), and one right
            // after 百 ("一百十万" is 一百一十万).
            const bool afterUnit = m_anyPart && !afterZero && i == m_afterSmallUnit;
            int smallPower = 0;
            bool fraction = false;
            Item item;
            const bool tenMayLead =
                !m_anyPart || (afterZero && m_sectionPower > 1) || (afterUnit && m_afterSmallUnitPower == 2);
            if (const Unit u = UnitAt(m_text, i); tenMayLead && u.code == kTen) {
                item.value = Exact(1, 0);
                item.end = i + u.size;
                smallPower = 1;
            } else if (auto below = afterUnit ? ChineseFraction(m_text, i) : std::nullopt) {
                item = std::move(*below);  // "二十点五": the part below one after the ones place's unit
                fraction = true;
            } else {
                auto read = ReadItem(m_text, i, !m_anyPart);
                if (!read || BeforeJiaoOrFen(*read)) return;
                item = std::move(*read);
            }
            i = item.end;

            if (smallPower == 0 && !fraction) {
                const std::size_t unitAt = item.arabic ? SkipBlanks(m_text, i) : i;
                const Unit u = UnitAt(m_text, unitAt);
                const int power = SmallUnitPower(u.code);
                if (power > 0 && power < m_sectionPower) {
                    smallPower = power;
                    i = unitAt + u.size;
                }
            }
            Exact value = WithinRange(item.value.Shifted(smallPower));

            // The big units after the part; blanks before them only when nothing came between.
            int bigUnits = 0;
            long long power = smallPower;
            for (;;) {
                const std::size_t unitAt =
                    item.arabic && smallPower == 0 && bigUnits == 0 ? SkipBlanks(m_text, i) : i;
                const Unit u = UnitAt(m_text, unitAt);
                const int big = BigUnitPower(u.code);
                if (big == 0 || !MayClose(big, bigUnits > 0)) break;
                Close(bigUnits == 0 ? m_section + value : Exact(), big, bigUnits > 0);
                ++bigUnits;
                power += big;
                i = unitAt + u.size;
            }

            m_pos = i;
            const bool firstPart = !m_anyPart;
            m_anyPart = true;
            if (item.hasExponent) {
                if (bigUnits == 0) m_section += value;
                m_final = true;
                return;
            }
            if (bigUnits > 0) {
                m_lastPower = power;
                continue;
            }
            if (smallPower > 0) {
                m_section += value;
                m_sectionPower = smallPower;
                m_lastPower = smallPower;
                m_afterSmallUnit = i;
                m_afterSmallUnitPower = smallPower;
                continue;
            }
            // A part without unit ends the integer: ones, or after a unit a lone digit for the next lower
            // one.
            if (!firstPart && !afterZero && item.lone && m_lastPower >= 1)
                value = WithinRange(value.Shifted(m_lastPower - 1));
            m_section += value;
            return;
        }
    }

    // One digit and its unit, 角 or 分, perhaps after 零; nothing read when they are not there.
    bool ReadDigitOf(int unit, int power) {
        for (const bool skipZero : {false, true}) {
            std::size_t i = m_pos;
            if (skipZero) {
                if (UnitAt(m_text, i).code != kZero) return false;
                for (Unit u = UnitAt(m_text, i); u.code == kZero; u = UnitAt(m_text, i)) i += u.size;
            }
            const auto item = ReadItem(m_text, i, false);
            if (!item || !item->lone) continue;
            const Unit u = UnitAt(m_text, item->end);
            if (u.code != unit) continue;
            m_fraction += item->value.Shifted(power);
            m_pos = item->end + u.size;
            return true;
        }
        return false;
    }

    void ReadFraction(bool afterInteger) {
        if (afterInteger) {
            const Unit u = UnitAt(m_text, m_pos);
            if (u.code != kYuan) return;
            m_pos += u.size;
        }
        const bool jiao = ReadDigitOf(kJiao, -1);
        const bool fen = ReadDigitOf(kFen, -2);
        if (jiao || fen) m_anyPart = true;
    }
};

// The reader in full, from just after the leading blanks: every form of an amount that it knows.
NumberRead ReadNumber(std::string_view text, std::size_t i) {
    i = AfterPrefix(text, i);
    bool negative = false;
    if (const Unit u = UnitAt(text, i); u.code == '+' || u.code == '-') {
        negative = u.code == '-';
        i += u.size;
    }
    // An Arabic number that no unit, 元, 角 or 分 follows needs none of the numerals' rules.
    if (const Unit u = UnitAt(text, i); IsDigit(u.code) || u.code == '.') {
        const auto number = ReadArabic(text, i, true);
        if (!number) return {};
        const int next = UnitAt(text, SkipBlanks(text, number->end)).code;
        if (!SmallUnitPower(next) && !BigUnitPower(next) && next != kYuan && next != kJiao && next != kFen) {
            const double value = number->value.ToDouble();
            return {negative ? -value : value, number->end};
        }
    }
    AmountReader reader(text);
    const std::optional<Exact> amount = reader.Read(i);
    if (!amount) return {};
    const double value = amount->ToDouble();
    return {negative ? -value : value, reader.End()};
}

// The bytes after a number that from_chars read, or that the quick reading below read, which might go on
// with it: a digit, comma, point, exponent letter or blank (before a unit), or any character beyond ASCII.
constexpr auto kMayGoOn = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {',', '.', 'e', 'E', ' ', '\t'}) table[c] = true;
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = true;
    for (std::size_t c = 0x80; c < 0x100; ++c) table[c] = true;
    return table;
}();

bool EndsAt(std::string_view text, std::size_t pos) {
    return pos == text.size() || !kMayGoOn[static_cast<unsigned char>(text[pos])];
}

// Whether the character, three bytes in UTF-8, stands in text at i; and whether it ends the text there.
// Compared byte by byte in line: a comparison of a length that the compiler does not know is a call, and on
// Windows one into msvcrt.
bool CharacterAt(std::string_view text, std::size_t i, std::string_view character) {
    return i <= text.size() && text.size() - i >= 3 && text[i] == character[0] &&
           text[i + 1] == character[1] && text[i + 2] == character[2];
}
bool LastCharacterAt(std::string_view text, std::size_t i, std::string_view character) {
    return i + 3 == text.size() && CharacterAt(text, i, character);
}

// The amount of a text that goes on from "wan" with 万, then single digits 1 to 9 each before a unit below
// the one before it (千 百 十), perhaps a last lone digit for the unit below the last, perhaps 元, and ends:
// as the general reader reads it, in integers. Nothing for any other text, which that reader takes.
std::optional<std::uint64_t> WanAndUnits(std::string_view text, std::size_t wan, std::uint64_t digits) {
    constexpr std::string_view kWanText = "万", kYuanText = "元";
    constexpr std::array<std::string_view, 3> kUnitTexts{"十", "百", "千"};  // 10^1 to 10^3
    constexpr std::array<std::uint64_t, 4> kPowers{1, 10, 100, 1000};
    if (!CharacterAt(text, wan, kWanText)) return std::nullopt;
    std::uint64_t whole = digits * 10000;  // digits below 10^15: no overflow
    std::size_t i = wan + 3;
    int power = 4;
    const auto digitAt = [&](std::size_t at) {
        return at < text.size() && text[at] >= '1' && text[at] <= '9';
    };
    while (digitAt(i)) {
        int unit = 0;
        for (int p = 1; p <= 3 && unit == 0; ++p)
            if (CharacterAt(text, i + 1, kUnitTexts[static_cast<std::size_t>(p - 1)])) unit = p;
        if (unit == 0 || unit >= power) break;
        whole += static_cast<std::uint64_t>(text[i] - '0') * kPowers[static_cast<std::size_t>(unit)];
        power = unit;
        i += 4;
    }
    if (digitAt(i) && power > 1 && (i + 1 == text.size() || LastCharacterAt(text, i + 1, kYuanText))) {
        whole += static_cast<std::uint64_t>(text[i] - '0') * kPowers[static_cast<std::size_t>(power - 1)];
        ++i;
    }
    if (LastCharacterAt(text, i, kYuanText)) i += 3;
    if (i != text.size() || whole > std::uint64_t{1} << 53) return std::nullopt;
    return whole;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    return ReadLeadingNumber(text).value;
}

NumberRead ReadLeadingNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (text[i] == ' ' || text[i] == '\t')
            ++i;
        else if (static_cast<unsigned char>(text[i]) == 0xE3 && UnitAt(text, i).code == ' ')
            i += 3;
        else
            break;
    }
    const std::size_t blanksEnd = i;

    std::size_t first = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        if (!negative) first = i;
    }

    // The common case, a plain decimal in ASCII of at most 15 significant digits: its digits as an integer,
    // exact in a double, divided by an exact power of ten, is the nearest double in one rounding.
    {
        std::size_t j = i;
        std::uint64_t digits = 0;
        int significant = 0;
        while (j < n && IsDigit(text[j])) {
            digits = digits * 10 + static_cast<unsigned>(text[j++] - '0');
            significant += digits != 0;
        }
        const std::size_t integerDigits = j - i;
        // Thousands between commas, "1,234,567", as lists write them: groups of three after a first of one
        // to three. A longer group does not end the number here and goes to the general reading below.
        if (integerDigits >= 1 && integerDigits <= 3) {
            while (j + 3 < n && text[j] == ',' && IsDigit(text[j + 1]) && IsDigit(text[j + 2]) &&
                   IsDigit(text[j + 3])) {
                for (std::size_t k = j + 1; k <= j + 3; ++k) {
                    digits = digits * 10 + static_cast<unsigned>(text[k] - '0');
                    significant += digits != 0;
                }
                j += 4;
            }
        }
        std::size_t decimals = 0;
        if (j < n && text[j] == '.') {
            const std::size_t point = j++;
            while (j < n && IsDigit(text[j])) {
                digits = digits * 10 + static_cast<unsigned>(text[j++] - '0');
                significant += digits != 0;
            }
            decimals = j - point - 1;
        }
        const bool anyDigit = integerDigits + decimals > 0;
        const bool quick = significant <= 15 && decimals < kExactPowersOfTen.size();
        if (anyDigit && quick && EndsAt(text, j)) {
            const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
            return {negative ? -value : value, j};
        }
        // A number of 万 that ends the text, "50万", "12.3万元": the digits times 10^4, exact below 2^53, or
        // divided by the power of ten of the decimals past four, in one rounding too.
        if (anyDigit && quick &&
            (LastCharacterAt(text, j, "万") ||
             (CharacterAt(text, j, "万") && LastCharacterAt(text, j + 3, "元")))) {
            constexpr std::uint64_t kExactBelow = std::uint64_t{1} << 53;
            constexpr std::array<std::uint64_t, 5> kWanOver{10000, 1000, 100, 10, 1};  // 10^(4 - decimals)
            std::optional<double> value;
            if (decimals <= 4) {
                const std::uint64_t whole = digits * kWanOver[decimals];
                if (whole <= kExactBelow) value = static_cast<double>(whole);
            } else {
                value = static_cast<double>(digits) / kExactPowersOfTen[decimals - 4];
            }
            if (value) return {negative ? -*value : *value, n};
        }
        // "12万3千", "5万5千5百元": whole 万 and then single digits each with a smaller unit.
        if (anyDigit && quick && !negative && j - i == integerDigits && text[i] != '0')
            if (const std::optional<std::uint64_t> whole = WanAndUnits(text, j, digits)) {
                return {static_cast<double>(*whole), n};
            }
        // from_chars would stop where the quick reading stopped, unless an exponent follows.
        if (quick && !(j < n && (text[j] == 'e' || text[j] == 'E'))) return ReadNumber(text, blanksEnd);
    }

    // Other numbers typed in ASCII cost one from_chars in place; it takes no "+", and it would also read
    // "inf" and "nan": a number here begins with a digit or a point after its sign.
    if (i < n && (IsDigit(text[i]) || text[i] == '.')) {
        double value = 0;
        const auto result = ReadDouble(text.data() + first, text.data() + n, value);
        const auto end = static_cast<std::size_t>(result.ptr - text.data());
        if (result.ec != std::errc::invalid_argument && EndsAt(text, end)) {
            if (result.ec == std::errc::result_out_of_range)
                return {OutOfRange(text.substr(i, end - i), negative), end};
            return {value, end};
        }
    }
    return ReadNumber(text, blanksEnd);
}
