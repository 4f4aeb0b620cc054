// Giving each row a new first column.

#include "common/rows.h"
#include "outfile/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::outfile {

/// Edit out-files > Fill in numbers left of string
void FillInLeftofString_Click(Workbench& bench) {
    bench.describe("Will put numbers left of string. Makes filename.fil");
    std::int64_t number = 0;
    const Path output = editRows(bench, bench.useSelectedFile(), bench.derivedPath("fil"),
                                 [&](std::string_view row, LineWriter& out) { out.row(++number, row); });
    bench.showEvenIfHidden(output, filledInReady(number, output));
}

/// Edit out-files > Replace first column with "1"
void ReplaceWith1_Click(Workbench& bench) {
    bench.describe("Will replace first column with 1. Makes filename.one");
    const Path output = editRows(bench, bench.useSelectedFile(), bench.derivedPath("one"),
                                 [](std::string_view row, LineWriter& out) { out.row('1', afterFirstTab(row)); });
    bench.showEvenIfHidden(output, lookAt(output));
}

}  // namespace corvilan::outfile
