// Timings of the fee core (the schedule, both number texts, a whole Calculate), each beside the standard
// conversion it is built on, over one fixed set of amounts, amount texts and fees. Nothing here fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculate.h"
#include "fee/fee_schedule.h"
#include "fee/leading_number.h"
#include "fee/number_text.h"

namespace {

// A power of two, so that cycling through the set costs one mask per operation.
constexpr std::size_t kCount = 1024;
constexpr std::size_t kMask = kCount - 1;

struct FixedSet {
    std::vector<std::string> amountTexts;   // as typed: "50000" or "12345.67"
    std::vector<std::string> groupedTexts;  // the same in thousands: "50,000" or "12,345.67"
    std::vector<std::string> wideTexts;     // the same in full-width digits and point: "５００００"
    std::vector<double> amounts;            // what the texts denote
    std::vector<double> fees;               // their fees, as the fee box gets them
};

// Amounts from 100 yuan to 1 billion yuan, evenly spread in order of magnitude so that every band is hit;
// half in whole yuan, half to the fen. The engine's output is fixed by the standard, so the set is too.
FixedSet MakeFixedSet() {
    std::mt19937_64 engine(20240601);
    const auto uniform = [&engine] { return static_cast<double>(engine() >> 11) * 0x1p-53; };
    FixedSet set;
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto fen = static_cast<long long>(std::pow(10.0, 4 + 7 * uniform()));
        std::string text = std::to_string(fen / 100);
        if (i % 2 == 1) {
            const long long cents = fen % 100;
            text += '.';
            text += static_cast<char>('0' + cents / 10);
            text += static_cast<char>('0' + cents % 10);
        }
        double amount = 0;
        std::from_chars(text.data(), text.data() + text.size(), amount);
        std::string grouped = text.substr(0, text.find('.'));
        for (auto at = static_cast<std::ptrdiff_t>(grouped.size()) - 3; at > 0; at -= 3)
            grouped.insert(at, ",");
        set.groupedTexts.push_back(
            grouped + text.substr(grouped.size() - std::count(grouped.begin(), grouped.end(), ',')));
        std::string wide;
        for (const char c : text)
            wide += c == '.' ? std::string("\xef\xbc\x8e")
                             : std::string{'\xef', '\xbc', static_cast<char>(0x90 + (c - '0'))};
        set.wideTexts.push_back(wide);
        set.amountTexts.push_back(text);
        set.amounts.push_back(amount);
        set.fees.push_back(*AcceptanceFee(amount));
    }
    return set;
}

const FixedSet& Fixed() {
    static const FixedSet set = MakeFixedSet();
    return set;
}

struct MemoryBox {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view newText) { text = newText; }
};

void BM_AcceptanceFee(benchmark::State& state) {
    const auto& amounts = Fixed().amounts;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(AcceptanceFee(amounts[i++ & kMask]));
}
BENCHMARK(BM_AcceptanceFee);

void BM_LeadingNumber(benchmark::State& state) {
    const auto& texts = Fixed().amountTexts;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LeadingNumber(texts[i++ & kMask]));
}
BENCHMARK(BM_LeadingNumber);

// The same amounts with thousands separators, which take the reader's copying path.
void BM_LeadingNumberGrouped(benchmark::State& state) {
    const auto& texts = Fixed().groupedTexts;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LeadingNumber(texts[i++ & kMask]));
}
BENCHMARK(BM_LeadingNumberGrouped);

// The same amounts in full-width digits, as a Chinese input method types them.
void BM_LeadingNumberFullWidth(benchmark::State& state) {
    const auto& texts = Fixed().wideTexts;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LeadingNumber(texts[i++ & kMask]));
}
BENCHMARK(BM_LeadingNumberFullWidth);

// Amounts as complaints and judgments state them, one benchmark each.
constexpr const char* kDocumentTexts[] = {
    "人民币1,000,000元",
    "RMB 12,345.67",
    "100万零5000元",
    "3亿5千万",
    "1.5 万元",
    "12,3456,7890",
    "壹佰万元整",
    "人民币壹拾万零伍佰元",
    "一百二十万元",
    "贰仟叁佰肆拾伍元陆角柒分",
    "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分",
    // With the labels and notes documents put before them, 点, and blanks between thousands.
    "人民币（大写）壹拾万元整",
    "人民币：100,000元",
    "标的额：1,005,000 元",
    "诉讼标的额：50万元",
    "合计：人民币12,345.67元",
    "共计人民币伍万元整",
    "约120万元",
    "小写：¥1,000,000.00",
    "一百十万",
    "壹万贰仟叁佰肆拾伍点陆柒元",
    "1 000 000",
    "12\u202f345.67",
};

void BM_LeadingNumberDocument(benchmark::State& state) {
    const std::string text = kDocumentTexts[state.range(0)];
    state.SetLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(LeadingNumber(text));
}
BENCHMARK(BM_LeadingNumberDocument)->DenseRange(0, std::size(kDocumentTexts) - 1);

// The baseline for LeadingNumber: the standard reader alone on the same texts.
void BM_FromChars(benchmark::State& state) {
    const auto& texts = Fixed().amountTexts;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ & kMask];
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FromChars);

void BM_NumberText(benchmark::State& state) {
    const auto& fees = Fixed().fees;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumberText(fees[i++ & kMask]));
}
BENCHMARK(BM_NumberText);

// The baseline for NumberText: the standard writer alone on the same fees, 15 significant digits.
void BM_ToChars(benchmark::State& state) {
    const auto& fees = Fixed().fees;
    std::array<char, 40> buffer{};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), fees[i++ & kMask],
                                          std::chars_format::scientific, 14);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToChars);

// The whole command as the button runs it: two reads, two writes, the schedule and the flag checks.
void BM_Calculate(benchmark::State& state) {
    std::vector<MemoryBox> amountBoxes;
    for (const std::string& text : Fixed().amountTexts) amountBoxes.push_back({text});
    MemoryBox fee;
    MemoryBox half;
    std::size_t i = 0;
    for (auto _ : state) {
        Calculate(amountBoxes[i++ & kMask], fee, half);
        benchmark::DoNotOptimize(half.text.data());
    }
}
BENCHMARK(BM_Calculate);

}  // namespace
