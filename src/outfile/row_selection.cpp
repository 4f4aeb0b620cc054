// Choosing rows by The List, by a file of keys or by chance.

#include <algorithm>
#include <random>

#include "common/multi_matcher.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "outfile/commands.h"

namespace corvilan::outfile {
namespace {

/// An empty string occurs in every row, an empty one too.
void copyRowsWithout(std::span<const std::string_view> strings, LineReader& reader, LineWriter& out) {
    // Leaves before the reader is touched, so no row is written. An empty list does not stop here,
    // since any_of is false for it.
    if (std::ranges::any_of(strings, &std::string_view::empty)) return;
    // Built once, ahead of the loop, so that one matcher serves all rows.
    const MultiMatcher unwanted(reader.work(), strings);
    reader.forEach([&](std::string_view row) {
        if (!unwanted.occursIn(row)) out.line(row);
    });
}

// Takes the reader by value, so the caller has to move it in. A whole line becomes one key: "A1"
// with a TAB and more text behind it would not match a first column "A1".
TextIndex readKeys(LineReader untFile) {
    untFile.requireLines();
    TextIndex keys;
    untFile.forEach([&](std::string_view key) { keys.insert(key); });
    return keys;
}

/// Draws without replacement: the first steps of a Fisher-Yates shuffle.
void writeSample(Rows& rows, std::int64_t size, std::mt19937_64& random, LineWriter& out) {
    // Before each step the rows below `drawn` are the sample so far and the rest are undrawn. A
    // size of 0 or less writes nothing; a size above the row count must be refused by the caller.
    for (std::int64_t drawn = 0; drawn < size; ++drawn) {
        out.work().keepAlive();
        // Both bounds are inclusive, hence the - 1. With 5 rows and a size of 2, the first draw
        // picks from 0 to 4 and the second from 1 to 4.
        std::uniform_int_distribution<std::size_t> undrawn(drawn, rows.size() - 1);
        // The swap moves the displaced row among the undrawn ones, so it can still be picked and
        // no position is drawn twice. It also reorders the caller's rows.
        std::swap(rows[drawn], rows[undrawn(random)]);
        out.line(rows[drawn]);
    }
}

}  // namespace

/// Edit out-files > Remove rows via words in The List
void RemoveRowsViaList_Click(Workbench& bench) {
    bench.describe(
        "This procedure removes rows, from the file of your choice, containing any of the strings in 'The List'. You "
        "may fill the list by typing strings in 'The Box' and then press 'Add to List'-button, or just by importing a "
        "text-file with the strings using the file-manager and 'View'-button. Remember to type in the new doc-file "
        "name!");
    const Path output = bench.typedPath();
    const Workbench::PassingPhase removing(bench, "Removing rows");
    LineReader reader = bench.read(bench.selectedFile());
    copyRowsWithout(bench.list.rows(), reader, bench.writeTyped());
    bench.selectFile(output);
    bench.preview(output);
    bench.setBox("Your new file is: " + output);
}

/// Edit out-files > Select rows via file
void SelRowsFile_Click(Workbench& bench) {
    bench.describe(
        "This routine selects rows from the selected file (by taking its first column string) to see if it is among "
        "the units listed in filename.unt. In this case the filename.unt must only have a list of units and no "
        "columns!");
    const Path target = bench.derivedPath("uot");
    bench.checkFilesFirst({bench.selectedFile()}, {target});
    // Opened ahead of the stages because its path supplies the first weight; after the move below,
    // `units` must not be read again.
    LineReader units = bench.read(bench.derivedPath("unt"));
    // Each file takes the time of its reading.
    LongWork::Stages stages(bench.work(),
                            {{"units", bytesToRead(units.path())}, {"rows", bytesToRead(bench.selectedFile())}});
    stages.start("units");
    const TextIndex keys = readKeys(std::move(units));
    stages.start("rows");
    std::int64_t found = 0;
    // Captures the count by reference, so the same function gives the running figure for progress
    // and the total at the end.
    const auto unitsFound = [&] { return concat("Units found: ", found); };
    const auto writeIfListed = [&](std::string_view row, LineWriter& out) {
        if (!keys.contains(splitAtTab(row).first)) return;
        out.line(row);
        // Counts rows, not distinct keys: two rows with the same listed first column add 2.
        ++found;
        bench.progress(unitsFound);
    };
    const Path output = editRows(bench, bench.selectedFile(), target, writeIfListed);
    bench.setBox(concat("The file with the new units is: ", output, ' ', unitsFound()));
}

/// Edit out-files > Random sample
void RandomSample_Click(Workbench& bench) {
    bench.describe(
        "This procedure samples rows from a file. You must have sample size in Max number box first! The result will "
        "be in filename.rnd");
    const Path output = bench.derivedPath("rnd");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {output});
    const std::int64_t size = bench.maxNumber().orDefault("1").integer();
    reader.requireLines();
    Rows rows = reader.readAll();
    // Can only be checked once all rows are in memory, and it comes before the writer is
    // requested. A size of 11 for 10 rows would otherwise end in a draw from 10 to 9.
    if (size > std::ssize(rows)) throw Refusal{"Too large sample size"};
    // The generator lives in the bench's state and is passed by reference, so each sample carries
    // on from where the last one left it.
    writeSample(rows, size, bench.state.random, bench.write(output));
    bench.showResult(output, concat(lookAt(output), "  Sampled ", bench.maxNumber().text(), " from ", rows.size()));
}

}  // namespace corvilan::outfile
