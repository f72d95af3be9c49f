#include "app/fee_console.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "app/copy_text.h"
#include "app/csv.h"
#include "app/text_encoding.h"
#include "app/version.h"
#include "common/errors.h"
#include "common/fp_flags.h"
#include "fee/fee_schedule.h"
#include "fee/leading_number.h"
#include "fee/number_text.h"
#include "fee/other_fees.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr std::string_view kHelp =
    "用法：shoulifei-fee [--csv [--column 列名]] [--] [标的额 ...]\n"
    "按《诉讼费用交纳办法》计算每个标的额的受理费、受理费减半和其他诉讼费用。\n"
    "不给标的额时，从标准输入每行读一个标的额（空行跳过）；输入为 UTF-8 或 GBK（GB18030）。\n"
    "\n"
    "  --csv           写 CSV：一行表头，每个标的额一行（UTF-8，带字节顺序标记）\n"
    "  --column 列名   读 CSV 案件表（与 --csv 同用）：取该列的标的额，每行原有各列照写，\n"
    "                  其后加上各项费用\n"
    "  -h, --help      显示本说明\n"
    "  -V, --version   显示版本\n"
    "  --              其后都是标的额，例如 -- -5\n"
    "\n"
    "例：shoulifei-fee 50万 \"人民币1,000,000元\"\n"
    "    shoulifei-fee --csv --column 标的额 < 案件.csv > 受理费.csv\n"
    "读不出的标的额在标准错误上报出行号；有读不出的行时退出码为 1，其余行照常写出。\n";

// The columns after an amount's own: as the window names its boxes, then the other fees in their order.
constexpr std::string_view kFeeColumns =
    "按此计算,受理费,受理费减半,申请执行费,申请保全费,支付令,破产案件,离婚案件,人格权案件";
constexpr std::string_view kNoFeeCells = ",,,,,,,,,";

// Output not yet written. A row is written in place into room made for its most bytes, and the end set
// after it: a string would fill that room with zeros first, and appending each part would cost more than
// working the figures.
class OutputBuffer {
public:
    // Where the next bytes go, with room for at least most of them.
    char* Room(std::size_t most) {
        if (m_capacity - m_size < most) Grow(most);
        return m_data.get() + m_size;
    }
    // The bytes up to end, in the room last made, are written.
    void Written(char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }

    OutputBuffer& operator+=(std::string_view text) {
        char* const room = Room(text.size());
        std::copy(text.begin(), text.end(), room);
        m_size += text.size();
        return *this;
    }
    OutputBuffer& operator+=(char c) {
        *Room(1) = c;
        ++m_size;
        return *this;
    }
    void AppendCsvCell(std::string_view text) { Written(WriteCsvCell(Room(CsvCellMost(text.size())), text)); }

    std::string_view View() const { return {m_data.get(), m_size}; }
    std::size_t Size() const { return m_size; }
    void Clear() { m_size = 0; }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;

    void Grow(std::size_t most) {
        const std::size_t capacity = std::max(2 * m_capacity, m_size + most);
        std::unique_ptr<char[]> data(new char[capacity]);  // not zeroed: written before it is read
        std::copy(m_data.get(), m_data.get() + m_size, data.get());
        m_data = std::move(data);
        m_capacity = capacity;
    }
};

// What one amount gives, as the window's boxes and the second window's figures show it.
struct Figures {
    double amount = 0;
    // The fee's text in place, "" for no fee: a string would be cleared and appended to at every amount.
    std::array<char, kNumberTextMost> feeText;
    std::size_t feeSize = 0;
    std::string_view Fee() const { return {feeText.data(), feeSize}; }
    double half = 0;
    std::string others;  // the six other fees, each after a comma, "" for none; only the text form fills it
};

// Why a line gives no figures.
enum class Fault { None, Unreadable, Negative, TooSmall, Overflow, Nul, Encoding, OpenQuote };

std::string_view FaultText(Fault fault) {
    switch (fault) {
        case Fault::Unreadable:
            return "读不出标的额";
        case Fault::Negative:
            return "标的额须大于零";
        case Fault::TooSmall:
            return "标的额太小，读作零";
        case Fault::Overflow:
            return "标的额溢出";
        case Fault::Nul:
            return "含有空字符";
        case Fault::Encoding:
            return "既不是 UTF-8 也不是 GB18030 文本";
        case Fault::OpenQuote:
            return "引号没有闭合";
        case Fault::None:
            break;
    }
    return "";
}

// A number that read as zero although a digit of its own is not: one too small for a double, "1e-400".
bool NamesMoreThanZero(std::string_view read) {
    for (std::size_t i = 0; i < read.size(); ++i) {
        const char c = read[i];
        if (c == 'e' || c == 'E') return false;
        if (c >= '1' && c <= '9') return true;
        // Full-width: digits １ to ９ are EF BC 91 to 99, Ｅ and ｅ are EF BC A5 and EF BD 85.
        if (c == '\xEF' && i + 2 < read.size()) {
            const auto second = static_cast<unsigned char>(read[i + 1]);
            const auto third = static_cast<unsigned char>(read[i + 2]);
            if (second == 0xBC && third >= 0x91 && third <= 0x99) return true;
            if ((second == 0xBC && third == 0xA5) || (second == 0xBD && third == 0x85)) return false;
        }
    }
    return false;
}

// The figures as Calculate writes them into empty boxes, from the amount already read.
Fault Evaluate(std::string_view text, Figures& figures) {
    if (HoldsNul(text)) return Fault::Nul;
    try {
        // A list of cases wants a line in which no amount begins reported, not taken for a claim of nothing.
        const NumberRead read = ReadLeadingNumber(text);
        if (read.read == 0) return Fault::Unreadable;
        if (read.value < 0) return Fault::Negative;
        if (read.value == 0 && NamesMoreThanZero(text.substr(0, read.read))) return Fault::TooSmall;
        figures.amount = read.value;
        // The results checked by value: an infinity or a NaN is what a tested flag would have left, and
        // the flags cost more than the formula.
        // The half is half of what the fee box shows.
        double shown = 0;
        figures.feeSize = 0;
        if (const auto fee = AcceptanceFee(read.value)) {
            char* const text = figures.feeText.data();
            figures.feeSize =
                static_cast<std::size_t>(WriteNumberText(CheckedByValue(*fee), text, shown) - text);
        }
        figures.half = CheckedByValue(shown / 2);
    } catch (const RuntimeError&) {
        return Fault::Overflow;
    }
    return Fault::None;
}

char* Put(char* out, std::string_view text) {
    return CopyText(out, text);
}

// The cells after the amount's own, each with its comma before it, and the row's end.
void AppendFigureCells(OutputBuffer& out, const Figures& f) {
    constexpr std::size_t kMost = 3 * (1 + kNumberTextMost) + kOtherFeeFiguresMost + 2;
    char* end = out.Room(kMost);
    *end++ = ',';
    end = WriteNumberText(f.amount, end);
    *end++ = ',';
    // The fee's whole room copied, a length the compiler knows, and the end set after its text.
    std::memcpy(end, f.feeText.data(), kNumberTextMost);
    end += f.feeSize;
    *end++ = ',';
    end = WriteNumberText(f.half, end);
    if (char* const others = WriteOtherFeeFigures(f.amount, end, ',')) {
        end = others;
    } else {
        out.Written(end);
        std::string slow;
        AppendOtherFeeFigures(f.amount, slow, ',');
        out += slow;
        end = out.Room(2);
    }
    *end++ = '\r';
    *end++ = '\n';
    out.Written(end);
}

// Words of the text form: copied with their length known, which the compiler turns into a few moves
// instead of a call.
template <std::size_t N>
char* PutWords(char* out, const char (&words)[N]) {
    std::memcpy(out, words, N - 1);
    return out + N - 1;
}

// The heads of the other fees' lines, in their order.
constexpr std::array<std::string_view, 6> kOtherFeeHeads = {
    "  申请执行费：", "  申请保全费：", "  支付令：", "  破产案件：", "  离婚案件：", "  人格权案件："};

// One other fee's line: its head, the figure in fen or a range of two, " 元".
template <std::size_t N>
char* PutFenLine(char* p, const char (&head)[N], std::int64_t fen) {
    return PutWords(WriteFenText(PutWords(p, head), fen), " 元\n");
}
template <std::size_t N>
char* PutFenLine(char* p, const char (&head)[N], const std::array<std::int64_t, 2>& range) {
    return PutWords(WriteFenText(PutWords(WriteFenText(PutWords(p, head), range[0]), "～"), range[1]),
                    " 元\n");
}

void AppendText(OutputBuffer& out, std::string_view text, Figures& f) {
    const std::optional<OtherFeeFen> fen = OtherFeeFenFigures(f.amount);
    if (!fen) {
        // The six in one string, each after a comma, as a CSV row has them.
        f.others.clear();
        AppendOtherFeeFigures(f.amount, f.others, ',');
    }
    constexpr std::size_t kFixedMost = 512;  // the words and blanks around the figures, with room to spare
    char* p = out.Room(kFixedMost + text.size() + 3 * kNumberTextMost + 8 * kFenTextMost + f.others.size());
    p = PutWords(p, "标的额：");
    p = Put(p, text);
    p = PutWords(p, "（按 ");
    p = WriteNumberText(f.amount, p);
    p = PutWords(p, " 元计算）\n  受理费：");
    if (f.feeSize == 0) {
        p = PutWords(p, "无\n  受理费减半：");
    } else {
        std::memcpy(p, f.feeText.data(), kNumberTextMost);
        p = PutWords(p + f.feeSize, " 元\n  受理费减半：");
    }
    p = WriteNumberText(f.half, p);
    p = PutWords(p, " 元\n");
    if (fen) {
        p = PutFenLine(p, "  申请执行费：", fen->one[0]);
        p = PutFenLine(p, "  申请保全费：", fen->one[1]);
        p = PutFenLine(p, "  支付令：", fen->one[2]);
        p = PutFenLine(p, "  破产案件：", fen->one[3]);
        p = PutFenLine(p, "  离婚案件：", fen->range[0]);
        p = PutFenLine(p, "  人格权案件：", fen->range[1]);
    } else {
        const char* other = f.others.data();  // ",a,b,c,d,e,f": no figure holds a comma
        const char* const othersEnd = other + f.others.size();
        for (const std::string_view head : kOtherFeeHeads) {
            const char* const otherEnd = std::find(++other, othersEnd, ',');
            p = Put(p, head);
            p = other == otherEnd ? PutWords(p, "无\n") : PutWords(std::copy(other, otherEnd, p), " 元\n");
            other = otherEnd;
        }
    }
    out.Written(p);
}

// A bad line as the user can read it on a terminal: at most 80 characters and "…", control characters and
// bytes that are not UTF-8 written as \xNN.
void AppendEcho(std::string& out, std::string_view text) {
    constexpr std::size_t kMostCharacters = 80;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == kMostCharacters) {
            out += "…";
            return;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (byte >= 0x80) {
            length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            if (i + length > text.size() || !IsUtf8(text.substr(i, length))) length = 0;
        }
        // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
        const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (length == 0 || byte < 0x20 || byte == 0x7F || c1) {
            const unsigned value = c1 ? static_cast<unsigned char>(text[i + 1]) : byte;
            constexpr std::string_view hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[value >> 4];
            out += hex[value & 15];
            i += c1 ? 2 : 1;
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lines of the input, each without its end: LF, CR LF and a lone CR (classic Mac OS) all end one.
class Lines {
public:
    // beforeRead runs before each read that may wait: the output so far is written then, so that a user
    // typing amounts sees each one's fees at once.
    Lines(ByteSource& source, std::function<void()> beforeRead)
        : m_source(source), m_beforeRead(std::move(beforeRead)), m_buffer(kSize) {}

    // The next line and its end ("" for the last line without one); false at the end of the input or when
    // reading failed, which then leaves any line half read unseen.
    bool Next(std::string_view& line, std::string_view& end) {
        if (m_longUsed) {
            m_long.clear();
            m_longUsed = false;
        }
        for (;;) {
            const char* const data = m_buffer.data();
            std::size_t p = m_begin;
            // One comparison for most bytes: both line ends are below every printing character.
            while (p < m_end &&
                   (static_cast<unsigned char>(data[p]) > '\r' || (data[p] != '\n' && data[p] != '\r')))
                ++p;
            // A CR at the end of what is read may be the first half of CR LF.
            if (p < m_end && !(data[p] == '\r' && p + 1 == m_end && !m_atEnd)) {
                const std::size_t endSize = data[p] == '\r' && p + 1 < m_end && data[p + 1] == '\n' ? 2 : 1;
                line = Take(p);
                end = std::string_view(data + p, endSize);
                m_begin = p + endSize;
                return true;
            }
            if (m_atEnd) {
                if (m_begin == m_end && m_long.empty()) return false;
                line = Take(m_end);
                end = {};
                m_begin = m_end;
                return true;
            }
            if (!Fill()) return false;
        }
    }

    // The first bytes of the input, read ahead; false when reading failed.
    bool Start(std::string_view& first) {
        if (m_end == 0 && !m_atEnd && !Fill()) return false;
        first = std::string_view(m_buffer.data() + m_begin, m_end - m_begin);
        return true;
    }

    bool Failed() const { return m_failed; }

private:
    static constexpr std::size_t kSize = 1 << 16;
    ByteSource& m_source;
    std::function<void()> m_beforeRead;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    std::string m_long;  // the start of a line longer than the buffer
    bool m_longUsed = false;

    std::string_view Take(std::size_t p) {
        const std::string_view part(m_buffer.data() + m_begin, p - m_begin);
        if (m_long.empty()) return part;
        m_long += part;
        m_longUsed = true;
        return m_long;
    }

    bool Fill() {
        // Keep the line begun, at the front; when it fills the buffer, aside (all but a CR that may end it).
        std::size_t kept = m_end - m_begin;
        if (m_begin > 0) {
            std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin),
                      m_buffer.begin() + static_cast<std::ptrdiff_t>(m_end), m_buffer.begin());
        } else if (kept == kSize) {
            const std::size_t aside = m_buffer[kSize - 1] == '\r' ? kSize - 1 : kSize;
            m_long.append(m_buffer.data(), aside);
            if (aside < kSize) m_buffer[0] = '\r';
            kept = kSize - aside;
        }
        m_begin = 0;
        m_end = kept;
        std::size_t count = 0;
        m_beforeRead();
        if (!m_source.Read(m_buffer.data() + m_end, kSize - m_end, count)) {
            m_failed = true;
            return false;
        }
        if (count == 0) m_atEnd = true;
        m_end += count;
        return true;
    }
};

struct Options {
    bool csv = false;
    std::optional<std::string> column;
    std::vector<std::string> amounts;
};

bool IsOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Console {
public:
    Console(ByteSource& in, ByteSink& out, ByteSink& err) : m_in(in), m_out(out), m_err(err) {
        m_buffer.Room(kFlushAt * 2);
    }

    int Run(const std::vector<std::string>& args) {
        Options options;
        if (const std::optional<int> answered = ReadOptions(args, options)) return *answered;
        m_csv = options.csv;
        if (options.column) return CaseList(*options.column);
        if (options.csv) (((m_buffer += kBom) += "标的额,") += kFeeColumns) += "\r\n";
        if (!options.amounts.empty()) {
            m_where = " 个标的额";
            for (std::size_t i = 0; i < options.amounts.size() && !m_writeFailed; ++i)
                OneAmount(options.amounts[i], i + 1);
        } else {
            AmountLines();
        }
        return Finish();
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    ByteSource& m_in;
    ByteSink& m_out;
    ByteSink& m_err;
    OutputBuffer m_buffer;
    bool m_csv = false;
    bool m_first = true;
    bool m_writeFailed = false;
    int m_status = 0;
    std::string_view m_where = " 行";
    Figures m_figures;
    std::optional<Gb18030Decoder> m_gb18030;
    bool m_utf8File = true;
    std::string m_decoded;

    std::optional<int> ReadOptions(const std::vector<std::string>& args, Options& options) {
        bool optionsEnd = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (optionsEnd || !IsOption(arg)) {
                options.amounts.push_back(arg);
            } else if (arg == "--") {
                optionsEnd = true;
            } else if (arg == "--help" || arg == "-h") {
                return Say(m_out, kHelp) ? 0 : WriteFailed();
            } else if (arg == "--version" || arg == "-V") {
                return Say(m_out, "shoulifei-fee " + std::string(ProgramVersion) + "\n") ? 0 : WriteFailed();
            } else if (arg == "--csv") {
                options.csv = true;
            } else if (arg == "--column" || arg.starts_with("--column=")) {
                if (arg == "--column" && i + 1 == args.size()) return Misuse("--column 后须给列名");
                options.column = arg == "--column" ? args[++i] : arg.substr(9);
            } else {
                return Misuse("不认识的选项 " + arg);
            }
        }
        if (options.column && !options.csv) return Misuse("--column 须与 --csv 同用");
        if (options.column && !options.amounts.empty())
            return Misuse("--column 从标准输入读案件表，不能再给标的额");
        return std::nullopt;
    }

    int Misuse(const std::string& what) {
        Say(m_err, "shoulifei-fee：" + what + "（--help 显示用法）\n");
        return 2;
    }

    static bool Say(ByteSink& sink, std::string_view text) { return sink.Write(text); }

    int WriteFailed() {
        Say(m_err, "shoulifei-fee：写出失败\n");
        return 1;
    }

    void Flush() {
        if (m_writeFailed || m_buffer.Size() == 0) return;
        if (!m_out.Write(m_buffer.View())) m_writeFailed = true;
        m_buffer.Clear();
    }

    void RowDone() {
        if (m_buffer.Size() >= kFlushAt) Flush();
    }

    void Report(std::size_t number, Fault fault, std::string_view text) {
        std::string message = "第 ";
        char digits[24];
        message.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        message += m_where;
        message += "：";
        message += FaultText(fault);
        if (!text.empty()) {
            message += "：";
            AppendEcho(message, text);
        }
        message += '\n';
        Say(m_err, message);
        m_status = 1;
    }

    void OneAmount(std::string_view text, std::size_t number) {
        const Fault fault = Evaluate(text, m_figures);
        if (fault != Fault::None) {
            Report(number, fault, text);
            return;
        }
        if (m_csv) {
            m_buffer.AppendCsvCell(text);
            AppendFigureCells(m_buffer, m_figures);
        } else {
            if (!m_first) m_buffer += '\n';
            AppendText(m_buffer, text, m_figures);
        }
        m_first = false;
        RowDone();
    }

    // Decides the file's encoding from its first bytes: UTF-8 when they are, else GB18030.
    bool StartInput(Lines& lines) {
        std::string_view first;
        if (!lines.Start(first)) return false;
        if (first.starts_with(kBom)) first.remove_prefix(kBom.size());
        m_utf8File = IsUtf8Prefix(first);
        return true;
    }

    // The line as UTF-8: as it is, or converted from GB18030, in the file's encoding first and then the
    // other; none when it is neither.
    std::optional<std::string_view> Decoded(std::string_view line) {
        if (IsAscii(line)) return line;
        if (m_utf8File && IsUtf8(line)) return line;
        if (!m_gb18030) m_gb18030.emplace();
        if (m_gb18030->ToUtf8(line, m_decoded)) return std::string_view(m_decoded);
        if (!m_utf8File && IsUtf8(line)) return line;
        return std::nullopt;
    }

    void AmountLines() {
        Lines lines(m_in, [this] { Flush(); });
        if (StartInput(lines)) {
            std::string_view line, end;
            for (std::size_t number = 1; !m_writeFailed && lines.Next(line, end); ++number) {
                if (number == 1 && line.starts_with(kBom)) line.remove_prefix(kBom.size());
                const std::optional<std::string_view> text = Decoded(line);
                if (!text) {
                    Report(number, Fault::Encoding, line);
                    continue;
                }
                if (IsBlank(*text)) continue;
                OneAmount(*text, number);
            }
        }
        if (lines.Failed()) ReadFailed();
    }

    void ReadFailed() {
        Say(m_err, "shoulifei-fee：读标准输入失败\n");
        m_status = 1;
    }

    int CaseList(const std::string& column) {
        Lines lines(m_in, [this] { Flush(); });
        CsvRecords records;
        std::size_t number = 0;      // the line read last
        std::size_t recordLine = 0;  // the line that the record began on
        bool undecodable = false;
        std::optional<std::size_t> amountColumn;
        std::size_t columns = 0;
        std::string badLineKept;

        const auto record = [&](Fault fault) {
            const std::vector<std::string>& fields = records.Fields();
            const std::size_t count = records.FieldCount();
            if (undecodable) {
                Report(recordLine, Fault::Encoding, badLineKept);
                return amountColumn.has_value();  // without a header, no column to find
            }
            if (!amountColumn) {
                for (std::size_t i = 0; i < count && !amountColumn; ++i)
                    if (Trimmed(fields[i]) == Trimmed(column)) amountColumn = i;
                if (!amountColumn) {
                    std::string message = "shoulifei-fee：表头中没有“";
                    AppendEcho(message, column);
                    message += "”列\n";
                    Say(m_err, message);
                    return false;
                }
                columns = count;
                m_buffer += kBom;
                for (std::size_t i = 0; i < count; ++i) {
                    if (i > 0) m_buffer += ',';
                    m_buffer.AppendCsvCell(fields[i]);
                }
                m_buffer += ',';
                m_buffer += kFeeColumns;
                m_buffer += "\r\n";
                return true;
            }
            if (records.IsBlank()) return true;
            const std::string_view amount =
                *amountColumn < count ? std::string_view(fields[*amountColumn]) : "";
            if (fault == Fault::None) fault = Evaluate(amount, m_figures);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) m_buffer += ',';
                m_buffer.AppendCsvCell(fields[i]);
            }
            // Short rows are filled out, so that the fees stand under their own heads.
            for (std::size_t i = count; i < columns; ++i) m_buffer += ',';
            if (fault == Fault::None) {
                AppendFigureCells(m_buffer, m_figures);
            } else {
                m_buffer += kNoFeeCells;
                m_buffer += "\r\n";
                Report(recordLine, fault, fault == Fault::OpenQuote ? std::string_view() : amount);
            }
            RowDone();
            return true;
        };

        if (StartInput(lines)) {
            std::string_view line, end;
            bool open = false;
            while (!m_writeFailed && lines.Next(line, end)) {
                ++number;
                if (!open) {
                    recordLine = number;
                    undecodable = false;
                }
                if (number == 1 && line.starts_with(kBom)) line.remove_prefix(kBom.size());
                std::optional<std::string_view> text = Decoded(line);
                if (!text) {
                    if (!undecodable) badLineKept = line;
                    undecodable = true;
                    text = std::string_view();
                }
                open = !records.Take(*text, end);
                if (!open && !record(Fault::None)) return 2;
            }
            if (!lines.Failed() && records.Finish() && !record(Fault::OpenQuote)) return 2;
        }
        if (lines.Failed()) {
            ReadFailed();
        } else if (!amountColumn) {
            Say(m_err, "shoulifei-fee：输入中没有表头行\n");
            return 2;
        }
        return Finish();
    }

    int Finish() {
        Flush();
        // A full disk or a closed pipe must not pass for a list written.
        if (m_writeFailed) return WriteFailed();
        return m_status;
    }
};

}  // namespace

int RunFeeConsole(const std::vector<std::string>& args, ByteSource& in, ByteSink& out, ByteSink& err) {
    return Console(in, out, err).Run(args);
}
