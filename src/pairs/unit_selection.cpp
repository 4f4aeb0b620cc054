// Choosing the units to be paired, in The List or through a file.

#include "common/rows.h"
#include "pairs/choices.h"
#include "pairs/commands.h"

namespace corvilan::pairs {
namespace {

/// Drops an empty first row, and then the unmarked rows up to the next empty one.
void keepMarkedRows(TheList& list) {
    std::vector<std::string_view> rows;
    std::vector<bool> marks;
    bool pastEmptyRow = false;
    // An empty first row has to be skipped here: it would set pastEmptyRow at once, and then every
    // row would be kept.
    for (std::size_t i = !list.empty() && list[0].empty() ? 1 : 0; i < list.size(); ++i) {
        // The empty row itself stays, and so does everything after it. With only a marked, the
        // rows a, b, empty, c become a, empty, c.
        pastEmptyRow = pastEmptyRow || list[i].empty();
        if (!pastEmptyRow && !list.isMarked(i)) continue;
        rows.emplace_back(list[i]);
        marks.push_back(list.isMarked(i));
    }
    list.replace(rows);
    // The marks are set again by the new positions, since dropped rows have moved the others up.
    for (std::size_t i = 0; i < marks.size(); ++i) list.setMarked(i, marks[i]);
}

// Takes the reader over, so it is gone when the rows have been read.
Rows readUnitFile(LineReader reader, bool needsFrequencies) {
    reader.requireLines();
    Rows rows;
    reader.forEach([&](std::string_view row) {
        if (needsFrequencies && row.find('\t') == npos) failWithoutTab();
        rows.add(row);
    });
    return rows;
}

}  // namespace

/// Analyze > Co-occurrence > Select units via listbox
void SelectUnits_Click(Workbench& bench) {
    // The second row is tested because the first may be the empty one that keepMarkedRows drops.
    const bool hasSecondRow = bench.list.size() > 1 && !bench.list[1].empty();
    if (!endsWithText(bench.fileLabel(), "cit") && !hasSecondRow) {
        bench.describe(
            "You must select units from cit-file. Put it in the list box and then select the rows you want!");
    }
    keepMarkedRows(bench.list);
}

/// Analyze > Co-occurrence > Select Units via file
void SelFromFile_Click(Workbench& bench) {
    LineReader units = bench.read(bench.derivedPath("unt"));
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("uot")});
    const bool withFrequencies = askForFrequencySuffix(bench);
    if (bench.fileLabel().empty()) {
        bench.describe(
            "You must select an out-file, and you must also have made the unt-file containing the units that you "
            "want. The unt-file must have number+tab+unit in each row, sorted ascending by unit!\r"
            "The filename.uot will be a reduced outfile containing only the selected units!");
    }
    // Each file takes the time of its reading.
    LongWork::Stages stages(units.work(),
                            {{"units", bytesToRead(units.path())}, {"rows", bytesToRead(bench.selectedFile())}});
    stages.start("units");
    // The reader is given away here, so its path and work had to be used for the stages before.
    // The rows get a name of their own because they must outlast the index, whose entries are
    // views.
    const Rows unitRows = readUnitFile(std::move(units), withFrequencies);
    const RowsByUnit wanted = indexByUnit(bench.work(), unitRows);
    stages.start("rows");

    std::int64_t found = 0;
    const auto writeIfWanted = [&](std::string_view row, LineWriter& out) {
        // Rows are matched by their text after the first TAB; the document number before it plays
        // no part.
        const std::string_view* unitRow = wanted.find(afterFirstTab(row));
        if (!unitRow) return;
        // With frequencies, the row "12", TAB, "ABC" and the unit row "5", TAB, "ABC" give "12",
        // TAB, "ABC$5".
        withFrequencies ? out.line(row, '$', firstColumn(*unitRow)) : out.line(row);
        ++found;
        bench.progress([&] { return concat("Units found: ", found); });
    };
    const Path output = editRows(bench, bench.selectedFile(), bench.derivedPath("uot"), writeIfWanted);
    // If nothing was found, the number is left blank instead of shown as 0.
    bench.setBox(concat("The file with the new units is: ", output, " Units found: ", found > 0 ? concat(found) : ""));
}

}  // namespace corvilan::pairs
