// The h-index, and the commands that prepare its input: rows of a unit and the citations of one of its papers.

#include <algorithm>
#include <exception>

#include "citation/commands.h"
#include "citation/numbered_rows.h"
#include "common/multi_matcher.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "common/runs.h"
#include "common/sorting.h"

namespace corvilan::citation {
namespace {

/// Takes one unit's papers, the most cited first. The h-core closes at the first paper, from the second on, that has
/// no more citations than its rank.
class HIndex {
public:
    // Papers must come by falling citations. Counts of 10, 5, 3, 1 give h = 3 and a core sum of
    // 18: the third paper closes the core but belongs to it, as 3 is not below its rank. With 5,
    // 4, 2 the third is outside, so h = 3 - 1 = 2 and the sum stays 9.
    void add(std::int64_t citations) {
        ++papers_;
        allCitations_ = checkedSum(allCitations_, citations);
        // Later papers still count towards the totals, but no longer change h or the core.
        if (coreIsClosed_) return;
        // The first paper never closes the core. Otherwise a single uncited paper would be taken
        // off twice below, giving 1 - 1 - 1 = -1.
        coreIsClosed_ = papers_ > 1 && papers_ >= citations;
        const bool isOutsideCore = citations > 0 && citations < papers_;
        // h is still 0 here only if the first paper was uncited. For a second uncited paper, 2 - 1
        // would give 1, so one more is taken off.
        const bool followsUncited = coreIsClosed_ && h_ == 0;
        h_ = papers_ - isOutsideCore - (citations == 0) - followsUncited;
        if (!isOutsideCore) coreCitations_ = allCitations_;
    }

    std::int64_t h() const { return h_; }
    std::int64_t coreCitations() const { return coreCitations_; }
    std::int64_t allCitations() const { return allCitations_; }
    std::int64_t papers() const { return papers_; }

private:
    std::int64_t h_ = 0;
    std::int64_t coreCitations_ = 0;
    std::int64_t allCitations_ = 0;
    std::int64_t papers_ = 0;
    bool coreIsClosed_ = false;
};

/// A paper whose count is empty (a record outside the core) or "No field" (a record without the field) has none.
bool lacksCount(std::string_view count) { return trim(count).empty() || equalText(count, "No field"); }

std::int64_t citationsOf(std::string_view count) { return lacksCount(count) ? 0 : toInteger(count); }

struct UnitIndex {
    std::string unit;
    HIndex index;
};

std::vector<UnitIndex> hIndexes(LineReader& papers) {
    papers.requireLines();
    std::vector<UnitIndex> units;
    papers.forEach([&](std::string_view row) {
        const auto [unit, citations] = splitAtTab(row);
        // Only the previous unit is compared, so a unit whose rows stand apart gets several
        // entries. The first spelling is kept.
        if (units.empty() || !equalText(units.back().unit, unit)) units.push_back({std::string(unit)});
        units.back().index.add(citationsOf(citations));
    });
    return units;
}

void sortByUnitAndCitations(LongWork& work, std::span<NumberedRow> rows, const Path& file) {
    const auto unitOf = [](const NumberedRow& row) { return splitAtTab(row.text).first; };
    // Unlike the function of the same name, this has no case for a missing count. Sortforhindex
    // therefore puts a 0 in such rows beforehand.
    const auto citationsOf = [&](const NumberedRow& row) {
        return row.read(file, [](std::string_view text) { return toInteger(afterFirstTab(text)); });
    };
    inFile(file, [&] { sortBy(work, rows, unitOf, Sorter::Comb); });
    // The runs exist only once the units are sorted. Each is then sorted within its own place,
    // which leaves the order of the units alone.
    forEachRun(
        work, rows, [&](const NumberedRow& a, const NumberedRow& b) { return equalText(unitOf(a), unitOf(b)); },
        [&](std::span<NumberedRow> papers) { sortBy(work, papers, citationsOf, Sorter::Comb, Order::Descending); });
}

/// Finds which of some names a row holds.
class NameFinder {
public:
    NameFinder(LongWork& work, std::span<const std::string_view> names)
        : matcher_(work, names), isFound_(names.size()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // An empty name counts as found in every row. Such names are noted apart, and each
            // search starts with them.
            if (names[i].empty()) emptyNames_.push_back(i);
        }
    }

    /// Their indexes, ascending.
    const std::vector<std::size_t>& namesIn(std::string_view row) {
        // Only the flags set for the previous row are cleared, which is cheaper than resetting all
        // of them when the list of names is long.
        for (const std::size_t index : found_) isFound_[index] = false;
        found_ = emptyNames_;
        matcher_.forEachMatch(row, [&](std::size_t index, std::size_t) {
            // A name that occurs several times in the row is listed once.
            if (!isFound_[index]) found_.push_back(index);
            isFound_[index] = true;
        });
        std::ranges::sort(found_);
        // The next call overwrites this list, so the caller must be done with it by then.
        return found_;
    }

private:
    MultiMatcher matcher_;
    std::vector<std::size_t> emptyNames_, found_;
    std::vector<bool> isFound_;
};

/// Turns the rows of a citation report, which has a column for each citing year, into accumulated citations.
class GrowthWriter {
public:
    GrowthWriter(LineWriter& out, std::string_view headings, bool hasAuthorColumn, bool skipsUncited)
        : out_(out), firstYear_(hasAuthorColumn ? 1 : 0), skipsUncited_(skipsUncited) {
        // The headings are kept here because the accumulated rows refer to their texts until they
        // are written.
        forEachPiece(headings, "\t", [&](std::string_view heading) { headings_.add(heading); });
    }

    /// A field that is no count stops the run, once the years before it are written.
    void takePaper(std::string_view row) {
        split(row, "\t", fields_);
        accumulated_.clear();
        stop_ = nullptr;
        std::int64_t sum = 0;
        try {
            for (std::size_t column = firstYear_; column < headings_.size(); ++column) {
                // A row that is shorter than the headings adds nothing for the years it lacks, so
                // these repeat the last sum.
                if (column < fields_.size()) sum = checkedSum(sum, toInteger(fields_[column]));
                // Citations of 0, 2, 3 give the sums 0, 2, 5. When uncited papers are skipped, the
                // first year is left out, and the other two are written with 2 and 5.
                if (sum > 0 || !skipsUncited_) accumulated_.emplace_back(headings_[column], sum);
            }
        } catch (const RowError&) {
            // The error is kept, not thrown, so that write() can first put out the years already
            // summed.
            stop_ = std::current_exception();
        }
    }

    /// A row for each year of the paper last taken; the unit is the prefix and the year.
    void write(const auto&... prefix) {
        // With a name and '/' as the prefix, the unit becomes name/year, so each author and year
        // gets an h-index of its own later.
        for (const auto& [year, citations] : accumulated_) out_.line(prefix..., year, '\t', citations);
        if (stop_) std::rethrow_exception(stop_);
    }

private:
    LineWriter& out_;
    std::size_t firstYear_;
    bool skipsUncited_;
    Rows headings_;
    std::vector<std::string_view> fields_;
    std::vector<std::pair<std::string_view, std::int64_t>> accumulated_;
    std::exception_ptr stop_;
};

}  // namespace

/// Analyze > h-index
void hindex_Click(Workbench& bench) {
    // The sorting step rewrites the selected file, so a file under the result's name is refused before it too.
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("hdx")});
    const bool sortsFirst = bench.askYesNo(
        "Before we go along, the selected file must have units in first column that are sorted ascending and "
        "alphabetically\r"
        "and the second column must have citations sorted numerically and descending.\r\r"
        "Do you need to do that?");
    // As measured on 80,000 citation counts.
    LongWork::Stages stages(bench.work(), {{"sorting", sortsFirst ? 85.0 : 0.0}, {"indexing", 15}});
    stages.start("sorting");
    // If the sorting did not complete, the rows may not be in the order that the index needs, so
    // nothing is computed.
    if (sortsFirst && bench.call(Sortforhindex) != Outcome::Completed) return;
    stages.start("indexing");
    bench.describe(
        "This procedure calculates h-index and sum of citations within the h-core. The result is in filename.hdx");
    // Opened only now, because the sorting step rewrites this file.
    LineReader papers = bench.read(bench.useSelectedFile());
    LineWriter& out = bench.write(bench.derivedPath("hdx"));
    std::vector<UnitIndex> units = hIndexes(papers);

    bench.setBox(concat("I am now sorting this n of units: ", units.size()));
    const auto hOf = [](const UnitIndex& unit) { return unit.index.h(); };
    // All units are held in memory by now, since the result lists the highest h-index first and
    // not in the order of the file.
    sortBy(bench.work(), units, hOf, Sorter::Quick, Order::Descending);
    bench.setBox("Sorting finished and now writing...");
    out.row("h-index", "Unit", "Citation sum within h-core", "All citations", "All articles");
    for (const auto& [unit, index] : units) {
        out.row(index.h(), unit, index.coreCitations(), index.allCitations(), index.papers());
    }
    bench.showResult(out.path(), lookAt(out.path()));
}

/// Sorts the selected file in place, by unit and then by falling citations.
void Sortforhindex(Workbench& bench) {
    const Path file = bench.useSelectedFile();
    Rows lines;
    std::int64_t withoutCount = 0;
    bench.read(file).forEach([&](std::string_view row) {
        const std::string_view unit = docPrefix(row);
        // The prefix is what precedes the count, so a 0 put after it completes the row. Rows
        // without a prefix are passed on unchanged.
        if (!unit.empty() && lacksCount(afterFirstTab(row))) {
            lines.add(concat(unit, '0'));
            ++withoutCount;
        } else {
            lines.add(row);
        }
    });
    std::vector<NumberedRow> rows = numbered(lines);
    sortByUnitAndCitations(bench.work(), rows, file);
    // The rows are all read and sorted before the file is opened for rewriting, so an error in a
    // count arises while the file is still as it was.
    LineWriter& out = bench.rewrite(file);
    for (const NumberedRow& row : rows) out.line(row.text);
    // Closed here because hindex_Click reads the same file right after this command.
    out.close();
    bench.setBox(withoutCount == 0
                     ? "Now yor file is sorted ascending:" + file
                     : concat("WARNING! Column 2 lack numerical data ", withoutCount, " times, I set it to 0 (zero)!"));
}

/// Analyze > h-index growth, a preparatory step
void HindexDynamic_Click(Workbench& bench) {
    bench.describe(
        "Suppose you would like to study the growth of h-index over the years for a given author. First select a "
        "matrix with citing years in the first row, and the following rows have number of citations for a given "
        "publication. Typically this is what the WoS Citation Report can produce. This routine makes a two column "
        "list: year+accumulated citations. Look at cxx-file for results. Next you can run the ordinary h-index "
        "routine on the cxx-file.");
    const Path output = bench.derivedPath("cxx");
    bench.checkFilesFirst({bench.selectedFile()}, {output});
    const bool byAuthor = bench.ask(
        "Suppose you would like to calculate the h-index sequence for several authors. Be sure to select a matrix "
        "that has an extra column to the left containing the list of authors. If you haven't please cancel and start "
        "over.\r"
        "Next insert your selection of author names in The List, only one author per row. Shall I do that?");
    const bool skipsUncited = bench.ask(
        "To reduce the number of printed values, shall I skip papers that are not cited up to a given year? Please "
        "note that the sum of papers in the h-index calculation will refer only to papers with citations.");
    LineReader report = bench.read(bench.useSelectedFile());
    LineWriter& out = bench.write(output);
    // There must be a first row, as the headings are taken from it without a further check.
    report.requireLines();
    GrowthWriter growth(out, *report.next(), byAuthor, skipsUncited);
    if (byAuthor) {
        const std::vector<std::string_view> authors = bench.list.rows();
        NameFinder finder(bench.work(), authors);
        report.forEach([&](std::string_view row) {
            const auto& found = finder.namesIn(row);
            // The row is summed once, however many names it holds. A row with none of them is not
            // parsed, so a bad field in it does not stop the run.
            if (!found.empty()) growth.takePaper(row);
            // A row that holds several of the names is written for each, in the order of The List.
            for (const std::size_t index : found) growth.write(authors[index], '/');
        });
    } else {
        report.forEach([&](std::string_view row) {
            growth.takePaper(row);
            growth.write();
        });
    }
    bench.showResult(out.path(), lookAt(out.path()));
}

/// Analyze > h-index from pairs, a preparatory step
void HirschFromPairs_Click(Workbench& bench) {
    bench.describe(
        "Select a pairfile of the coc-format(frequency+tab+unit+tab+unit) and I will list unit+tab+frequency from "
        "each pair and put it in filename.cyy.\r"
        "Then use the cyy-file for the h-index routine.\r"
        "If you have co-authorship frequencies, then the h-index routine will produce a list that is similar to the "
        "partentship index.\r"
        "If we apply the same routines to a co-citation file, we would get a co-citation pairing index.");
    const auto writeBothUnits = [](std::string_view row, LineWriter& out) {
        // The frequency comes first in the row: 7, A, B becomes the rows A, 7 and B, 7. A unit
        // thus gets a row for each pair it is in, scattered over the output, which is why the
        // h-index routine needs its sorting step on this file.
        const auto [strength, left, right] = splitPairRow(row);
        out.row(left, strength);
        out.row(right, strength);
    };
    const Path output = editRows(bench, bench.currentFile(), bench.derivedPath("cyy"), writeBothUnits);
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::citation
