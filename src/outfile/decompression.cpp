// Rows of several units joined by "; ": taking them apart, and making them from columns or codes.

#include "common/rows.h"
#include "outfile/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::outfile {
namespace {

constexpr std::string_view unitSeparator = "; ";

/// Writes each unit that follows `head` in the row behind that head, without the blanks around it; a row without a
/// separator stays as it is. What follows the first separator is trimmed before it is cut, so a closing "; " after a
/// later unit leaves its semicolon there.
void writeUnits(std::string_view row, std::size_t headLength, std::string_view separator, LineWriter& out) {
    const std::string_view head = row.substr(0, headLength);
    const std::string_view units = row.substr(headLength);
    const std::size_t first = units.find(separator);
    if (first == npos) return out.line(row);
    out.line(head, trim(units.substr(0, first)));
    forEachUnit(trim(units.substr(first + 1)), separator, [&](std::string_view unit) { out.line(head, unit); });
}

/// With both their TABs.
std::size_t lengthOfTwoColumns(std::string_view row) {
    const std::size_t secondTab = row.find('\t', firstTab(row) + 1);
    if (secondTab == npos) throw RowError("the row has only two columns, but three are needed");
    return secondTab + 1;
}

void describeExtraDecompression(Workbench& bench, std::string_view files) {
    bench.describe(concat("This procedure can decompress files with ", files,
                          " has several semicolon-blank-separated units\r1-A-B; C becomes:\r1-A-B and 1-A-C"));
}

}  // namespace

/// Edit out-files > Decompress outfile
void Decompress_Click(Workbench& bench) {
    bench.describe(
        "This procedure takes an out-file-type that contain several units in one row, separated with '; ', and put "
        "each unit in one row. This is the opposite to 'Compress outfile'.");
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("nnu")});
    const std::string_view separator = bench.ask("Are units separated by a tab istead of '; '?") ? "\t" : unitSeparator;
    editIntoDerivedFile(bench, "nnu", [&](std::string_view row, LineWriter& out) {
        writeUnits(row, firstTab(row) + 1, separator, out);
    });
}

/// Edit out-files > Decompress - extra
void DecompressExtra_Click(Workbench& bench) {
    describeExtraDecompression(bench, "three columns in which the third");
    editIntoDerivedFile(bench, "nnx", [](std::string_view row, LineWriter& out) {
        writeUnits(row, lengthOfTwoColumns(row), unitSeparator, out);
    });
}

/// Edit out-files > Decompress - extra II
void DeCompressExtraII_Click(Workbench& bench) {
    describeExtraDecompression(bench, "more than two columns in which the column three an onwards");
    editIntoDerivedFile(bench, "nnx", [](std::string_view row, LineWriter& out) {
        const std::size_t headLength = lengthOfTwoColumns(row);
        if (row.substr(0, headLength).find(unitSeparator) != npos) return out.line(row);
        writeUnits(dropLast(row, row.ends_with(';') ? 1 : 0), headLength, unitSeparator, out);
    });
}

/// Edit out-files > Replace tabs with semicolon+blank after second column
void ReplaceTabs_Click(Workbench& bench) {
    bench.describe("Will replace tabs with semicolon+blank after second column. Makes filename.sem");
    bench.useSelectedFile();
    editIntoDerivedFile(bench, "sem", [](std::string_view row, LineWriter& out) {
        std::string_view before = docPrefix(row);
        forEachPiece(afterFirstTab(row), "\t",
                     [&](std::string_view column) { out.write(std::exchange(before, unitSeparator), column); });
        out.line();
    });
}

/// Edit out-files > Insert a semicolon
void InsertSemicolon_Click(Workbench& bench) {
    bench.describe(
        "Makes a new out-file with a semicolon+blank inserted after every n charachters as indicated in Min Number, "
        "if not n=2.");
    const std::int64_t width = bench.minNumber().orDefault("2").integer();
    if (width < 1) bench.minNumber().fail("the pieces must be at least 1 character long");
    const auto writeInPieces = [&](std::string_view row, LineWriter& out) {
        std::string_view unit = afterFirstTab(row);
        out.write(docPrefix(row));
        for (; std::ssize(unit) > width; unit.remove_prefix(width)) out.write(unit.substr(0, width), unitSeparator);
        out.line(unit);
    };
    const Path output = editRows(bench, bench.useSelectedFile(), bench.derivedPath("sem"), writeInPieces);
    bench.refreshFiles();
    bench.preview(output);
    bench.setBox(lookAtWithBlankFirst(output));
}

}  // namespace corvilan::outfile
