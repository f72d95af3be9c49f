#include "app/fee_console.h"

#include <optional>
#include <string_view>

#include "common/errors.h"
#include "fee/calculate.h"
#include "fee/other_fees.h"

namespace {

constexpr std::string_view kVersion = SLF_VERSION;

constexpr std::string_view kHelp =
    "用法：shoulifei-fee [--csv] [标的额 ...]\n"
    "按《诉讼费用交纳办法》计算每个标的额的受理费、受理费减半和其他诉讼费用。\n"
    "不给标的额时，从标准输入每行读一个标的额（空行跳过）。\n"
    "\n"
    "  --csv       写 CSV：一行表头，每个标的额一行（UTF-8，带字节顺序标记）\n"
    "  --help      显示本说明\n"
    "  --version   显示版本\n"
    "\n"
    "例：shoulifei-fee 50万 \"人民币1,000,000元\"\n"
    "读不出的标的额在标准错误上报出行号；有读不出的行时退出码为 1，其余行照常写出。\n";

// A text box of the console: Calculate reads and writes these as the window's boxes.
struct Box {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view t) { text = t; }
};

// What the calculator read, or why it could not.
struct Reading {
    double amount = 0;
    std::string fee;
    std::string half;
    std::vector<OtherFee> others;
};

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::optional<Reading> Read(std::string_view text) {
    Reading r;
    Box amount{std::string(text)}, fee, half;
    try {
        // A list of cases wants a line in which no amount begins reported, not taken for a claim of nothing.
        const NumberRead read = ReadLeadingNumber(text);
        if (read.read == 0) return std::nullopt;
        r.amount = read.value;
        Calculate(amount, fee, half);
    } catch (const RuntimeError&) {
        return std::nullopt;  // a number beyond a double: the overflow error
    }
    r.fee = fee.text;
    r.half = half.text;
    r.others = OtherFees(r.amount);
    return r;
}

std::string CsvCell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string cell = "\"";
    for (const char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    return cell + '"';
}

std::string OtherFeeText(const OtherFee& fee) {
    return fee.fee ? FeeFigureText(*fee.fee) : "";
}

void WriteCsvHeader(std::ostream& out) {
    out << "\xEF\xBB\xBF"
        << "标的额,按此计算,受理费,受理费减半";
    for (const OtherFee& fee : OtherFees(0)) out << ',' << CsvCell(fee.name);
    out << "\r\n";
}

void WriteCsvRow(std::ostream& out, std::string_view text, const Reading& r) {
    out << CsvCell(text) << ',' << NumberText(r.amount) << ',' << r.fee << ',' << r.half;
    for (const OtherFee& fee : r.others) out << ',' << CsvCell(OtherFeeText(fee));
    out << "\r\n";
}

void WriteText(std::ostream& out, std::string_view text, const Reading& r) {
    out << "标的额：" << text << "（按 " << NumberText(r.amount) << " 元计算）\n";
    out << "  受理费：" << (r.fee.empty() ? "无" : r.fee + " 元") << '\n';
    out << "  受理费减半：" << r.half << " 元\n";
    for (const OtherFee& fee : r.others)
        out << "  " << fee.name << "：" << (fee.fee ? FeeFigureText(*fee.fee) + " 元" : "无") << '\n';
}

}  // namespace

int RunFeeConsole(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    bool csv = false;
    std::vector<std::string> amounts;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && arg == "--help") {
            out << kHelp;
            return 0;
        } else if (!optionsEnd && arg == "--version") {
            out << "shoulifei-fee " << kVersion << '\n';
            return 0;
        } else if (!optionsEnd && arg == "--csv") {
            csv = true;
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') &&
                   arg[1] != '.') {
            err << "shoulifei-fee：不认识的选项 " << arg << "（--help 显示用法）\n";
            return 2;
        } else {
            amounts.push_back(arg);
        }
    }

    int status = 0;
    bool first = true;
    if (csv) WriteCsvHeader(out);
    // Where an unread amount was: the argument's place on the command line, or the line of the input.
    const std::string_view where = amounts.empty() ? " 行" : " 个标的额";
    const auto one = [&](std::string_view text, std::size_t number) {
        const std::optional<Reading> r = Read(text);
        if (!r) {
            err << "第 " << number << where << "：读不出标的额：" << text << '\n';
            status = 1;
            return;
        }
        if (csv) {
            WriteCsvRow(out, text, *r);
        } else {
            if (!first) out << '\n';
            WriteText(out, text, *r);
        }
        first = false;
    };

    if (!amounts.empty()) {
        for (std::size_t i = 0; i < amounts.size(); ++i) one(amounts[i], i + 1);
    } else {
        std::string line;
        for (std::size_t number = 1; std::getline(in, line); ++number) {
            // A file saved with a byte-order mark, or with Windows line ends.
            if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (IsBlank(line)) continue;
            one(line, number);
        }
        if (in.bad()) {
            err << "shoulifei-fee：读标准输入失败\n";
            status = 1;
        }
    }
    // A full disk or a closed pipe must not pass for a list written.
    if (!out.flush()) {
        err << "shoulifei-fee：写出失败\n";
        return 1;
    }
    return status;
}
