// Year lags: between a record and the works that it cites, and between two works that are cited together.

#include <algorithm>
#include <optional>

#include "citation/commands.h"
#include "citation/years.h"
#include "common/long_work.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "import/doc_file.h"

namespace corvilan::citation {
namespace {

// `text` keeps the PY field as written, for output. `number` is empty when that text is no
// integer, and the references of such a record are then left out of the lax-file.
struct CitingYear {
    std::string text;
    std::optional<std::int64_t> number;
};

/// Every line loses its first four characters.
std::string publicationYearIn(const DocField& field) {
    // The last line is treated apart because it carries the closing bars, so a field without its
    // end is refused before `lines.back()` is used.
    if (!field.closed) throw RowError("the PY field has no end");
    std::string year;
    for (const std::string_view line : field.lines.first(field.lines.size() - 1)) {
        appendTo(year, trimRight(dropFirst(line, tagPrefixLength)), ' ');
    }
    return year += withoutClosingBars(dropFirst(field.lines.back(), tagPrefixLength));
}

/// By docnr; there is no year at 0.
std::vector<CitingYear> citingYears(LineReader& records) {
    // The entry at 0 makes docnr and index equal: record 1 is at `years[1]`.
    std::vector<CitingYear> years(1);
    forEachRecord(records, [&](const DocRecord& record) {
        std::string year;
        // Of several PY fields in a record the last one counts; with none the text stays empty.
        record.forEachField("PY- ", [&](const DocField& field) { year = publicationYearIn(field); });
        // An unclosed record adds no entry and so takes no docnr.
        if (record.closed()) years.push_back({year, tryInteger(year)});
    });
    return years;
}

// The result refers into `years`, which must stay unchanged while it is in use. Docnr 0 passes the
// range check and yields the placeholder without a year.
const CitingYear& yearOfRecord(std::span<const CitingYear> years, std::string_view docnr) {
    const std::int64_t number = toInteger(docnr);
    if (number < 0 || number >= std::ssize(years)) throw RowError(concat("the doc-file has no record ", number));
    return years[number];
}

/// 0 for a reference without one.
std::int64_t citedYear(std::string_view reference) {
    // Negative numbers become 0 too, so that 0 is the lowest value and `yearSpanOf` can test the
    // earlier year for both works.
    return std::max<std::int64_t>(0, tryInteger(yearTextOf(reference)).value_or(0));
}

struct YearSpan {
    std::int64_t lag = missingYear, mean = missingYear, earlier = missingYear, later = missingYear;
};

YearSpan yearSpanOf(const PairRow& pair) {
    // The braces make `minmax` return copies; with two plain arguments it would return references
    // to temporaries that end with this line. `firstColumn` cuts off columns after the second
    // reference.
    const auto [earlier, later] = std::minmax({citedYear(pair.left), citedYear(firstColumn(pair.right))});
    if (earlier == 0) return {};
    const std::int64_t lag = later - earlier;
    // Halving drops the remainder, so an odd lag rounds the mean up: 1990 and 1995 give lag 5 and
    // mean 1995 - 2 = 1993.
    return {lag, later - lag / 2, earlier, later};
}

}  // namespace

/// Analyze > Year lagging of pairs > Step 0. Limit the citing-cited year lags in references
void YearLagCitingCited_Click(Workbench& bench) {
    bench.describe(
        "Before making any pairs you may wish to limit the citing-cited year range.\r"
        "Select an out-file based on cited references!\r"
        "This routine reduces the reference lists by the citation lag between citing and cited document\r"
        "Set the maximum year lag in the Max number box!(Default is max year lag=99999)");
    const Path docFile = bench.derivedPath("doc");
    const Path output = bench.derivedPath("lax");
    bench.checkFilesFirst({docFile, bench.selectedFile()}, {output});
    const bool addsYears = bench.ask(
        "Do wish to print citation lag, cited and citing year to the right of references, as additional data for "
        "analysing year lags?");
    bench.setOldTag("PY");
    bench.state.TagPrefix = "PY- ";
    const Workbench::PassingPhase limiting(bench, "Limiting the year lags");
    LineReader records = bench.read(docFile);
    LongWork::Stages stages(bench.work(), {{"records", 1}, {"references", 10}});  // as measured on 100,000 records
    stages.start("records");
    const std::vector<CitingYear> years = citingYears(records);
    stages.start("references");
    const std::int64_t longestLag = bench.maxNumber().orDefault("99999").integer();
    LineReader references = bench.read(bench.selectedFile());
    // An out-file that turns out not to belong to the doc-file leaves no lax-file that could pass for a result.
    LineWriter& out = bench.rewrite(output);
    references.forEach([&](std::string_view row) {
        const CitingYear& citing = yearOfRecord(years, firstColumn(row));
        const std::string_view reference = afterFirstTab(row);
        const std::int64_t cited = citedYear(reference);
        // A row is dropped when either year is unknown. A cited year of 9999 or more goes too, as
        // 9999 stands for a missing one.
        if (!citing.number || cited == 0 || cited >= missingYear) return;
        const std::int64_t lag = checkedDifference(*citing.number, cited);
        // Only the upper end is limited: citing 1999 and cited 2001 give -2, which passes a limit
        // of 0 or more.
        if (lag > longestLag) return;
        addsYears ? out.row(row, lag, yearTextOf(reference), citing.text) : out.line(row);
    });
    bench.showResult(output, lookAt(output) + " which is a year lag reduced out-file of references!");
}

/// Analyze > Year lagging of pairs > Step 1. Calculate year lags
void YearLags_Click(Workbench& bench) {
    bench.describe(
        "This routine extracts publication years from a pair-file with references+year and replaces or add to first "
        "column with year lags into a new file named filename.lag!");
    const Path input = bench.currentFile();
    const Path lagFile = bench.derivedPath("lag");
    bench.checkFilesFirst({input}, {lagFile});
    const bool addsYears = bench.ask(
        "Do wish to print mean year, year min and year max of links, rather than just year lag in first column?");
    // The long form puts four columns before the whole row, such as 5, 1993, 1990, 1995; the short
    // form replaces the first column with the lag. Pairs that miss a year are kept, with 9999 in
    // these columns.
    const auto writeWithLag = [&](std::string_view row, LineWriter& out) {
        const YearSpan years = yearSpanOf(splitPairRow(row));
        addsYears ? out.row(years.lag, years.mean, years.earlier, years.later, row)
                  : out.row(years.lag, afterFirstTab(row));
    };
    const Path output = editRows(bench, input, lagFile, writeWithLag);
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::citation
