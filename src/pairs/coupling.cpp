// Couples documents by the units they share: the documents that hold one unit are a group to be paired.

#include <algorithm>
#include <optional>

#include "common/large_pages.h"
#include "common/long_work.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "common/runs.h"
#include "common/sorting.h"
#include "pairs/commands.h"
#include "pairs/pair_counter.h"

namespace corvilan::pairs {
namespace {

/// An out-file with its columns swapped: rows of unit and docnr.
class SwappedRows {
public:
    explicit SwappedRows(LineReader& reader) : work_(reader.work()) {
        reader.forEach([&](std::string_view row) {
            const auto [docnr, unit] = splitAtTab(row);
            const auto [document, isNew] = docnrs_.insert(docnr);
            if (isNew) firstLines_.push_back(reader.lineNumber());
            if (rows_.empty() || rows_.back().document != document) ++documentRuns_;
            rows_.push_back({units_.intern(unit), document});
        });
    }

    bool empty() const { return rows_.empty(); }

    /// A docnr that comes back after another is counted again.
    std::int64_t documentRuns() const { return documentRuns_; }

    /// Ascending by unit and then by docnr, both as text.
    void sortWithoutDuplicates() {
        // As measured on the references of 100,000 records.
        LongWork::Stages stages(
            work_, {{"ranking docnrs", 1}, {"ranking units", 32}, {"sorting by docnr", 8}, {"sorting by unit", 59}});
        stages.start("ranking docnrs");
        const std::vector<std::uint32_t> documentRanks = textRanks(work_, docnrs_.texts());
        stages.start("ranking units");
        const std::vector<std::uint32_t> unitRanks = textRanks(work_, units_.texts());
        stages.start("sorting by docnr");
        sortByRank(&Row::document, documentRanks);
        stages.start("sorting by unit");
        sortByRank(&Row::unit, unitRanks);
        rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
    }

    /// Of the sorted rows. Only a docnr that shares a unit has to be a number.
    PairCounter groupByUnit(bool numericDocnrs) {
        std::vector<std::optional<std::int64_t>> numbers;
        for (const std::string_view docnr : docnrs_.texts()) numbers.push_back(tryInteger(docnr));
        PairCounter counter(work_);
        const auto sameUnit = [](Row a, Row b) { return a.unit == b.unit; };
        forEachRun(work_, rows_, sameUnit, [&](std::span<Row> group) {
            if (group.size() == 1) return;
            if (numericDocnrs) {
                for (const Row row : group) {
                    if (!numbers[row.document]) failOnTextDocnr(row.document);
                }
                const LongWork::Piece ofTheLoop(work_, 0);  // however large the group, the loop has the share
                stableSort(work_, group, [&](Row a, Row b) { return *numbers[a.document] < *numbers[b.document]; });
            }
            for (const Row row : group) counter.add(docnrs_[row.document]);
            counter.endGroup();
        });
        return counter;
    }

private:
    struct Row {
        TextIndex::Id unit, document;
        bool operator==(const Row&) const = default;
    };

    /// A stable counting sort.
    void sortByRank(TextIndex::Id Row::*column, std::span<const std::uint32_t> ranks) {
        work_.keepAliveNow();
        const std::size_t count = rows_.size();
        std::vector<std::size_t> next(ranks.size() + 1);
        for (std::size_t i = 0; i < count; ++i) {
            work_.report(i, 2 * count);
            ++next[ranks[rows_[i].*column] + 1];
        }
        for (std::size_t rank = 1; rank < next.size(); ++rank) next[rank] += next[rank - 1];
        std::vector<Row> sorted(count);
        for (std::size_t i = 0; i < count; ++i) {
            work_.report(count + i, 2 * count);
            sorted[next[ranks[rows_[i].*column]]++] = rows_[i];
        }
        rows_ = std::move(sorted);
    }

    [[noreturn]] void failOnTextDocnr(TextIndex::Id document) const {
        RowError error(concat("the doc number ", inQuotes(docnrs_[document]), " is not a number"));
        error.row = firstLines_[document];
        throw error;
    }

    LongWork& work_;
    TextIndex units_;
    TextIndex docnrs_;
    std::vector<std::int64_t> firstLines_;  ///< by document
    std::vector<Row> rows_;
    std::int64_t documentRuns_ = 0;
};

void warnOfSize(Workbench& bench, std::int64_t documents) {
    bench.describe(concat("You have a list of ", documents, " documents which will make a list containing maximum ",
                          checkedProduct(documents, documents - 1) / 2,
                          " pairs if all docs share at least one unit. Do you wish to continue or would you rather "
                          "want to reselect the units to be included?"));
}

/// The documents of each unit. The user may still cancel, and follows the work in The Box.
PairCounter documentsByUnit(Workbench& bench, LineReader& reader, LongWork::Stages& stages) {
    stages.start("swapping");
    bench.phase("Started swapping.");
    SwappedRows rows(reader);
    warnOfSize(bench, rows.documentRuns());

    stages.start("sorting");
    bench.phase("I did the swapping and now I sort.");
    if (rows.empty()) failAt(reader.path(), 0, "the file is empty");
    rows.sortWithoutDuplicates();
    bench.setBox("Now your file is sorted ascending");
    bench.setUnitType("Whole string");
    bench.setTicked(Option::RemoveDuplicates, true);
    bench.setTicked(Option::MakeNewOutFile, true);

    stages.start("grouping");
    bench.phase("Now building coupled pairs");
    return inFile(reader.path(), [&] { return rows.groupByUnit(bench.state.NumericWithinDoc); });
}

}  // namespace

/// Analyze > Shared units/coupling > Shared units
void SharedFast_Click(Workbench& bench) {
    bench.describe(
        "This procedure takes an out-file, swaps it , sorts it , removes duplicates from it and calculate shared "
        "units.\r\r"
        "To reduce n of pairs you may set a minimum number of shared units to be printed in the Min number box. "
        "Default=1.");
    const Path output = bench.derivedPath("cou");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {output});
    bench.state.NumericWithinDoc = true;
    if (bench.ask("Does you left column data have text rather than doc numbers?")) bench.state.NumericWithinDoc = false;

    // As measured on 100,000 records, where a percent takes the longest.
    LongWork::Stages stages(
        bench.work(),
        {{"swapping", 2}, {"sorting", 1}, {"grouping", 2}, {"adding up", 33}, {"sorting pairs", 26}, {"writing", 36}});
    const PairCounter counter = documentsByUnit(bench, reader, stages);
    giveBackFreePages();  // of the swapped rows, a tenth of the pairs' room
    stages.start("adding up");
    bench.phase("Adding up number of shared units");
    PairCounts counts = counter.count(bench.minNumber().orDefault("1").integer());
    stages.start("sorting pairs");
    bench.phase("Sorting descending by number of shared units");
    sortStrongestFirst(bench.work(), counts.pairs);
    stages.start("writing");
    bench.phase("Sorting finished and now writing...");
    counter.write(counts.pairs, bench.write(output));
    bench.showResult(output,
                     concat("The coupling doc pairs are made. ", lookAt(output), " Unique pairs: ", counts.distinct));
}

}  // namespace corvilan::pairs
