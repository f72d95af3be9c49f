// The one table of fees that the core tests and the window tests on both backends share: the text typed
// into 标的额 of a freshly shown window, and what 受理费 and 受理费减半 show after one click on 计算.
// The texts are worked from the measures' rule in exact decimals, not from our formula: 50 yuan up to
// 10000, then each part of the amount above a bound at that band's rate.
#pragma once

namespace fee_cases {

struct FeeCase {
    const char* amount;
    const char* fee;   // "" where the fee box is not written
    const char* half;  // half of what the fee box shows
    // The double that the schedule computes differs from the exact decimal fee in the 15th significant
    // digit, so the texts are the program's and not the exact value's.
    bool binaryDigit = false;
};

// Every band is met just above its lower bound, strictly inside and at its upper bound, so that a band
// computing with a neighbour's formula shows: neighbouring formulas agree only at their shared bound.
inline constexpr FeeCase kFeeCases[] = {
    // No number, or nothing to claim: no fee is written, and half of the empty fee box is 0.
    {"", "", "0"},
    {"abc", "", "0"},
    {"0", "", "0"},
    {"-5", "", "0"},
    // 1: up to 10000, 50 per case.
    {"0.01", "50", "25"},
    {".5", "50", "25"},
    {"1", "50", "25"},
    {"5000", "50", "25"},
    {"10000", "50", "25"},
    // 2: 50 + 2.5 % above 10000.
    {"10000.01", "50.00025", "25.000125"},
    // Exactly 50 + 0.025 × 242.70 = 56.0675, half 28.03375; but the product 0.025 × 10242.7 is rounded to
    // the double 256.06750000000005 before 200 is taken off, and at 56 that rounding reaches the 15th
    // digit. x87 intermediates would give "56.0675" instead.
    {"10242.70", "56.0675000000001", "28.0337500000001", true},
    {"12345.67", "108.64175", "54.320875"},
    {"   12345.67", "108.64175", "54.320875"},
    // Amounts as documents and input methods write them.
    {"12,345", "108.625", "54.3125"},
    {"１２３４５", "108.625", "54.3125"},
    {"1,000,000", "13800", "6900"},
    {"50万元", "8800", "4400"},
    {"50000元", "1050", "525"},
    // As complaints and judgments state them: a currency first, units after Arabic numbers, capital numerals,
    // digit groups of four.
    {"人民币1,000,000元", "13800", "6900"},
    {"￥1,000,000.00", "13800", "6900"},
    {"RMB 1,000,000", "13800", "6900"},
    {"壹佰万元整", "13800", "6900"},
    {"人民币壹拾万零伍佰元", "2310", "1155"},
    {"3千万", "191800", "95900"},
    {"2百万元", "22800", "11400"},
    {"1万2千元", "100", "50"},
    {"100万零5000元", "13845", "6922.5"},
    {"1.5 万元", "175", "87.5"},
    {"1,0000", "50", "25"},
    {"12,3456", "2769.12", "1384.56"},
    {"100000", "2300", "1150"},
    {"+100000", "2300", "1150"},
    // 3: 2300 + 2 % above 100000.
    {"100000.01", "2300.0002", "1150.0001"},
    {"150000", "3300", "1650"},
    {"200000", "4300", "2150"},
    // 4: 4300 + 1.5 % above 200000.
    {"200000.01", "4300.00015", "2150.000075"},
    {"300000", "5800", "2900"},
    {"500000", "8800", "4400"},
    // 5: 8800 + 1 % above 500000.
    {"500000.01", "8800.0001", "4400.00005"},
    {"750000", "11300", "5650"},
    {"1000000", "13800", "6900"},
    // 6: 13800 + 0.9 % above 1000000.
    {"1000000.01", "13800.00009", "6900.000045"},
    {"1500000", "18300", "9150"},
    {"2000000", "22800", "11400"},
    // 7: 22800 + 0.8 % above 2000000.
    {"2000000.01", "22800.00008", "11400.00004"},
    {"2.5E6", "26800", "13400"},
    {"5000000", "46800", "23400"},
    // 8: 46800 + 0.7 % above 5000000.
    {"5000000.01", "46800.00007", "23400.000035"},
    {"7500000", "64300", "32150"},
    {"10000000", "81800", "40900"},
    // 9: 81800 + 0.6 % above 10000000.
    {"10000000.01", "81800.00006", "40900.00003"},
    {"15000000", "111800", "55900"},
    {"20000000", "141800", "70900"},
    // 10: 141800 + 0.5 % above 20000000, with no upper bound.
    {"20000000.01", "141800.00005", "70900.000025"},
    {"20000001", "141800.005", "70900.0025"},
    {"1e9", "5041800", "2520900"},
    {"123456789012", "617325745.06", "308662872.53"},
};

}  // namespace fee_cases
