#include "prep/field_values.h"

#include <algorithm>

#include "common/sorters.h"

namespace corvilan::prep {
namespace {

[[noreturn]] void failUnclosed(std::string_view fieldLine) {
    throw RowError(concat("the file ends inside the ", fieldLine.substr(0, tagPrefixLength),
                          "field of the record that starts here"));
}

std::string_view continuedReference(std::string_view line, Indentation indent) {
    if (indent == Indentation::Trimmed) return withoutRecordEnd(trim(line));
    const std::string_view reference = dropFirst(line, indentation.size());
    return line.starts_with(indentation) ? withoutRecordEnd(reference) : reference;
}

}  // namespace

void checkTagLength(std::string_view tag) {
    if (tag.size() > 2) throw Refusal{"Only two tag-letters allowed"};
}

std::string checkedTagPrefix(std::string_view oldTag, std::string_view textIfEmpty) {
    if (oldTag.empty()) throw Refusal{std::string(textIfEmpty)};
    checkTagLength(oldTag);
    std::string TagPrefix = tagPrefixOf(oldTag);
    if (TagPrefix == referencesPrefix) throw Refusal{"Cited Reference not allowed yet!"};
    return TagPrefix;
}

void requireClosed(const DocField& field) {
    if (!field.closed) failUnclosed(field.lines.front());
}

std::string_view closedValue(const DocField& field, std::string& storage) {
    requireClosed(field);
    return field.value(storage, ValueEnd::ClosingBars);
}

std::string_view journalTitleOf(std::string_view journalField) {
    const std::size_t comma = journalField.find(',');
    if (comma != npos) return journalField.substr(0, comma);
    throw RowError(concat("the JN- field ", inQuotes(journalField), " of the record that starts here has no comma"));
}

std::string_view publicationYearOf(std::string_view journalField) {
    const std::size_t comma = journalField.find(',');
    return comma == npos ? "Not found" : dropFirst(journalField, comma + 2).substr(0, 4);
}

void cutAtEach(std::string_view value, std::string_view separator, Units& units) {
    split(value, separator, units);
    if (units.size() > 1) std::ranges::transform(units, units.begin(), trimLeft);
}

void sortedReferencesOf(LongWork& work, const DocRecord& record, Indentation indent, Units& references) {
    references.clear();
    auto line = std::ranges::find_if(record.lines, [](auto text) { return isFieldLine(text, referencesPrefix); });
    if (line == record.lines.end()) return;
    if (!record.closed()) failUnclosed(*line);
    references.push_back(withoutRecordEnd(dropFirst(*line, tagPrefixLength)));
    // The line that ends the record with a field of its own ("ER- ||") holds no reference.
    const auto end =
        record.lines.end() - (line + 1 < record.lines.end() && startsFieldAndEndsRecord(record.lines.back()));
    while (++line < end) references.push_back(continuedReference(*line, indent));
    BubbDuplicate(work, references);
}

void failWithoutReferences(const Path& docFile) { failAt(docFile, 0, "no record has a CR- field"); }

}  // namespace corvilan::prep
