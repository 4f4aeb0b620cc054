/*
 * Turns one kind of field of a doc-file into a flat list of units with the running total after
 * each record. The public parsers differ only in the FieldRules they hand to gatherUnits, which
 * joins the lines of each matching field, cuts the value, drops stop words and appends what is
 * left.
 */
#include "prep/unsorted_parsers.h"

#include "common/stop_words.h"
#include "prep/field_values.h"

namespace corvilan::prep {
namespace {

// The blank that ends each literal matters at the seam: without it "with" and "you" would become
// one word.
constexpr std::string_view titleStopWords =
    " a an and are as at be but by for from had have he her his in is it not of on or that the this to was which with "
    "you - 1 2 3 4 5 6 7 8 9 ";

// The parsers fill this by position or by designator, so the order of the members is part of its
// use. The views own nothing; their text must outlive the call of gatherUnits.
struct FieldRules {
    std::string_view TagPrefix;
    std::string_view lineJoint{};
    std::string_view separator = ";";
    std::string_view stopWords{};
    bool yearInFront = false;
};

/// The lines keep their blanks, but for the indentation.
std::string untrimmedValue(const DocField& field, std::string_view lineJoint) {
    requireClosed(field);
    std::string value;
    for (std::size_t i = 0; i < field.lines.size(); ++i) {
        std::string_view line = field.lines[i];
        line = i == 0 || line.starts_with(indentation) ? dropFirst(line, tagPrefixLength) : trimLeft(line);
        const bool isLast = i + 1 == field.lines.size();
        if (isLast) line = withoutClosingBars(trimRight(line));
        // A last line that held nothing but closing bars is empty by now and gets no joint, so the
        // value does not end in a stray one.
        if (i > 0 && !(isLast && line.empty())) value += lineJoint;
        value += line;
    }
    return value;
}

std::string_view journalYearOf(const DocRecord& record) {
    std::string_view year;
    for (const std::string_view line : record.lines) {
        // The year is the four characters after the line's first ", ": "JN- NATURE, 1999, V400|"
        // gives "1999". If several lines qualify, the last one wins; if none does, the year stays
        // empty.
        const std::size_t comma = isFieldLine(line, journalPrefix) ? line.find(", ") : npos;
        if (comma != npos) year = withoutClosingBars(line.substr(comma + 2)).substr(0, 4);
    }
    return year;
}

PreparedUnits gatherUnits(LineReader& docFile, const FieldRules& rules) {
    const TextIndex stopWords = stopWordsOf(rules.stopWords);
    PreparedUnits result;
    Units units;
    forEachRecord(docFile, [&](const DocRecord& record) {
        const std::string front = rules.yearInFront ? concat(journalYearOf(record), ' ') : "";
        record.forEachField(rules.TagPrefix, [&](const DocField& field) {
            const std::string value = untrimmedValue(field, rules.lineJoint);
            cutAtEach(value, rules.separator, units);
            for (const std::string_view unit : units) {
                // A field that consists of a single unit keeps it even if it is a stop word.
                if (units.size() == 1 || !stopWords.contains(unit)) result.PrepUnits.add(concat(front, unit));
            }
        });
        const std::size_t total = result.PrepUnits.size();
        // A closed record gets an entry even without units, which keeps the index equal to the
        // record's position. Closed records with 2, 0 and 3 units give 0, 2, 2, 5, so the third
        // owns units 2 to 4, counted from 0.
        if (record.closed() || total > result.PrepRecordEnds.back()) result.PrepRecordEnds.push_back(total);
    });
    return result;
}

}  // namespace

PreparedUnits Semiseparated(LineReader& docFile, std::string_view oldTag) {
    const std::string TagPrefix = checkedTagPrefix(oldTag);
    return gatherUnits(docFile, {TagPrefix});
}

PreparedUnits Author(LineReader& docFile) { return gatherUnits(docFile, {"AU- "}); }

PreparedUnits Addresses(LineReader& docFile) { return gatherUnits(docFile, {"CS- "}); }

PreparedUnits Descriptors(LineReader& docFile) { return gatherUnits(docFile, {.TagPrefix = "DE- ", .lineJoint = " "}); }

PreparedUnits AuthorYear(LineReader& docFile) {
    return gatherUnits(docFile, {.TagPrefix = "AU- ", .yearInFront = true});
}

PreparedUnits TitleWords(LineReader& docFile) {
    // The joint has to be a blank here, or the last word of a line would fuse with the first of
    // the next.
    return gatherUnits(docFile, {.TagPrefix = "TI- ", .lineJoint = " ", .separator = " ", .stopWords = titleStopWords});
}

}  // namespace corvilan::prep
