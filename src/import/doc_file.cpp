/*
 * Reads doc-files record by record, finds the fields in them and writes fields back with their end
 * marks. readRecord collects the lines of a record, field and fieldAt mark off a run of them, and
 * DocField::value joins that run into one text. Fields view the record's lines, so they must not
 * be used after the next readRecord, which clears them.
 */
#include "import/doc_file.h"

namespace corvilan {

std::string tagPrefixOf(std::string_view tag) { return toUpper(trim(tag)) + "- "; }

std::string_view DocField::value(std::string& storage, ValueEnd end) const {
    const std::string_view start = dropFirst(lines.front(), tagPrefixLength);
    // Nothing has to be joined, so the result points into the line itself and `storage` stays
    // untouched.
    if (isOneLine() || (lines.size() == 1 && !closed)) return withoutClosingBars(start);
    storage = trim(start);
    // False for a field that was cut off before a line such as "ER- ||" or by the end of the file;
    // all its lines then count whole.
    const bool endsOnLastLine = lines.size() > 1 && isFieldEnd(lines.back());
    for (const std::string_view line : lines.subspan(1, lines.size() - 1 - (endsOnLastLine ? 1 : 0))) {
        appendTo(storage, ' ', trim(line));
    }
    if (!endsOnLastLine) return storage;
    std::string_view last = trim(lines.back());
    // A last line "a|b|" gives "a" by default and "a|b" with ClosingBars.
    last = end == ValueEnd::ClosingBars ? withoutClosingBars(last) : last.substr(0, last.find('|'));
    if (!last.empty()) appendTo(storage, ' ', last);
    return storage;
}

DocField DocRecord::fieldAt(std::size_t index) const {
    const auto rest = std::span<const std::string_view>(lines).subspan(index);
    std::size_t count = 1;
    bool ended = isFieldEnd(rest.front());
    while (!ended && count < rest.size()) ended = isFieldEnd(rest[count++]);
    // The count must exceed one, so that a field starting on the closing line itself keeps that
    // line.
    const bool runsIntoRecordEnd = count > 1 && count == rest.size() && startsFieldAndEndsRecord(rest.back());
    return {rest.first(count - (runsIntoRecordEnd ? 1 : 0)), lineNumber + static_cast<std::int64_t>(index), ended};
}

std::optional<DocField> DocRecord::field(std::string_view TagPrefix) const {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (isFieldLine(lines[index], TagPrefix)) return fieldAt(index);
    }
    return std::nullopt;
}

bool readRecord(LineReader& reader, DocRecord& record) {
    if (reader.atEnd()) return false;
    ++record.docnr;
    record.lineNumber = reader.lineNumber() + 1;
    record.lines.clear();
    // If the file ends before a record end, the lines read so far still make a record, and
    // closed() tells the difference.
    while (const auto line = reader.next()) {
        record.lines.add(*line);
        if (isRecordEnd(*line)) break;
    }
    return true;
}

void writeField(LineWriter& writer, std::string_view field) { writer.line(field, field.ends_with('|') ? " |" : "|"); }

void writeField(LineWriter& writer, std::string_view prefix, std::string_view value) {
    writer.write(prefix);
    writeField(writer, value);
}

void writeLastField(LineWriter& writer, std::string_view field) {
    writer.line(field, field.ends_with('|') ? " ||" : "||");
}

void writeRecordEnd(LineWriter& writer) { writer.line("ER- ||"); }

}  // namespace corvilan
