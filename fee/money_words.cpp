/*
 * Amounts pass through one integer count of fen, and both written forms come from that integer, so
 * figure and words cannot disagree. A double is first turned into decimal text and then read by
 * the same parser as a fee's exact text, so a single place does the rounding. The parser and the
 * two writers share the limit kMaxMoneyFen, and an empty optional carries a refusal up to the
 * caller.
 */
#include "fee/money_words.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "fee/double_chars.h"

namespace {

constexpr std::array<std::string_view, 10> kDigits{"零", "壹", "贰", "叁", "肆",
                                                   "伍", "陆", "柒", "捌", "玖"};
// Within each group of four: units, tens, hundreds, thousands.
constexpr std::array<std::string_view, 4> kPlaces{"", "拾", "佰", "仟"};

}  // namespace

std::optional<std::string> CapitalMoney(std::uint64_t fen) {
    if (fen > kMaxMoneyFen) return std::nullopt;
    std::uint64_t yuan = fen / 100;
    const int jiao = static_cast<int>(fen / 10 % 10);
    const int fenDigit = static_cast<int>(fen % 10);

    // The yuan's digits, units first: at most sixteen.
    std::array<int, 16> digits{};
    // Stays 0 for amounts below one yuan, so the loop over the places is skipped and no 元 is
    // written.
    int count = 0;
    for (; yuan > 0; yuan /= 10) digits[count++] = static_cast<int>(yuan % 10);

    std::string text = "人民币";
    bool written = false;  // a digit has been written, so a zero after it may need 零
    bool zeroPending = false;
    // A zero writes nothing and only leaves a mark; the next nonzero digit turns the whole run
    // into one 零. Leading zeros leave no mark, and trailing ones are never redeemed. 10005 fen
    // gives 壹佰元零伍分: the mark set in the yuan survives 元 and the empty 角.
    const auto digit = [&](int d, std::string_view unit) {
        if (d == 0) {
            zeroPending = written;
            return;
        }
        if (zeroPending) text += "零";
        zeroPending = false;
        written = true;
        text += kDigits[d];
        text += unit;
    };
    const auto anyInRange = [&](int from, int to) {
        for (int p = from; p < to && p < count; ++p)
            if (digits[p] != 0) return true;
        return false;
    };
    for (int p = count - 1; p >= 0; --p) {
        digit(digits[p], kPlaces[p % 4]);
        // 万 closes the ten-thousands and, above 亿, the ten-thousands of 亿; 亿 closes all above it.
        if (p == 12 && anyInRange(12, 16)) text += "万";
        // The range reaches up to 16 because 亿 is due even when its own four digits are zero:
        // 10^12 yuan is 壹万亿元.
        if (p == 8 && anyInRange(8, 16)) text += "亿";
        // Looks at its own group only, so 10^8 yuan is 壹亿元 without a stray 万.
        if (p == 4 && anyInRange(4, 8)) text += "万";
    }
    if (written) text += "元";
    digit(jiao, "角");
    digit(fenDigit, "分");
    if (!written) return text + "零元整";
    if (fenDigit == 0) text += "整";
    return text;
}

std::optional<std::string> MoneyFigure(std::uint64_t fen) {
    if (fen > kMaxMoneyFen) return std::nullopt;
    const std::string yuan = std::to_string(fen / 100);
    std::string text;
    for (std::size_t i = 0; i < yuan.size(); ++i) {
        // Counts the digits still to come: in "13800" three remain at i = 2, giving "13,800".
        if (i > 0 && (yuan.size() - i) % 3 == 0) text += ',';
        text += yuan[i];
    }
    if (const int cents = static_cast<int>(fen % 100); cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

std::optional<std::uint64_t> FenOfDecimal(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Without a point, point + 1 would wrap to 0 and take the whole text as the fraction.
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    const auto digits = [](std::string_view part) {
        for (const char c : part)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (!digits(whole) || !digits(fraction)) return std::nullopt;
    // An empty or all-zero whole part yields npos, which min turns into its length.
    const std::size_t leadingZeros = std::min(whole.find_first_not_of('0'), whole.size());
    // Sixteen digits plus two for the fen stay below 10^18, so the sums below cannot overflow.
    if (whole.size() - leadingZeros > 16) return std::nullopt;
    std::uint64_t fen = 0;
    for (const char c : whole) fen = fen * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::size_t i = 0; i < 2; ++i)
        fen = fen * 10 + (i < fraction.size() ? static_cast<std::uint64_t>(fraction[i] - '0') : 0);
    // The third decimal alone decides half up; later ones cannot change it.
    if (fraction.size() > 2 && fraction[2] >= '5') ++fen;
    // Only the rounding can get here, as with 9999999999999999.995.
    if (fen > kMaxMoneyFen) return std::nullopt;
    return fen;
}

std::optional<std::uint64_t> FenOf(double yuan) {
    if (!std::isfinite(yuan) || yuan < 0 || yuan >= 1e16) return std::nullopt;
    if (yuan == 0) return 0;  // also -0, which would be written "-0"
    // The shortest text that reads back as the same double, in plain digits: "56.0675000000001".
    std::array<char, 400> buffer;
    // Even 5e-324 takes just 326 characters in plain digits, so the buffer holds any double that
    // passed the checks.
    const auto end = WriteShortestFixedDouble(buffer.data(), buffer.data() + buffer.size(), yuan);
    return FenOfDecimal(std::string_view(buffer.data(), static_cast<std::size_t>(end.ptr - buffer.data())));
}

std::optional<std::string> MoneyWithWords(double yuan) {
    const auto fen = FenOf(yuan);
    if (!fen) return std::nullopt;
    // Both dereferences rely on FenOf having applied the limit that the writers check.
    return *MoneyFigure(*fen) + " 元（" + *CapitalMoney(*fen) + "）";
}

std::optional<std::string> DecimalMoneyWithWords(std::string_view decimal) {
    const auto fen = FenOfDecimal(decimal);
    if (!fen) return std::nullopt;
    return *MoneyFigure(*fen) + " 元（" + *CapitalMoney(*fen) + "）";
}

std::optional<std::string> DecimalMoneyRangeWithWords(std::string_view low, std::string_view high) {
    if (low == high) return DecimalMoneyWithWords(low);
    const auto lowFen = FenOfDecimal(low);
    const auto highFen = FenOfDecimal(high);
    if (!lowFen || !highFen) return std::nullopt;
    // One 人民币 for the pair: "550 至 800 元（人民币伍佰伍拾元至捌佰元）".
    std::string lowWords = *CapitalMoney(*lowFen);
    // 整 may only close the whole phrase; a low amount ending in 分 has none to drop.
    if (lowWords.ends_with("整")) lowWords.resize(lowWords.size() - std::string_view("整").size());
    const std::string highWords = CapitalMoney(*highFen)->substr(std::string_view("人民币").size());
    return *MoneyFigure(*lowFen) + " 至 " + *MoneyFigure(*highFen) + " 元（" + lowWords + "至" + highWords +
           "）";
}
