// Commands that copy some of a file's records or rows to the typed path.

#include <algorithm>

#include "common/multi_matcher.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "docfile/commands.h"
#include "import/doc_file.h"

namespace corvilan::docfile {
namespace {

// Says what becomes of the records that match: they alone are written, or all others are.
enum class Hits { AreKept, AreLeftOut };

/// Copies records as they were read, and returns the number of hits.
template <class IsHit, class ProgressText>
std::int64_t copyRecords(Workbench& bench, LineReader& reader, Hits fate, IsHit isHit, ProgressText progressText) {
    LineWriter& writer = bench.writeTyped();
    std::int64_t hits = 0;
    forEachRecord(reader, [&](const DocRecord& record) {
        const bool hit = isHit(record);
        hits += hit ? 1 : 0;
        // Written when both sides agree: a hit under AreKept, or a record that is no hit under
        // AreLeftOut. The hits are counted either way, so under AreLeftOut the result is the
        // number of records removed, not of those written.
        if (hit == (fate == Hits::AreKept)) writer.lines(record.lines);
        bench.progress([&] { return progressText(hits, record.docnr); });
    });
    bench.refreshFiles();
    return hits;
}

// The index is captured by reference and must outlive the returned test. It holds text, so a
// record's number is turned into digits for the lookup: docnr 12 is sought as "12".
auto hasDocnrIn(const TextIndex& docnrs) {
    return [&docnrs](const DocRecord& record) { return docnrs.contains(concat(record.docnr)); };
}

void reportNewFile(Workbench& bench, std::string_view counted, std::int64_t count) {
    bench.setBox(concat("Number of docs ", counted, " = ", count, ". Your new file is: ", bench.typedPath()));
}

void removeRecordsWithListedWords(Workbench& bench) {
    LineReader reader = bench.read(bench.currentFile());
    bench.checkTypedOutput();
    // Built before copyRecords opens the output, so a failure here leaves the typed file
    // unwritten.
    const MultiMatcher words(bench.work(), bench.list.rows());
    const auto holdsAWord = [&](const DocRecord& record) {
        // One line with a listed string is enough, whichever field it belongs to. Lines are
        // searched one at a time, so a string that is broken over two lines of the record is not
        // found.
        return std::any_of(record.lines.begin(), record.lines.end(),
                           [&](std::string_view line) { return words.occursIn(line); });
    };
    const auto progress = [](std::int64_t hits, std::int64_t) { return concat("Removed docs: ", hits); };
    reportNewFile(bench, "found", copyRecords(bench, reader, Hits::AreLeftOut, holdsAWord, progress));
}

}  // namespace

/// Edit doc file > Remove duplicate records
void RemoveDuplicates_Click(Workbench& bench) {
    bench.describe(
        "This procedure removes duplicate records. Duplicates must be in filename.dup. Select the doc-file. Remember "
        "to type in the new doc-file name!");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkTypedOutput();
    TextIndex docnrs;
    // A row of the dup-file is a docnr, a TAB and the duplicate key; just the docnr is needed.
    // DuplicateRecords_Click leaves the record it keeps from each group out of that list, so that
    // record is copied here.
    bench.read(bench.derivedPath("dup")).forEach([&](std::string_view row) { docnrs.insert(splitAtTab(row).first); });
    const auto progress = [](std::int64_t hits, std::int64_t) { return concat("Found docs: ", hits); };
    reportNewFile(bench, "removed", copyRecords(bench, reader, Hits::AreLeftOut, hasDocnrIn(docnrs), progress));
}

/// Edit doc file > Remove docs via words in The List
void RemoveDocsViaList_Click(Workbench& bench) {
    bench.describe(
        "This procedure removes documents containing any of the strings in 'The List', from the file of your choice. "
        "You may fill the list by typing strings in 'The Box' and then press 'Add to List'-button, or just by "
        "importing a text-file with the strings using the file-manager and 'View'-button. Remember to type in the "
        "new doc-file name!");
    bench.setTrapText("You must select file!");
    // copyRecords refreshes the file list only after its last record, so an error on the way would
    // skip that step. The error is thrown on, and no new file is reported.
    try {
        removeRecordsWithListedWords(bench);
    } catch (const Error&) {
        bench.refreshFiles();  // what was written so far is listed
        throw;
    }
}

/// Edit doc file > Select document numbers from doc-file
void SelectDocumentNumbers_Click(Workbench& bench) {
    bench.describe(
        "This procedure selects documents with certain doc-numbers, listed in a file, from the corresponding "
        "doc-file. Select the file with docnumbers, one per row. Remember to type in the new doc-file name!");
    TextIndex docnrs;
    // The whole line is taken as the number, with no cut at a TAB as in RemoveDuplicates_Click: a
    // row "12", a TAB and more text does not select record 12.
    bench.read(bench.selectedFile()).forEach([&](std::string_view line) { docnrs.insert(line); });
    // The numbers come from the selected file, the records from the doc-file whose name is
    // derived.
    LineReader reader = bench.read(bench.derivedPath("doc"));
    const auto progress = [](std::int64_t hits, std::int64_t docnr) {
        return concat("Found docs: ", hits, " Passed docnr: ", docnr);
    };
    reportNewFile(bench, "found", copyRecords(bench, reader, Hits::AreKept, hasDocnrIn(docnrs), progress));
}

/// Edit doc file > Select docnumbers from outfile
void SelDocOutFile_Click(Workbench& bench) {
    bench.describe(
        "This procedure selects rows, from an outfile-type having the same doc-numbers as listed in 'The List', and "
        "put the found rows in 'The new file name' assigned by you!");
    LineReader reader = bench.read(bench.selectedFile());
    bench.checkTypedOutput();
    const TextIndex docnrs(bench.work(), bench.list.rows());
    LineWriter& writer = bench.writeTyped();
    reader.forEach([&](std::string_view row) {
        // Rows are tested one by one and copied whole, so several rows of one docnr all pass, in
        // the order of the file.
        if (docnrs.contains(splitAtTab(row).first)) writer.line(row);
    });
    bench.refreshFiles();
    bench.setBox("Your new file is: " + bench.typedPath());
}

}  // namespace corvilan::docfile
