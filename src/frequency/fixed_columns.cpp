// Frequency lists over files whose rows have fixed columns. No control starts these commands.

#include <ctime>

#include "common/numbers.h"
#include "common/runs.h"
#include "common/sorters.h"
#include "common/sorting.h"
#include "frequency/commands.h"
#include "frequency/min_frequency.h"
#include "frequency/unit_list.h"
#include "import/doc_file.h"
#include "prep/commands.h"

namespace corvilan::frequency {
namespace {

using RowGroup = std::span<const std::string_view>;

/// The docnr or count that begins a row.
constexpr std::size_t numberWidth = 7;
constexpr std::size_t groupNumberWidth = 9;
constexpr std::size_t printZoneWidth = 14;

// The number of characters before the text by which rows are grouped.
constexpr std::size_t unitOffset = numberWidth + 1;
constexpr std::size_t keyOffset = 29;
constexpr std::size_t countedKeyOffset = numberWidth + 1 + groupNumberWidth + 1 + keyOffset;

constexpr std::string_view distributionIsReady = "The citation distribution is ready. Look at: ";

std::string rightJustified(std::size_t number, std::size_t width) {
    std::string digits = concat(number);
    return digits.insert(0, width - std::min(width, digits.size()), ' ');
}

std::string upToNextPrintZone(std::string_view text) {
    return concat(text, std::string(printZoneWidth - text.size() % printZoneWidth, ' '));
}

/// The local time as 14:05:09.
std::string timeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[sizeof "00:00:00"];
    return {text, std::strftime(text, sizeof text, "%H:%M:%S", &local)};
}

/// Visits each run of neighbouring rows that are equal from `offset` on.
template <class Visit>
void forEachGroup(LongWork& work, RowGroup rows, std::size_t offset, Visit visit) {
    const auto sameKey = [=](auto a, auto b) { return equalText(dropFirst(a, offset), dropFirst(b, offset)); };
    forEachRun(work, rows, sameKey, visit);
}

/// Old Tag stands in until Prep has been run.
std::string preparedTagPrefix(const Workbench& bench) {
    return bench.state.TagPrefix.empty() ? tagPrefixOf(bench.oldTag()) : bench.state.TagPrefix;
}

/// One value for each record that has both the field and cited references.
Rows valuesOfCitingRecords(LineReader& docFile, std::string_view TagPrefix) {
    Rows values;
    std::string storage;
    forEachRecord(docFile, [&](const DocRecord& record) {
        const auto field = record.field(TagPrefix);
        if (field && record.field("CR- ")) values.add(field->value(storage, ValueEnd::ClosingBars));
    });
    return values;
}

/// `values`, if given, has a further column for each docnr.
Rows readUnitRows(LineReader& reader, const UnitList& units, TheList& notes, const Rows* values, UnitTally& tally) {
    Rows rows;
    std::string text;
    tally = units.read(reader, notes, [&](const UnitRow& row) {
        text.assign(row.docPart).append(row.unit);
        if (values) {
            const std::int64_t docnr = toInteger(std::string_view(text).substr(0, numberWidth));
            if (docnr < 1 || docnr > std::ssize(*values)) {
                throw Error(concat("The doc-file has no value for document ", docnr, " in the prepared field."));
            }
            appendTo(text, '\t', (*values)[docnr - 1]);
        } else if (row.docPart.empty()) {
            failWithoutTab();
        }
        rows.add(text);
    });
    if (rows.empty()) units.failEmpty(reader, tally);
    return rows;
}

/// Each row behind the size and the running number of its group.
Rows withGroupCounts(LongWork& work, const Rows& rows) {
    Rows counted;
    std::size_t groupNumber = 0;
    std::string text;
    forEachGroup(work, rows, keyOffset, [&](RowGroup group) {
        const std::string counts = concat(rightJustified(group.size(), numberWidth), ' ',
                                          rightJustified(++groupNumber, groupNumberWidth), ' ');
        for (const std::string_view row : group) {
            work.keepAlive();
            counted.add(text.assign(counts).append(row));
        }
    });
    return counted;
}

}  // namespace

/// From name.out to name.cit, whichever file of that name is selected. Fractionalize has another meaning here: the
/// units are counted together with the field of name.doc that Prep last cut.
void CitationDistribution(Workbench& bench) {
    LineReader reader = bench.read(bench.derivedPath("out"));
    const UnitList units{fixedColumnUnitTypeNamed(bench.unitType()), bench.isTicked(Option::RemoveDuplicates)};
    const double minimum = MinFrequency(bench);
    std::optional<Rows> values;
    if (bench.isTicked(Option::Fractionalize)) {
        LineReader docFile = bench.read(bench.derivedPath("doc"));
        values = valuesOfCitingRecords(docFile, preparedTagPrefix(bench));
    }
    LineWriter& writer = bench.write(bench.derivedPath("cit"));

    UnitTally tally;
    Rows rows = readUnitRows(reader, units, bench.list, values ? &*values : nullptr, tally);
    Bubble(bench.work(), rows);
    std::vector<RowGroup> groups;
    forEachGroup(bench.work(), rows, unitOffset, [&](RowGroup group) {
        if (static_cast<double>(group.size()) >= minimum) groups.push_back(group);
    });
    if (bench.isTicked(Option::SortDescending)) {
        stableSort(bench.work(), groups, [](RowGroup a, RowGroup b) { return a.size() > b.size(); });
    }
    for (const RowGroup group : groups) {
        writer.line(rightJustified(group.size(), numberWidth), ' ', dropFirst(group.back(), unitOffset));
    }
    bench.refreshFiles();
    bench.setBox(concat(distributionIsReady, writer.path(), "Unique cases: ", groups.size(), withoutYearText(tally)));
}

/// From sortfil1.doc, which is sorted by key, to sortfil2.doc in the data folder.
void InsertCitationCounts(Workbench& bench) {
    LineReader reader = bench.read(bench.inDataFolder("sortfil1.doc"));
    LineWriter& writer = bench.write(bench.inDataFolder("sortfil2.doc"));
    Rows rows = withGroupCounts(bench.work(), reader.readAll());
    const std::string sortStart = timeOfDay();
    const auto fromTabOrWhole = [](std::string_view row) {
        const std::size_t tab = row.find('\t');
        return tab == npos ? row : row.substr(tab);
    };
    sortBy(bench.work(), rows, fromTabOrWhole, Sorter::Comb);
    writer.lines(rows);
    writer.close();
    const std::string sortEnd = timeOfDay();
    bench.setBox(concat("Sortstart: ", sortStart, "  Sortend: ", sortEnd, " Citations inserted"));
}

void DataPreparation(Workbench& bench) {
    // Prep reads the whole doc-file, the counts only its out-file.
    LongWork::Stages stages(bench.work(), {{"prep", 3}, {"counts", 1}});
    stages.start("prep");
    bench.call(prep::cmdPrepare_Click);
    stages.start("counts");
    InsertCitationCounts(bench);
    bench.setBox("The Data Preparation Routine is Ready!");
}

/// One row for each group of the counted rows in name.out.
void CitationListFromCounts(Workbench& bench) {
    bench.setBox("");
    LineReader reader = bench.read(bench.derivedPath("out"));
    const double minimum = MinFrequency(bench);
    LineWriter& writer = bench.write(bench.derivedPath("cit"));
    std::optional<std::string> groupKey;
    reader.forEach([&](std::string_view row) {
        const std::string_view key = dropFirst(row, countedKeyOffset);
        if (groupKey && equalText(key, *groupKey)) return;
        groupKey = key;
        const std::string_view size = row.substr(0, numberWidth);
        if (static_cast<double>(toInteger(size)) >= minimum) writer.line(upToNextPrintZone(size), key);
    });
    writer.close();
    bench.setFileLabel("");
    bench.setBox(concat(distributionIsReady, writer.path()));
}

void writeRanked(std::span<const std::string_view> units, LineWriter& writer) {
    std::int64_t position = 0;
    for (const std::uint32_t index : textOrder(writer.work(), units)) {
        writer.line(upToNextPrintZone(concat(' ', ++position, ' ')), units[index]);
    }
}

/// Ranks the units that Prep still holds. Prep writes all of them out, so between commands there are none.
void SortAscendRef(Workbench& bench) {
    bench.setBox("Start sorting");
    const Path folder = bench.inDataFolder("vyxdata");
    makeMissingFolders(folder);
    writeRanked({}, bench.write(joinPath(folder, "sortref.doc")));
    bench.closeOutputs();
    bench.setBox("Ready sorting!");
}

}  // namespace corvilan::frequency
