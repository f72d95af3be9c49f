// CSV as RFC 4180 writes it, for the console's case lists: cells written quoted where they need it and
// neutralised where a spreadsheet would run them, and records read from lines, a quoted field going on
// over line ends. No file access, no encodings: the lines come decoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// "-5", "+1.5", "1e9": a cell that a spreadsheet reads as a number, never as a formula.
bool IsPlainNumber(std::string_view text);

// The most bytes that WriteCsvCell writes for a text of this size: every byte a doubled quote, the two
// around them and the apostrophe.
constexpr std::size_t CsvCellMost(std::size_t size) {
    return 2 * size + 3;
}

// Writes one cell at out, which has room for CsvCellMost(text.size()) bytes, and returns its end: with a
// leading apostrophe when it begins with =, +, -, @, a tab or a carriage return and is not a plain number,
// then in quotes, with its quotes doubled, when it holds a comma, a quote or a line break.
char* WriteCsvCell(char* out, std::string_view text);

// Records from the lines of a CSV text, one line at a time, each line without its end and the end beside
// it. A quoted field keeps the line ends within it as they were; a quote inside an unquoted field is taken
// as text, and so is what follows a closing quote, as spreadsheets read them. Its storage is reused from
// record to record.
class CsvRecords {
public:
    // Takes the next line; true when it completes a record, which Fields() then holds.
    bool Take(std::string_view line, std::string_view end);
    // At the end of the input: true when a record was still open within quotes; Fields() holds it so far.
    bool Finish();
    // The record's fields; only the first FieldCount() are the record's.
    const std::vector<std::string>& Fields() const { return m_fields; }
    std::size_t FieldCount() const { return m_count; }
    // A line with nothing on it: one empty field, not quoted.
    bool IsBlank() const { return m_count == 1 && m_fields[0].empty() && !m_anyQuoted; }

private:
    std::vector<std::string> m_fields;
    std::size_t m_count = 0;
    bool m_open = false;      // a record has begun and not ended
    bool m_inQuotes = false;  // within a quoted field
    bool m_quoted = false;    // the current field began with a quote
    bool m_anyQuoted = false;

    void StartField();
};
