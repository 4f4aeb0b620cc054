#include "common/rows.h"
#include "common/sorting.h"
#include "common/text_store.h"
#include "docfile/commands.h"
#include "import/doc_file.h"

namespace corvilan::docfile {
namespace {

/// What names one paper apart from the key: its accession number (UT) and its DOI, where the record has them.
struct PaperIds {
    std::string_view accessionNumber;
    std::string_view doi;

    /// Two accession numbers tell papers apart only within one database: "WOS:000395872400008" and "MEDLINE:28000001"
    /// may be one paper.
    static bool sameDatabase(std::string_view a, std::string_view b) {
        return equalText(a.substr(0, a.find(':')), b.substr(0, b.find(':')));
    }

    /// Whether the two may be one paper: where both have an accession number of one database, or both a DOI, these
    /// agree.
    bool mayBeOnePaperWith(const PaperIds& other) const {
        const bool accessionNumbersDiffer = !accessionNumber.empty() && !other.accessionNumber.empty() &&
                                            sameDatabase(accessionNumber, other.accessionNumber) &&
                                            !equalText(accessionNumber, other.accessionNumber);
        const bool doisDiffer = !doi.empty() && !other.doi.empty() && !equalText(doi, other.doi);
        return !accessionNumbersDiffer && !doisDiffer;
    }

    /// A copy tells what its paper's numbers are, where the paper's first record lacks them.
    void takeMissingFrom(const PaperIds& copy) {
        if (accessionNumber.empty()) accessionNumber = copy.accessionNumber;
        if (doi.empty()) doi = copy.doi;
    }
};

/// The docnr, a TAB and the duplicate key: the JN- field, and if wanted a TAB and the title's first line.
struct KeyRow {
    std::string_view row;
    PaperIds ids;
};

std::string_view keyOf(const KeyRow& keyRow) { return splitAtTab(keyRow.row).rest; }

std::string_view valueOf(const DocRecord& record, std::string_view tagPrefix, std::string& storage) {
    const auto field = record.field(tagPrefix);
    return field ? trim(field->value(storage)) : std::string_view();
}

/// An article-numbered paper has no page: "IEEE TRANSACTIONS ON MAGNETICS, 2017, V53, N3, |" is the field of many.
/// Its article number stands in the page's place: "…, N3, 3101207|".
void putArticleNumberForMissingPage(std::string& row, std::size_t journalStart, std::string_view articleNumber) {
    if (articleNumber.empty() || !row.ends_with('|')) return;
    const std::size_t lastPart = row.rfind(", ");
    if (lastPart == npos || lastPart < journalStart) return;
    const std::size_t page = lastPart + 2;
    if (page + 1 == row.size() || row[page] == '-') row.insert(page, articleNumber);
}

/// For each record with a JN- field: its key row, and the numbers that tell its paper apart.
std::vector<KeyRow> readKeyRows(LineReader& reader, bool withTitle, TextStore& store) {
    std::vector<KeyRow> keyRows;
    std::string row;
    std::string storage;
    forEachRecord(reader, [&](const DocRecord& record) {
        const auto journal = record.field("JN- ");
        if (!journal) return;
        const auto lines = journal->lines;
        if (lines.size() == 1 && !journal->closed) throw RowError("the record's JN- field has no end");
        // Blanks after a bar are no part of the key.
        row = concat(record.docnr, '\t');
        const std::size_t journalStart = row.size();
        row += trimRight(dropFirst(lines[0], tagPrefixLength));
        if (lines.size() > 1) row += trimRight(dropFirst(lines[1], tagPrefixLength));
        putArticleNumberForMissingPage(row, journalStart, valueOf(record, "AR- ", storage));
        if (withTitle) {
            const auto title = record.field("TI- ");
            appendTo(row, '\t', title ? trimRight(title->lines[0]) : "");
        }
        KeyRow& keyRow = keyRows.emplace_back();
        keyRow.row = store.keep(row);
        keyRow.ids.accessionNumber = store.keep(valueOf(record, "UT- ", storage));
        keyRow.ids.doi = store.keep(valueOf(record, "DI- ", storage));
    });
    if (keyRows.empty()) failAt(reader.path(), 0, "no record has a JN- field");
    return keyRows;
}

/// Of each group of records with equal keys, those that are copies of another paper of the group, in the text order
/// of their docnrs. The record that stands last in its group is kept, and so is each that cannot be a copy of a paper
/// kept before it.
std::vector<std::string_view> duplicatesAmong(LongWork& work, std::vector<KeyRow>& keyRows) {
    sortBy(work, keyRows, keyOf, Sorter::Comb);  // the order of Bubble
    std::vector<std::string_view> duplicates;
    std::vector<PaperIds> papers;  // of the group, each kept with the numbers that its copies tell
    for (std::size_t end = keyRows.size(); end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && equalText(keyOf(keyRows[begin - 1]), keyOf(keyRows[end - 1]))) --begin;
        papers.clear();
        // A group holds a few records: each is compared with the papers kept so far.
        for (std::size_t i = end; i-- > begin;) {
            work.report(keyRows.size() - i, keyRows.size());
            const PaperIds& ids = keyRows[i].ids;
            const auto paper =
                std::ranges::find_if(papers, [&](const PaperIds& kept) { return kept.mayBeOnePaperWith(ids); });
            if (paper == papers.end()) {
                papers.push_back(ids);
                continue;
            }
            paper->takeMissingFrom(ids);
            duplicates.push_back(keyRows[i].row);
        }
        end = begin;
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
    const Path dupFile = bench.derivedPath("dup");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {dupFile});
    const bool withTitle =
        bench.ask("Do you use first title row in addition to journal field for duplicate indentification?");
    TextStore store;
    std::vector<KeyRow> keyRows = readKeyRows(reader, withTitle, store);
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
