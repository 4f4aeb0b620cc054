#include "common/sorters.h"
#include "common/sorting.h"
#include "docfile/commands.h"
#include "import/doc_file.h"

namespace corvilan::docfile {
namespace {

/// For each record with a JN- field: its docnr, that field's first two lines and, if wanted, its title's first line.
Rows readKeyRows(LineReader& reader, bool withTitle) {
    Rows keyRows;
    std::string row;
    forEachRecord(reader, [&](const DocRecord& record) {
        const auto journal = record.field("JN- ");
        if (!journal) return;
        const auto lines = journal->lines;
        if (lines.size() == 1 && !journal->closed) throw RowError("the record's JN- field has no end");
        // Blanks after a bar are no part of the key.
        row = concat(record.docnr, '\t', trimRight(dropFirst(lines[0], tagPrefixLength)));
        if (lines.size() > 1) row += trimRight(dropFirst(lines[1], tagPrefixLength));
        if (withTitle) {
            const auto title = record.field("TI- ");
            appendTo(row, '\t', title ? trimRight(title->lines[0]) : "");
        }
        keyRows.add(row);
    });
    if (keyRows.empty()) failAt(reader.path(), 0, "no record has a JN- field");
    return keyRows;
}

/// Of each group of equal keys all rows but one, in the text order of their docnrs.
std::vector<std::string_view> duplicatesAmong(LongWork& work, Rows& keyRows) {
    Bubble(work, keyRows);
    std::vector<std::string_view> duplicates;
    for (std::size_t i = 1; i < keyRows.size(); ++i) {
        work.keepAlive();
        if (equalText(afterFirstTab(keyRows[i - 1]), afterFirstTab(keyRows[i]))) duplicates.push_back(keyRows[i - 1]);
    }
    sortBy(work, duplicates, firstColumn, Sorter::Comb);
    return duplicates;
}

}  // namespace

/// Edit doc file > Identify duplicate records
void DuplicateRecords_Click(Workbench& bench) {
    bench.describe(
        "This procedure makes an dup-file (filename.dup), that identifies duplicate records based on the journal "
        "field (jn- ) and the first row of the title field (ti- )\r\r"
        "Then use 'Remove records' to make a new file without duplicates!");
    const bool withTitle =
        bench.ask("Do you use first title row in addition to journal field for duplicate indentification?");
    const Path dupFile = bench.derivedPath("dup");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkOutput(dupFile);
    Rows keyRows = readKeyRows(reader, withTitle);
    bench.setBox(
        concat("I've managed to read ", keyRows.size(), " records, and know starts to sort journal fields and titles"));

    const std::vector<std::string_view> duplicates = duplicatesAmong(bench.work(), keyRows);
    if (duplicates.empty()) {
        if (FileExist(dupFile)) removeFile(dupFile);  // an earlier list would remove the wrong records
        return bench.setBox("No duplicates found");
    }
    bench.write(dupFile).lines(duplicates);
    bench.refreshFiles();
    bench.setBox("Have a look at: " + dupFile);
}

}  // namespace corvilan::docfile
