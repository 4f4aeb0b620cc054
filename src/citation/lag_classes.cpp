// Commands that weigh each row of a long lag-file against its class: the rows that have the same earlier year.

#include <algorithm>
#include <cmath>
#include <limits>

#include "citation/commands.h"
#include "citation/numbered_rows.h"
#include "citation/years.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "common/sorting.h"
#include "common/text_index.h"

namespace corvilan::citation {
namespace {

/// Columns 1 and 3.
struct LagColumns {
    // Views into the text of the row, so they may not outlive it.
    std::string_view lag, earlierYear;
};

LagColumns lagColumnsOf(std::string_view row) {
    const PairRow columns = splitPairRow(row);
    return {columns.value, firstColumn(columns.right)};
}

LineReader readLagFile(Workbench& bench) {
    // Both commands below get their reader here, so a selection with another ending is refused
    // before they open a file for writing.
    if (!endsWithText(bench.selectedName(), "lag")) throw Refusal{"You must select a lag-file!"};
    bench.setBox("/1/3/");
    return bench.read(bench.currentFile());
}

struct DatedPair {
    std::int64_t lag;
    // The position in the unsorted rows, from 0. It leads back to the row once the pairs have been
    // sorted by lag.
    std::size_t row;
};

// A class is made together with its first pair, so it is never empty. classLag() and weightsOf()
// count on that when they take a first or last pair.
struct YearClass {
    std::int64_t year;
    std::vector<DatedPair> pairs;  // by lag
};

/// Oldest first. Pairs that miss a year are in no class.
std::vector<YearClass> yearClassesOf(LongWork& work, const Rows& rows, const Path& file) {
    TextIndex years;
    std::vector<YearClass> classes;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        work.keepAlive();
        NumberedRow{rows[index], static_cast<std::int64_t>(index) + 1}.read(file, [&](std::string_view row) {
            const auto [lagText, year] = lagColumnsOf(row);
            const std::int64_t lag = toInteger(lagText);
            // The row enters no class, so weightsOf() leaves its weight at 0.
            if (lag == missingYear) return;
            const auto [id, isNew] = years.insert(year);
            // A class is added just when its year is new, so the id of a year is also the place of
            // its class. That holds only until the classes are sorted, which must therefore wait
            // until all rows are read.
            if (isNew) classes.push_back({toInteger(year)});
            classes[id].pairs.push_back({lag, index});
        });
    }
    // weightsOf() hands out its ranks in this order, so the oldest class must come first.
    stableSort(work, classes, [](const YearClass& a, const YearClass& b) { return a.year < b.year; });
    for (YearClass& yearClass : classes) {
        // The percentile is found by position, and the ends of the list serve as the shortest and
        // longest lag; both need this order. Equal lags stay in the order of the file.
        stableSort(work, yearClass.pairs, [](DatedPair a, DatedPair b) { return a.lag < b.lag; });
    }
    return classes;
}

/// The base-2 logarithm of 2 more than the lag at that percentile.
double classLag(const YearClass& yearClass, double percentile) {
    const std::size_t size = yearClass.pairs.size();
    // Takes the first pair whose share of the class reaches the percentile. With 4 pairs and 0.5,
    // a count of 1 gives 0.25, which is too low, and 2 gives 0.5, so the second lag is taken. The
    // count never passes the size, even if rounding puts the percentile above 1.
    std::size_t count = 1;
    while (count < size && static_cast<double>(count) / static_cast<double>(size) < percentile) ++count;
    const std::int64_t lag = yearClass.pairs[count - 1].lag;
    // From here the lag is 0 or more, so the result is at least 1 and can be divided by: lag 0
    // gives 1, lag 6 gives 3.
    if (lag < 0) throw RowError(concat("the year ", yearClass.year, " has negative lags"));
    return std::log(static_cast<double>(lag) + 2) / std::log(2.0);
}

/// For each row, from 1 for the shortest lag in relation to its class down to 0 for the longest or a missing one.
std::vector<double> weightsOf(std::span<const YearClass> classes, std::size_t rowCount) {
    // Starts at 0, which is the final weight of the rows that are in no class.
    std::vector<double> values(rowCount);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    // The rounding of this product decides which lag is taken: rank 3 of 10 lies just above 0.3.
    const double percentileStep = 1 / static_cast<double>(std::max<std::size_t>(classes.size(), 1));
    // The oldest class has the highest rank and so percentile 1, its longest lag. With 4 classes
    // the percentiles run 1, 0.75, 0.5, 0.25.
    auto rank = static_cast<double>(classes.size());
    for (const YearClass& yearClass : classes) {
        // Take lags 2 and 6 in both 1990 and 2000. For 1990 the percentile is 1, the lag 6 and the
        // divisor 3, giving 0.67 and 2; for 2000 they are 0.5, 2 and 2, giving 1 and 3.
        const double divisor = classLag(yearClass, rank-- * percentileStep);
        for (const auto [lag, row] : yearClass.pairs) values[row] = static_cast<double>(lag) / divisor;
        // One positive divisor serves the whole class, so the order by lag is also the order by
        // value, and the two ends are enough.
        lowest = std::min(lowest, values[yearClass.pairs.front().row]);
        highest = std::max(highest, values[yearClass.pairs.back().row]);
    }
    // A second pass, as the extremes are known only after the last class. The example above
    // becomes 1 and 0.43 for 1990, 0.86 and 0 for 2000: the same lag weighs more in the older
    // class.
    for (const YearClass& yearClass : classes) {
        for (const auto [lag, row] : yearClass.pairs) {
            // If all values are equal the division would be 0 by 0, so each of these rows gets 1.
            values[row] = highest == lowest ? 1 : 1 - (values[row] - lowest) / (highest - lowest);
        }
    }
    return values;
}

// The rows go out by year and then by lag, with the year in front, unlike the col-file, which
// keeps the order of the lag-file.
void writeClasses(std::span<const YearClass> classes, const Rows& rows, LineWriter& out) {
    for (const YearClass& yearClass : classes) {
        for (const DatedPair pair : yearClass.pairs) {
            const auto [lag, year] = lagColumnsOf(rows[pair.row]);
            out.row(year, lag);
        }
    }
}

struct LagRange {
    // The range starts inside out, so the first lag replaces both ends: after a single lag of 5 it
    // is 5 to 5.
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
};

TextMap<LagRange> lagRangesByYear(LineReader& reader) {
    TextMap<LagRange> ranges;
    reader.forEach([&](std::string_view row) {
        const auto [lagText, year] = lagColumnsOf(row);
        const std::int64_t lag = toInteger(lagText);
        LagRange& range = ranges[year];
        range = {std::min(range.lowest, lag), std::max(range.highest, lag)};
    });
    return ranges;
}

}  // namespace

/// Analyze > Year lagging of pairs > Step 2. Mervostyke smooth lagging
void MervostykeSmooth_Click(Workbench& bench) {
    bench.describe(
        "Select a lag-file and then this routine will add a normalized time lag that gives more weight to older "
        "literature. The new file is a la2-file!\r"
        "How the calculation works: \r"
        "1. Find the number of unique first year classes, and assign each class a descending rank number, oldest year "
        "first.\r"
        "2. Each class is assigned a percentile by dividing its rank number with the total number of classes.\r"
        "3. Find the year lag corresponding to the percentile of each class, and rescale this value by adding 2 and "
        "then taking its 2-base logarithm, this is  the class specific lag value.\r"
        "4. For each year lag, taken from the lag-file, divide the lag by its class specific lag value. This produces "
        "new distribution with normalized year lags.\r"
        "5. Rescale the distribution to values between 0 and 1, using the formula: (Value-Min value)/(Max value-Min "
        "value).");
    LineReader reader = readLagFile(bench);
    const Path output = withEnding(reader.path(), "la2");
    bench.checkFilesFirst({}, {output, bench.derivedPath("swp")});
    reader.requireLines();
    // The classes hold positions in these rows, which must keep their order until the writing is
    // done.
    const Rows rows = reader.readAll();
    const std::vector<YearClass> classes = yearClassesOf(reader.work(), rows, reader.path());
    // An error here concerns a whole year and not one row, so only the file is named. The weights
    // are complete before the first output is opened.
    const std::vector<double> weights = inFile(reader.path(), [&] { return weightsOf(classes, rows.size()); });
    bench.state.NumericWithinDoc = true;

    bench.setBox("Sorting finished and now writing...");
    LineWriter& columns = bench.write(bench.derivedPath("col"));
    writeClasses(classes, rows, bench.write(bench.derivedPath("swp")));
    LineWriter& out = bench.write(output);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto [lag, year] = lagColumnsOf(rows[index]);
        columns.row(lag, year);
        // The weight becomes a new first column before the unchanged row, so 0.42857 is written as
        // 0.4286.
        out.row(formatFixed(weights[index], 4, '.'), rows[index]);
    }
    bench.showResult(output, "look at: " + output);
}

/// Analyze > Year lagging of pairs > Calculate min and max lag by ciiting year (hidden)
void NormLags_Click(Workbench& bench) {
    bench.describe(
        "Select a lag-file and then this routine will add a normalized time lag based on the year range within a "
        "pair. The new file is a la2-file!");
    LineReader firstPass = readLagFile(bench);
    // The range of a year is known only when the whole file has been read, hence one pass to
    // collect and a second to write.
    const TextMap<LagRange> ranges = lagRangesByYear(firstPass);
    bench.setBox("Now I am doing the binary search");
    LineReader reader = bench.read(bench.selectedFile());
    LineWriter& out = bench.write(bench.derivedPath("la2"));
    out.row("Lag", "Mean year", "Min year", "Max year", "Strenght", "Left part", "Right part", "Min lag", "Max lag");
    reader.forEach([&](std::string_view row) {
        const LagRange* range = ranges.find(lagColumnsOf(row).earlierYear.substr(0, yearLength));
        // A row whose year has no range is left out of the new file.
        if (range) out.row(row, range->lowest, range->highest);
    });
    bench.showResult(out.path(), "look at: " + out.path());
}

}  // namespace corvilan::citation
