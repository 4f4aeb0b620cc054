#pragma once

// The doc-file ("Dialog format"). A field starts with a tag prefix such as "AU- " and runs to the first line that
// ends with "|". A record runs to the first line that ends with "||", and its docnr is its position in the file.
// Blanks after the bars do not count: every reader tests a line as it stands without them.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/line_reader.h"
#include "common/line_writer.h"
#include "common/text_store.h"

namespace corvilan {

inline constexpr std::size_t tagPrefixLength = 4;

/// The tag trimmed and upper-cased, and "- ".
std::string tagPrefixOf(std::string_view tag);

inline bool isFieldLine(std::string_view line, std::string_view TagPrefix) {
    return equalText(line.substr(0, tagPrefixLength), TagPrefix);
}
/// Whether the line starts a field, whatever its tag.
inline bool startsAnyField(std::string_view line) { return dropFirst(line, 2).starts_with("- "); }
inline bool isFieldEnd(std::string_view line) { return trimRight(line).ends_with('|'); }
inline bool isRecordEnd(std::string_view line) { return trimRight(line).ends_with("||"); }
/// Whether the line is a field of its own that ends the record, such as "ER- ||": a field that runs into it ends
/// before it.
inline bool startsFieldAndEndsRecord(std::string_view line) { return startsAnyField(line) && isRecordEnd(line); }

/// Without a closing "|" or "||" and the blanks after it.
inline std::string_view withoutClosingBars(std::string_view text) {
    const std::string_view closed = trimRight(text);
    return closed.ends_with("||") ? dropLast(closed, 2) : closed.ends_with('|') ? dropLast(closed, 1) : text;
}

/// Without a closing "||" and the blanks after it; a line that does not end its record stays whole.
inline std::string_view withoutRecordEnd(std::string_view line) {
    return isRecordEnd(line) ? dropLast(trimRight(line), 2) : line;
}

/// Where the value of a field of several lines ends.
enum class ValueEnd { FirstBarOfLastLine, ClosingBars };

/// The lines of one field as they were read, from its field line to its end. A field that runs into the line that
/// ends its record ends before that line, when the line starts a field of its own ("ER- ||").
struct DocField {
    std::span<const std::string_view> lines;
    std::int64_t lineNumber;  ///< of the field line
    bool closed;              ///< false if the file ends inside the field

    /// Whether the field line itself ends the field.
    bool isOneLine() const { return lines.size() == 1 && isFieldEnd(lines.front()); }

    /// Of one line: the text between the prefix and the closing bars. Of several: the lines trimmed and joined by one
    /// blank, which is built in `storage`.
    std::string_view value(std::string& storage, ValueEnd end = ValueEnd::FirstBarOfLastLine) const;
};

/// The lines of one record as they were read, with any empty lines before it.
struct DocRecord {
    std::int64_t docnr = 0;
    std::int64_t lineNumber = 0;  ///< of the first line
    Rows lines;

    /// False for the lines after the file's last record end, such as one empty line.
    bool closed() const { return isRecordEnd(lines.back()); }

    /// Whether it holds nothing but blanks.
    bool isEmpty() const {
        return std::ranges::all_of(lines, [](std::string_view line) { return trimLeft(line).empty(); });
    }

    /// The field that starts at lines[index].
    DocField fieldAt(std::size_t index) const;

    /// The first field with that prefix.
    std::optional<DocField> field(std::string_view TagPrefix) const;

    template <class Visit>
    void forEachField(std::string_view TagPrefix, Visit visit) const {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (!isFieldLine(lines[index], TagPrefix)) continue;
            const DocField found = fieldAt(index);
            visit(found);
            index += found.lines.size() - 1;
        }
    }
};

/// Reads the next record into `record`, whose docnr goes up by one. False at the end of the file.
bool readRecord(LineReader& reader, DocRecord& record);

/// Calls visit(const DocRecord&) for each record, a last unclosed one too, and returns the number of closed ones.
/// A RowError of `visit` is placed at the record's first line.
template <class Visit>
std::int64_t forEachRecord(LineReader& reader, Visit visit) {
    DocRecord record;
    std::int64_t closedRecords = 0;
    try {
        while (readRecord(reader, record)) {
            visit(std::as_const(record));
            closedRecords += record.closed() ? 1 : 0;
        }
    } catch (const RowError& error) {
        failAt(reader.path(), record.lineNumber, error.what());
    }
    return closedRecords;
}

/// Writes a whole field, prefix and value, as one line. A bar at its end is kept apart from the field end, or the two
/// would end the record.
void writeField(LineWriter& writer, std::string_view field);
void writeField(LineWriter& writer, std::string_view prefix, std::string_view value);
/// A number never ends with a bar.
inline void writeField(LineWriter& writer, std::string_view prefix, std::int64_t number) {
    writer.line(prefix, number, '|');
}

/// The same for a field that also ends its record.
void writeLastField(LineWriter& writer, std::string_view field);

void writeRecordEnd(LineWriter& writer);

}  // namespace corvilan
