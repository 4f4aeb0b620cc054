// One row for each document: its units joined, or its values summarised.

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "common/rows.h"
#include "outfile/commands.h"

namespace corvilan::outfile {
namespace {

/// Writes a row for each run of one docnr in the selected file. A Summary takes the run's units with add(), and
/// finish() writes what follows the docnr and makes it ready for the next run.
template <class Summary>
void summariseDocuments(Workbench& bench, std::string_view ending, Summary summary) {
    LineReader reader = bench.read(bench.selectedFile());
    LineWriter& out = bench.write(bench.derivedPath(ending));
    reader.requireLines();
    forEachDocumentRow(
        reader, [&](std::string_view row) { summary.add(afterFirstTab(row)); },
        [&](std::string_view docnr) {
            out.write(docnr, '\t');
            summary.finish(out);
            out.line();
        });
    bench.showResult(out.path(), lookAt(out.path()));
}

class JoinedUnits {
public:
    explicit JoinedUnits(std::string_view separator) : separator_(separator) {}

    void add(std::string_view unit) { appendTo(joined_, unit, separator_); }

    void finish(LineWriter& out) {
        out.write(dropLast(joined_, separator_.size()));
        joined_.clear();
    }

private:
    std::string_view separator_;
    std::string joined_;
};

float toSingle(std::string_view text) {
    const double value = toNumber(text);
    if (std::abs(value) > std::numeric_limits<float>::max()) throw RowError(inQuotes(text) + " is too large a number");
    return static_cast<float>(value);
}

enum class Mean { Omitted, Written };

class ValueRange {
public:
    explicit ValueRange(Mean mean) : mean_(mean) {}

    void add(std::string_view unit) {
        const float value = toSingle(unit);
        minimum_ = std::min(minimum_, value);
        maximum_ = std::max(maximum_, value);
        sum_ += value;
        ++count_;
    }

    void finish(LineWriter& out) {
        constexpr int singleDigits = 7;
        out.write(formatNumber(minimum_, singleDigits), '\t', formatNumber(maximum_, singleDigits));
        if (mean_ == Mean::Written) out.write('\t', formatFixed(sum_ / static_cast<double>(count_), 4, '.'));
        *this = ValueRange(mean_);
    }

private:
    Mean mean_;
    float minimum_ = std::numeric_limits<float>::max();
    float maximum_ = std::numeric_limits<float>::lowest();
    double sum_ = 0;
    std::int64_t count_ = 0;
};

void writeValueRanges(Workbench& bench, std::string_view figures, std::string_view ending, Mean mean) {
    bench.describe(concat("This procedure calculates ", figures,
                          " values within a document. The selected file must have doc numbers in 1st column and "
                          "values in 2nd column. The result will be in a ",
                          ending, "-file."));
    bench.useSelectedFile();
    summariseDocuments(bench, ending, ValueRange(mean));
}

}  // namespace

/// Edit out-files > Compress outfile (1 row per field)
void OneRowFileld_Click(Workbench& bench) {
    bench.describe("This procedure takes an out-file-type (recnr+tab+unit) and makes one row for each recnr!");
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("nou")});
    const bool withSemicolon = bench.ask("Do you wish to separate unit swith semicolon+blank (; )?");
    summariseDocuments(bench, "nou", JoinedUnits(withSemicolon ? "; " : " "));
}

/// Edit out-files > Min, max and mean values within  doc nr
void LongShortDoc_Click(Workbench& bench) { writeValueRanges(bench, "min, max and mean", "mix", Mean::Written); }

/// Mapping > Geographical mapping > Min and Max distance
void LongShort_Click(Workbench& bench) { writeValueRanges(bench, "min and max", "hax", Mean::Omitted); }

}  // namespace corvilan::outfile
