// The two joins of an out-file with its doc-file: a field to the rows, and the rows to a new field.

#include <algorithm>
#include <unordered_map>

#include "common/encoding.h"
#include "common/long_work.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "prep/commands.h"
#include "prep/field_values.h"

namespace corvilan::prep {
namespace {

std::int64_t toDocnr(std::string_view text) {
    const std::int64_t docnr = toInteger(text);
    const bool isWhole = std::ranges::all_of(text, isDigit) || toNumber(text) == static_cast<double>(docnr);
    if (docnr < 0 || !isWhole) throw RowError(concat(inQuotes(text), " is not a document number"));
    return docnr;
}

struct WantedField {
    std::string TagPrefix;
    std::string_view (*partOf)(std::string_view value) = [](std::string_view value) { return value; };
};

WantedField askWantedField(Workbench& bench) {
    if (equalText(bench.oldTag(), "JN")) return {std::string(journalPrefix), journalTitleOf};
    if (equalText(bench.oldTag(), "PY") && bench.ask(yearFromJournalQuestion)) {
        return {std::string(journalPrefix), publicationYearOf};
    }
    return {bench.oldTag() + "- "};
}

/// Indexed by docnr, so the first is empty. Of a repeated field the last counts.
Rows valuesByDocnr(LineReader& docFile, const WantedField& wanted) {
    Rows values;
    values.add("");
    std::string storage;
    forEachRecord(docFile, [&](const DocRecord& record) {
        std::string_view value = "No field";
        record.forEachField(wanted.TagPrefix,
                            [&](const DocField& field) { value = wanted.partOf(closedValue(field, storage)); });
        if (record.closed()) values.add(value);
    });
    return values;
}

/// "jn1", or one further for a name that ends with a digit.
std::string joinedEnding(std::string_view name) {
    const char last = name.back();
    if (isDigit(last)) return concat("jn", last - '0' + 1);
    if (isBeyondAscii(last) || rankOf(last) > rankOf('9')) return "jn1";
    throw Error(concat("The name ", name, " ends with neither a letter nor a digit."));
}

using UnitsByDocnr = std::unordered_map<std::int64_t, std::string>;

/// Each document's units in row order, joined by "; ".
UnitsByDocnr joinUnits(LineReader& outFile) {
    outFile.requireLines();
    UnitsByDocnr units;
    outFile.forEach([&](std::string_view row) {
        const auto [docnr, unit] = splitAtTab(row);
        const auto [entry, isFirst] = units.try_emplace(toDocnr(docnr));
        appendTo(entry->second, isFirst ? "" : "; ", unit);
    });
    return units;
}

/// Copies the records, each with its new field before its first line that begins with `TagPrefix`.
void insertField(LineReader& docFile, LineWriter& writer, std::string_view TagPrefix, std::string_view newPrefix,
                 const UnitsByDocnr& units) {
    forEachRecord(docFile, [&](const DocRecord& record) {
        const auto place = std::ranges::find_if(record.lines, [&](auto line) { return isFieldLine(line, TagPrefix); });
        writer.lines(std::span(record.lines.begin(), place));
        if (place == record.lines.end()) return;
        const auto found = units.find(record.docnr);
        writeField(writer, found == units.end() ? concat(newPrefix) : concat(newPrefix, found->second));
        writer.lines(std::span(place, record.lines.end()));
    });
}

}  // namespace

/// Panel > Add field to units
void Command1_Click(Workbench& bench) {
    bench.describe("This procedure adds data from a field (defined by the tag) to an out- or oux-file!");
    if (bench.oldTag().empty()) throw Refusal{"You must set a valid field tag!"};
    const bool slash = bench.ask("Do you wish to use  /  as delimiter rather than a tab?");
    const Path input = bench.useSelectedFile();
    const WantedField wanted = askWantedField(bench);
    const Workbench::PassingPhase adding(bench, "Adding the field to the units");
    LineReader docFile = bench.read(bench.derivedPath("doc"));
    // Each file takes the time of its reading, as measured: a byte of units, which is joined to its field and written,
    // five times as long as a byte of the records.
    LongWork::Stages stages(docFile.work(),
                            {{"records", bytesToRead(docFile.path())}, {"units", 5 * bytesToRead(input)}});
    stages.start("records");
    const Rows values = valuesByDocnr(docFile, wanted);
    const std::int64_t records = std::ssize(values) - 1;
    const Path target = bench.derivedPath(joinedEnding(bench.selectedName()));
    bench.confirmOverwrite(target);
    stages.start("units");

    const Path output = editRows(bench, input, target, [&](std::string_view row, LineWriter& out) {
        const std::string_view first = firstColumn(row);
        const std::int64_t docnr = toDocnr(first);
        if (docnr > records || records == 0) {
            throw RowError(concat(fileNameOf(docFile.path()), " has no record ", docnr));
        }
        const std::string_view value = values[docnr];
        out.write(row);
        if (first.size() == row.size()) out.write('\t');
        out.line(slash ? '/' : '\t', slash && value.empty() ? "No data" : value);
    });
    bench.showEvenIfHidden(output, "READY! Have a look at the file: " + output);
}

/// Panel > Add new field to docs
void Command22_Click(Workbench& bench) {
    bench.describe(
        "This procedure adds a field with the new tag to documents using the selected out-type file "
        "(recordnr+tab+data). You must also set Old Tag, since the New field will be inserted before that tag.\r"
        " Remember to choose an old tag that is exists in every record!\r"
        "This procedure can be used for standardization! Also, type in the new doc-file name!");
    if (bench.oldTag().empty() || bench.typedPath().find('?') != npos) {
        throw Refusal{"Set field tag and new doc filename"};
    }
    checkTagLength(bench.newTag());
    const std::string TagPrefix = checkedTagPrefix(bench.oldTag());
    const std::string newPrefix = tagPrefixOf(bench.newTag());

    LineReader outFile = bench.read(bench.useSelectedFile());
    LineReader docFile = bench.read(bench.derivedPath("doc"));
    bench.checkTypedOutput();
    const Workbench::PassingPhase adding(bench, "Adding the field to the docs");
    // Each file takes the time of its reading.
    LongWork::Stages stages(bench.work(),
                            {{"units", bytesToRead(outFile.path())}, {"records", bytesToRead(docFile.path())}});
    stages.start("units");
    const UnitsByDocnr units = joinUnits(outFile);
    stages.start("records");
    insertField(docFile, bench.writeTyped(), TagPrefix, newPrefix, units);
    bench.refreshFiles();
    bench.setBox(concat("READY! Have a look at : ", bench.typedPath(), " New tag is: ", newPrefix));
}

}  // namespace corvilan::prep
