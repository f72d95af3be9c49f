/*
 * Writes single CSV cells and gathers records from decoded lines. The writer tests for a formula's
 * start and for characters that need quotes separately, since a cell may need both treatments. The
 * reader keeps its state in members between calls: Take adds to the open record until a line ends
 * outside quotes, and Finish closes one that the input's end cut short.
 */
#include "app/csv.h"

#include "app/copy_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsPlainNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < n && IsDigit(text[i]); ++i) ++digits;
    if (i < n && text[i] == '.')
        for (++i; i < n && IsDigit(text[i]); ++i) ++digits;
    // Digits may stand on either side of the point, so "-.5" and "5." pass, but "-" and "." do
    // not.
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        for (; i < n && IsDigit(text[i]); ++i) {
        }
        if (i == exponentStart) return false;
    }
    return i == n;
}

namespace {

// One pass with no call per byte: find_first_of would make one for each.
bool NeedsQuotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

}  // namespace

char* WriteCsvCell(char* out, std::string_view text) {
    // What spreadsheets take for the start of a formula; an apostrophe makes the cell text.
    const char c = text.empty() ? '\0' : text[0];
    const bool formula =
        (c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r') && !IsPlainNumber(text);
    // The text alone decides this, as the apostrophe needs no quotes: =1,2 is written "'=1,2".
    const bool quoted = NeedsQuotes(text);
    if (quoted) *out++ = '"';
    if (formula) *out++ = '\'';
    if (!quoted) return CopyText(out, text);
    for (const char byte : text) {
        *out++ = byte;
        if (byte == '"') *out++ = '"';
    }
    *out++ = '"';
    return out;
}

void CsvRecords::StartField() {
    if (m_count == m_fields.size()) m_fields.emplace_back();
    m_fields[m_count++].clear();
    m_quoted = false;
}

bool CsvRecords::Take(std::string_view line, std::string_view end) {
    if (!m_open) {
        m_count = 0;
        m_anyQuoted = false;
        StartField();
        m_open = true;
    }
    for (std::size_t i = 0; i < line.size();) {
        // Looked up again on each turn, because StartField may grow the vector and so move its
        // strings.
        std::string& field = m_fields[m_count - 1];
        if (m_inQuotes) {
            const std::size_t quote = line.find('"', i);
            if (quote == std::string_view::npos) {
                field += line.substr(i);
                break;
            }
            field += line.substr(i, quote - i);
            if (quote + 1 < line.size() && line[quote + 1] == '"') {
                field += '"';
                i = quote + 2;
            } else {
                m_inQuotes = false;
                i = quote + 1;
            }
            continue;
        }
        const std::size_t stop = line.find_first_of(",\"", i);
        field += line.substr(i, stop == std::string_view::npos ? stop : stop - i);
        if (stop == std::string_view::npos) break;
        if (line[stop] == ',') {
            // A comma that ends the line still opens a field: a line "a," gives two, the second
            // empty.
            StartField();
        } else if (field.empty() && !m_quoted) {
            m_inQuotes = m_quoted = m_anyQuoted = true;
        } else {
            field += '"';
        }
        i = stop + 1;
    }
    if (m_inQuotes) {
        // The line end belongs to the field: "a and then b" on the next line give one field, a,
        // the line end, b.
        m_fields[m_count - 1] += end;
        return false;
    }
    m_open = false;
    return true;
}

bool CsvRecords::Finish() {
    // Only an unclosed quote leaves a record open between calls; once closed here, a second call
    // returns false.
    if (!m_open) return false;
    m_open = m_inQuotes = false;
    return true;
}
