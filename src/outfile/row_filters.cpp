// Keeping rows by their value, their position or their neighbour.

#include <functional>

#include "common/numbers.h"
#include "common/rows.h"
#include "outfile/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::outfile {
namespace {

void emptyMinAndMax(Workbench& bench) {
    bench.minNumber().set("");
    bench.maxNumber().set("");
}

/// Keeps the rows for which isWithin(first column, bound) holds.
template <class IsWithin>
void keepValues(Workbench& bench, std::string_view ending, IsWithin isWithin, double bound) {
    bench.useSelectedFile();
    editIntoDerivedFile(bench, ending, [&](std::string_view row, LineWriter& out) {
        if (isWithin(toNumber(splitAtTab(row).first), bound)) out.line(row);
    });
    emptyMinAndMax(bench);
}

/// Reads no further than the first row past `last`.
void copyRowsBetween(LineReader& reader, std::int64_t first, std::int64_t last, LineWriter& out) {
    while (const auto row = reader.next()) {
        if (reader.lineNumber() > last) break;
        if (reader.lineNumber() >= first) out.line(*row);
    }
}

/// Of adjacent rows that differ only in letter case, the last one stays.
void copyWithoutRepeats(LineReader& reader, LineWriter& out) {
    reader.requireLines();
    std::string pending(*reader.next());
    reader.forEach([&](std::string_view row) {
        if (!equalText(row, pending)) out.line(pending);
        pending = row;
    });
    out.line(pending);
}

}  // namespace

/// Edit out-files > Delete high frequencies
void DeleteHigh_Click(Workbench& bench) {
    bench.describe(
        "This procedure removes lines with values higher than a given number of units as indicated in the Max number "
        "box.");
    keepValues(bench, "max", std::less_equal(), bench.maxNumber().number());
}

/// Edit out-files > Delete low frequencies
void SharedUnits_Click(Workbench& bench) {
    bench.describe(
        "This procedure removes lines with a value less than a given number of units as indicated in the Min number "
        "box.");
    keepValues(bench, "min", std::greater_equal(), bench.minNumber().number());
}

/// Edit out-files > Select row numbers between Min and Max
void SlectRowsMinMax_Click(Workbench& bench) {
    bench.describe("Will write row numbers between Min and Max to filename.001");
    const std::int64_t first = bench.minNumber().integer();
    const std::int64_t last = bench.maxNumber().integer();
    LineReader reader = bench.read(bench.useSelectedFile());
    LineWriter& out = bench.write(bench.derivedPath("001"));
    copyRowsBetween(reader, first, last, out);
    bench.showResult(out.path(), filledInReady(reader.lineNumber(), out.path()));
    emptyMinAndMax(bench);
}

/// Edit out-files > Remove duplicate rows from sorted file
void RemoveDupSort_Click(Workbench& bench) {
    bench.describe(
        "This procedure deletes duplicate rows provided that the file is sorted (ascending), and puts them in "
        "filename.rdu!");
    LineReader reader = bench.read(bench.currentFile());
    LineWriter& out = bench.write(bench.derivedPath("rdu"));
    copyWithoutRepeats(reader, out);
    bench.showResult(out.path(), lookAt(out.path()));
}

}  // namespace corvilan::outfile
