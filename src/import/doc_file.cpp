#include "import/doc_file.h"

namespace corvilan {

std::string tagPrefixOf(std::string_view tag) { return toUpper(trim(tag)) + "- "; }

std::string_view DocField::value(std::string& storage, ValueEnd end) const {
    const std::string_view start = dropFirst(lines.front(), tagPrefixLength);
    if (lines.size() == 1) return withoutClosingBars(start);
    storage = trim(start);
    for (const std::string_view line : lines.subspan(1, lines.size() - 2)) appendTo(storage, ' ', trim(line));
    std::string_view last = trim(lines.back());
    if (closed) last = end == ValueEnd::ClosingBars ? withoutClosingBars(last) : last.substr(0, last.find('|'));
    if (!last.empty()) appendTo(storage, ' ', last);
    return storage;
}

DocField DocRecord::fieldAt(std::size_t index) const {
    const auto rest = std::span<const std::string_view>(lines).subspan(index);
    std::size_t count = 1;
    bool ended = isFieldEnd(rest.front());
    while (!ended && count < rest.size()) ended = isFieldEnd(trimRight(rest[count++]));
    return {rest.first(count), lineNumber + static_cast<std::int64_t>(index), ended};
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
    while (const auto line = reader.next()) {
        record.lines.add(*line);
        if (isRecordEnd(*line)) break;
    }
    return true;
}

void writeField(LineWriter& writer, std::string_view field) { writer.line(field, isFieldEnd(field) ? " |" : "|"); }

void writeField(LineWriter& writer, std::string_view prefix, std::string_view value) {
    writer.write(prefix);
    writeField(writer, value);
}

void writeLastField(LineWriter& writer, std::string_view field) {
    writer.line(field, isFieldEnd(field) ? " ||" : "||");
}

void writeRecordEnd(LineWriter& writer) { writer.line("ER- ||"); }

}  // namespace corvilan
