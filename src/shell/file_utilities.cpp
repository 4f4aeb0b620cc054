// Small file commands that no menu item starts.

#include "common/rows.h"
#include "common/sorters.h"
#include "shell/commands.h"

namespace corvilan {

void SplitFileInTo_Click(Workbench& bench) {
    bench.describe(
        "This will produce two new files (filename.no1 and filename.no2) splitting at row 60000. Select a file and "
        "put the row number in the box!");
    LineReader reader = bench.read(bench.currentFile());
    // Both output names go through the check before either writer is opened, so anything it throws
    // stops the command before the first output is started.
    bench.checkFilesFirst({}, {bench.derivedPath("no1"), bench.derivedPath("no2")});
    LineWriter& first = bench.write(bench.derivedPath("no1"));
    LineWriter& second = bench.write(bench.derivedPath("no2"));
    // The limit is inclusive: a line numbered 60000 still goes to the first file, and 60001 to the
    // second. A shorter file gives the second one no line.
    reader.forEach([&](std::string_view line) { (reader.lineNumber() <= 60'000 ? first : second).line(line); });
    bench.refreshFiles();
}

void DeleteSecondColumn(Workbench& bench) {
    bench.describe("This procedure deletes the second column from an outfile, and puts them in filename.snd!");
    const auto writeWithoutSecondColumn = [](std::string_view row, LineWriter& out) {
        // Without a tab there is no second column to drop, so the row is written whole.
        if (row.find('\t') == npos) return out.line(row);
        const auto [first, rest] = splitAtTab(row);
        // For a row of a, b and c, rest holds b, a tab and c. Dropping the size of b plus one for
        // its tab leaves c.
        out.row(first, dropFirst(rest, firstColumn(rest).size() + 1));
    };
    bench.setBox(lookAt(editRows(bench, bench.currentFile(), bench.derivedPath("snd"), writeWithoutSecondColumn)));
}

void DocNumberList(Workbench& bench) {
    bench.describe("This procedure make a list of doc-numbers from an outfile, and puts them in filename.num!");
    const auto docnrOf = [](std::string_view row) { return splitAtTab(row).first; };
    bench.setBox(lookAt(editRows(bench, bench.currentFile(), bench.derivedPath("num"), docnrOf)));
}

void NewFileFromRow(Workbench& bench) {
    bench.describe(
        "This will produce a new file starting at a given row. Select a file, type in the new file name, and put "
        "the row in the box!");
    LineReader reader = bench.read(bench.currentFile());
    LineWriter& writer = bench.writeTyped();
    bool reached = false;
    reader.forEach([&](std::string_view line) {
        // Once true, it stays true without another comparison, so the matching line and those
        // after it are written. If no line equals The Box's text, none is.
        reached = reached || equalText(line, bench.box());
        if (reached) writer.line(line);
    });
}

// A miss returns early and leaves links, The Box and hits as they were. The caller keeps hits
// between calls; it is raised before it is shown, so the first hit after 0 reads "found 1".
void BinarySearch(Workbench& bench, std::span<const std::string_view> rows, std::string_view key,
                  std::string_view recordLine, LineWriter& links, std::int64_t& hits) {
    const auto found = BinarySearch(rows, key);
    if (!found) return;
    const std::string_view docnr = splitAtTab(recordLine).first;
    links.row(docnr, splitAtTab(rows[*found]).first);
    bench.setBox(concat("Read record: ", docnr, " and found ", ++hits));
}

}  // namespace corvilan
