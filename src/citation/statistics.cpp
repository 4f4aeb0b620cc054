// Sums, means and ranks of counts.

#include <algorithm>
#include <map>

#include "citation/commands.h"
#include "citation/numbered_rows.h"
#include "common/long_work.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "common/runs.h"
#include "common/sorting.h"

namespace corvilan::citation {
namespace {

// A frequency is the part of a row before its tab. It is converted anew at each use, since a row
// carries its text and no parsed number.
double frequencyOf(std::string_view row) { return toNumber(splitAtTab(row).first); }

/// A row for each unit, in text order. The row of a unit that occurs once stays as it is; `sums` owns the others.
std::vector<NumberedRow> addedByUnit(LongWork& work, std::vector<NumberedRow> rows, const Path& file, TextStore& sums) {
    // The unit is everything behind the first tab, so further columns belong to it and rows that
    // differ there are not added together.
    const auto unitOf = [](const NumberedRow& row) { return afterFirstTab(row.text); };
    // The results are dropped: this pass is made only for its effect on the rows, while they still
    // stand in file order.
    for (const NumberedRow& row : rows) row.read(file, firstTab);
    LongWork::Stages stages(work, {{"sorting", 6}, {"adding", 4}});  // as measured on 100,000 records
    stages.start("sorting");
    // forEachRun below groups neighbours only, so equal units must be brought together first.
    sortBy(work, rows, unitOf, Sorter::Quick);
    stages.start("adding");
    std::vector<NumberedRow> added;
    const auto sameUnit = [&](const NumberedRow& a, const NumberedRow& b) { return equalText(unitOf(a), unitOf(b)); };
    forEachRun(work, rows, sameUnit, [&](std::span<const NumberedRow> run) {
        NumberedRow& result = added.emplace_back(run.front());
        if (run.size() == 1) return;
        // The sum is kept in long double and rounded to double once, after the last addition, not
        // at each step.
        long double sum = 0;
        for (const NumberedRow& row : run) sum += row.read(file, frequencyOf);
        // unitOf still looks into the old text of the result here, so the new text must be
        // complete before it is assigned.
        result.text = sums.keep(concat(formatNumber(static_cast<double>(sum)), '\t', unitOf(result)));
    });
    return added;
}

// The count must not be zero, because rounded() takes an integer remainder by it.
struct Mean {
    std::int64_t sum, count;

    std::string text() const { return formatFixed(static_cast<double>(sum) / static_cast<double>(count), 3, '.'); }

    /// Up, or else to the nearest whole number with a half going down.
    std::int64_t rounded(bool up) const {
        // Integer division cuts toward zero, which lands one too high for a negative mean with a
        // remainder. With sum -7 and count 2 the quotient is -3 and the remainder -1, so floor
        // becomes -4 and excess 1.
        const bool overshoots = sum % count < 0;
        const std::int64_t floor = sum / count - overshoots;
        const std::int64_t excess = sum % count + (overshoots ? count : 0);
        // The excess lies between 0 and count - 1. Sum 5 and count 2 leave floor 2 and excess 1:
        // rounding up gives 3, while the exact half goes down to 2. Sum 5 and count 3 leave excess
        // 2, and 4 > 3 gives 2 either way.
        return floor + (up ? excess > 0 : 2 * excess > count);
    }
};

/// The mean of all values, then that of the values that reach the last mean, until no more fall away.
std::vector<Mean> truncatedMeans(LongWork& work, std::vector<std::int64_t> values, bool roundsUp) {
    // Ascending order turns the values that reach a mean into a tail of the list, which both the
    // tail sums and the binary search depend on.
    stableSort(work, values, std::less());
    // The additional last element stays zero and starts the summing from the back.
    std::vector<std::int64_t> sumFrom(values.size() + 1);
    for (std::size_t i = values.size(); i-- > 0;) sumFrom[i] = checkedSum(sumFrom[i + 1], values[i]);
    std::vector<Mean> means;
    // The values 1, 2, 3, 10 give 16/4 = 4, which moves first to index 3, then 10/1 = 10, which
    // leaves it there and ends the loop. Starting previous at -1 forces one pass, so the result
    // holds at least the mean of all values.
    for (std::ptrdiff_t first = 0, previous = -1; first != previous;) {
        means.push_back({sumFrom[first], std::ssize(values) - first});
        previous = first;
        // The search finds the first of several equal values, so those equal to the rounded mean
        // stay in together.
        first = std::ranges::lower_bound(values, means.back().rounded(roundsUp)) - values.begin();
    }
    return means;
}

// The document number is a view into the rows that were read, so those rows must outlive the
// ranking.
struct RankedDocument {
    double frequency;
    std::string_view docnr;
};

std::vector<RankedDocument> mostFrequentFirst(LongWork& work, const Rows& rows, const Path& file) {
    std::vector<RankedDocument> documents;
    for (const NumberedRow& row : numbered(rows)) {
        work.keepAlive();
        // The frequency of a lone row is not read but taken as 0; its document gets rank 1 and
        // 100.000 regardless.
        documents.push_back({rows.size() == 1 ? 0 : row.read(file, frequencyOf), afterFirstTab(row.text)});
    }
    // A comb sort does not keep equal elements in their order. Sorting downwards directly instead
    // of reversing could therefore change the order in which tied documents are written, though
    // not their ranks.
    combSort(work, documents,
             [](const RankedDocument& a, const RankedDocument& b) { return a.frequency < b.frequency; });
    std::ranges::reverse(documents);
    return documents;
}

/// Documents of equal frequency all get the last of their ranks.
void writePercentiles(std::span<const RankedDocument> documents, LineWriter& out) {
    std::size_t rank = 0;
    const auto tied = [](const RankedDocument& a, const RankedDocument& b) { return a.frequency == b.frequency; };
    forEachRun(out.work(), documents, tied, [&](std::span<const RankedDocument> ties) {
        // The whole group is counted before any of it is written. Frequencies 9, 7, 7, 2 get the
        // ranks 1, 3, 3, 4 and the percentiles 25.000, 75.000, 75.000, 100.000.
        rank += ties.size();
        const double share = static_cast<double>(rank) / static_cast<double>(documents.size());
        const std::string percentile = formatFixed(share * 100, 3, '.');
        for (const RankedDocument& document : ties) out.row(document.docnr, rank, percentile);
    });
}

}  // namespace

/// Analyze > Add frequencies
void AddFrequencies_Click(Workbench& bench) {
    bench.describe("This procedure adds frequencies from a frequency distribution");
    const Workbench::PassingPhase adding(bench, "Adding frequencies");
    LineReader reader = bench.read(bench.selectedFile());
    reader.requireLines();
    const bool sorts = bench.isTicked(Option::SortDescending);
    LongWork& work = bench.work();
    // As measured on 100,000 records.
    LongWork::Stages stages(work, {{"reading", 6}, {"summing", 80}, {"sorting", sorts ? 11.0 : 0.0}, {"writing", 3}});
    stages.start("reading");
    const Rows lines = reader.readAll();
    stages.start("summing");
    // Holds the texts of the added rows, so it must live until the last row is written, as must
    // the lines read above.
    TextStore sums;
    std::vector<NumberedRow> rows = addedByUnit(work, numbered(lines), reader.path(), sums);
    // Without this step the rows keep the text order of their units.
    if (sorts) {
        stages.start("sorting");
        const auto frequency = [&](const NumberedRow& row) { return row.read(reader.path(), frequencyOf); };
        sortBy(work, rows, frequency, Sorter::Quick, Order::Descending);
    }
    const Path output = bench.derivedPath("cit");
    // Opened only after reading, adding and sorting, so an exception in any of these comes before
    // the output is touched.
    LineWriter& out = bench.writeOrRewrite(output);
    stages.start("writing");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        work.report(i, rows.size());
        out.line(rows[i].text);
    }
    bench.Selectfilnamnet(output);
}

/// Analyze > Mean value
void MeanValue_Click(Workbench& bench) {
    bench.describe(
        "Provided you have numbers and only numbers in one single column I will calculate the mean value, and also "
        "truncated means. See filename.mea!");
    const Path output = bench.derivedPath("mea");
    bench.checkFilesFirst({bench.selectedFile()}, {output});
    const bool roundsUp =
        bench.ask("When making truncated means, do you wish to round up means up to nearest integer?");
    LineReader reader = bench.read(bench.useSelectedFile());
    LineWriter& out = bench.write(output);
    out.line("For truncation I have rounded ", roundsUp ? "up to nearest integer" : "down <=0.5 and up >0.5");
    out.row("Mean", "Sum", "Units");
    // Must precede the calculation: with no values at all the first mean would have a count of
    // zero.
    reader.requireLines();
    std::vector<std::int64_t> values;
    reader.forEach([&](std::string_view line) { values.push_back(toInteger(line)); });
    const auto means =
        inFile(reader.path(), [&] { return truncatedMeans(reader.work(), std::move(values), roundsUp); });
    // The first row covers all values, and each later one what was left after another cut.
    for (const Mean& mean : means) out.row(mean.text(), mean.sum, mean.count);
    bench.showResult(out.path(),
                     concat("Mean value is: ", means.front().text(), "   Saved to this file: ", out.path()));
}

/// Analyze > Percentiles
void Percentiles_Click(Workbench& bench) {
    bench.describe(
        "Provided you have a frequency in first column and a doc number in second column I will calculate ranks and "
        "inverted percentiles. You must have one row for each doc number.\r"
        "See percentiles in filename.pct!\r"
        "See labels in filename.lbl!");
    LineReader reader = bench.read(bench.useSelectedFile());
    const Path output = bench.derivedPath("pct");
    const Path labels = bench.derivedPath("lbl");
    bench.checkFilesFirst({}, {output});
    reader.requireLines();
    const Rows rows = reader.readAll();
    bench.setBox(concat("I am now sorting this n of units: ", rows.size()));
    const auto documents = mostFrequentFirst(reader.work(), rows, reader.path());
    // The headings go to a file of their own, so the percentile file holds nothing but data rows.
    bench.write(labels).row("Doc no", "Rank no", "Percentile");
    writePercentiles(documents, bench.write(output));
    bench.showResult(output, concat(lookAt(output), ", and for labels look at ", labels));
}

/// Analyze > Units per record
void UnitRec_Click(Workbench& bench) {
    bench.describe(
        "This procedure calculates the number of units per record. Can be used to study the amount of co-authorships, "
        "co-addresses or any multi-occurrences in a field based on the out-, oux- , jn1-type of file.");
    LineReader reader = bench.read(bench.selectedFile());
    bench.checkFilesFirst({}, {bench.derivedPath("mul"), bench.derivedPath("mut")});
    LineWriter& summary = bench.write(bench.derivedPath("mul"));
    LineWriter& details = bench.write(bench.derivedPath("mut"));
    reader.requireLines();
    std::map<std::string, std::int64_t> recordsWithUnits;  // by the count as text, so 10 comes before 2
    std::int64_t records = 0;
    forEachDocument(reader, [&](const Rows& rows) {
        details.row(firstColumn(rows.front()), rows.size());
        // A document with three rows adds one to the entry "3".
        ++recordsWithUnits[concat(rows.size())];
        ++records;
    });
    summary.row("N of records", "with n units");
    // The map is keyed by the number of units, but the count of records is written first, to match
    // the headings.
    for (const auto& [units, count] : recordsWithUnits) summary.row(count, units);
    // Each line is one unit, so the line number gives the total, but only once the reader has
    // passed through the whole file.
    summary.line(records, " docs and ", reader.lineNumber(), " units counted");
    bench.showResult(summary.path(), concat("Look at The List for results or in file: ", summary.path(),
                                            " is a summary, and ", details.path(), " is detailed!"));
}

}  // namespace corvilan::citation
