// Sorting the current file in place, and the units within each of its documents.

#include <algorithm>

#include "common/long_work.h"
#include "common/numbers.h"
#include "common/sorters.h"
#include "common/sorting.h"
#include "outfile/commands.h"

namespace corvilan::outfile {
namespace {

constexpr std::size_t rowsShownAfterSort = 1000;
constexpr std::string_view sortingCompleted = "Sorting completed...";

using TextKey = std::string_view (*)(std::string_view row);

std::string_view wholeRow(std::string_view row) { return row; }
std::string_view beforeTab(std::string_view row) { return splitAtTab(row).first; }
std::string_view afterTab(std::string_view row) { return splitAtTab(row).rest; }
double numberBeforeTab(std::string_view row) { return toNumber(beforeTab(row)); }

/// The current file in memory. The file on the disk is untouched until save() has written all rows.
class FileSort {
public:
    explicit FileSort(Workbench& bench) : bench_(bench), path_(bench.currentFile()) {
        LineReader reader = bench.read(path_);
        reader.requireLines();
        stages_.start("reading");
        rows_ = reader.readAll();
        bench.phase(concat("I am now sorting this n of units: ", rows_.size()));
    }

    template <class KeyOf>
    void sort(KeyOf keyOf, Sorter sorter, Order order) {
        stages_.start("sorting");
        inFile(path_, [&] { sortBy(bench_.work(), rows_, keyOf, sorter, order); });
    }

    void showFirstRows(std::size_t most) { bench_.showRows(RowSpan(rows_).first(std::min(most, rows_.size()))); }

    void announceWriting() { bench_.phase("Sorting finished and now writing..."); }

    void save() {
        stages_.start("writing");
        LineWriter& out = bench_.rewrite(path_);
        out.lines(rows_);
        out.close();
    }

private:
    Workbench& bench_;
    Path path_;
    Rows rows_;
    /// As measured on 100,000 references, sorted as text and as numbers: a replacement is on the disk before it takes
    /// the file's place.
    LongWork::Stages stages_{bench_.work(), {{"reading", 10}, {"sorting", 54}, {"writing", 36}}};
};

void sortAsNumbers(Workbench& bench, Sorter sorter, Order order) {
    FileSort file(bench);
    file.sort(numberBeforeTab, sorter, order);
    file.announceWriting();
    file.save();
    bench.setBox(std::string(sortingCompleted));
}

enum class Writing { Announced, Silent };

void sortAsText(Workbench& bench, TextKey keyOf, Order order, Writing writing = Writing::Announced) {
    FileSort file(bench);
    file.sort(keyOf, Sorter::Comb, order);
    if (writing == Writing::Announced) file.announceWriting();
    file.save();
    file.showFirstRows(rowsShownAfterSort);
    bench.setBox(order == Order::Ascending ? "Now yor file is sorted ascending:" + bench.currentFile()
                                           : std::string(sortingCompleted));
}

TextKey askForColumn(Workbench& bench) {
    return bench.ask("Do you wish to sort by 1st column?") ? beforeTab : afterTab;
}

bool allUnitsAreNumbers(LineReader reader) {
    while (const auto row = reader.next()) {
        if (!tryNumber(afterFirstTab(*row))) return false;
    }
    return true;
}

}  // namespace

/// Edit out-files > Sort numeric > ...ascending by first column
void SortNumAscen_Click(Workbench& bench) { sortAsNumbers(bench, Sorter::Comb, Order::Ascending); }

/// Edit out-files > Sort numeric > ..descending by first column
void SortNumDesc_Click(Workbench& bench) {
    bench.describe("This procedure sorts descending and OVERWRITES the old file! Do not use out-files!");
    sortAsNumbers(bench, Sorter::Quick, Order::Descending);
}

/// Edit out-files > Sort alphabetic > Sort text rows > Sort rows ascending from first character
void SortRowsAsc_Click(Workbench& bench) {
    bench.describe("This procedure sorts rows ascending and OVERWRITES the old file! Do not use out-files!");
    sortAsText(bench, wholeRow, Order::Ascending);
}

/// Edit out-files > Sort alphabetic > Sort text rows > Sort rows descending from first character
void SortRowDesc_Click(Workbench& bench) {
    bench.describe("This procedure sorts rows descending and OVERWRITES the old file! Do not use out-files!");
    sortAsText(bench, wholeRow, Order::Descending, Writing::Silent);
}

/// Edit out-files > Sort alphabetic > Sort by 1st or 2nd column > ...ascending
void SortSecColAsc_Click(Workbench& bench) {
    bench.describe("This procedure sorts rows ascending by second column and OVERWRITES the old file!");
    sortAsText(bench, askForColumn(bench), Order::Ascending);
}

/// Edit out-files > Sort alphabetic > Sort by 1st or 2nd column > ...descending
void SortSecColDesc_Click(Workbench& bench) {
    bench.describe("This procedure sorts rows descending by second column and OVERWRITES the old file!");
    sortAsText(bench, askForColumn(bench), Order::Descending);
}

/// Edit out-files > Sort units within docs
void SortUnitsWithinDocs_Click(Workbench& bench) {
    bench.describe("This procedure sorts units within a doc and writes to filename.srt");
    const Path output = bench.derivedPath("srt");
    const Workbench::PassingPhase sorting(bench, "Sorting units within docs");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {output});
    reader.requireLines();
    const bool checksNumbers = bench.state.NumericWithinDoc;
    // As measured: the check of the units reads the file once, and sorting each document takes all but a trifle.
    LongWork::Stages stages(reader.work(), {{"checking", checksNumbers ? 1.0 : 0.0}, {"sorting", 200}});
    stages.start("checking");
    const bool numeric = checksNumbers && allUnitsAreNumbers(bench.read(reader.path()));
    LineWriter& out = bench.rewrite(output);  // A bad row must leave no half-written result.
    stages.start("sorting");
    forEachDocument(reader, [&](Rows& rows) {
        numeric ? BubbArrayCocitNum(bench.work(), rows) : BubbArrayCocit(bench.work(), rows);
        out.lines(rows);
    });
    bench.showResult(output, "Now yor file is sorted within docs" + output);
}

}  // namespace corvilan::outfile
