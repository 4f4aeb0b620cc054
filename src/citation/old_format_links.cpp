// Links among records of the old format, whose JN field reads "source, 1990, V12, N3, P34-40". These records are
// numbered by their JN fields.

#include <algorithm>

#include "citation/commands.h"
#include "citation/link_keys.h"
#include "citation/years.h"
#include "common/letter_case.h"
#include "common/multi_matcher.h"
#include "common/numbers.h"
#include "common/sorters.h"
#include "common/text_index.h"

namespace corvilan::citation {
namespace {

/// The line of the AU field, up to its bar.
std::optional<std::string_view> authorsOf(const DocRecord& record) {
    const auto field = record.field("AU- ");
    if (!field) return std::nullopt;
    const std::string_view value = dropFirst(field->lines.front(), tagPrefixLength);
    return value.substr(0, value.find('|'));
}

std::string_view surnameOf(const DocRecord& record) {
    const std::string_view authors = authorsOf(record).value_or("");
    const std::string_view word = authors.substr(0, authors.find(' '));
    return dropLast(word, word.ends_with(',') ? 1 : 0);
}

std::string_view rawPage(std::string_view pages) { return pages.substr(0, pages.find('-')); }

/// "S034+" gives "34".
std::string_view pageNumber(std::string_view pages) {
    const std::string_view page = pages.substr(0, pages.find_first_of("-+"));
    const std::size_t start = page.find_first_of("123456789");
    return start == npos ? "000" : page.substr(start);
}

using PageRule = std::string_view (*)(std::string_view pages);

/// "SMITH, 1990, V12, P34"
std::string keyOf(std::string_view surname, std::string_view journal, PageRule pageOf) {
    const std::string_view parts = dropFirst(journal, journal.find(", "));
    const std::size_t volume = findText(parts, ", V");
    std::string key = concat(surname, parts.substr(0, parts.find(", ", volume == npos ? 1 : volume + 1)));
    if (const std::size_t page = findText(parts, ", P"); page != npos) {
        appendTo(key, ", P", pageOf(parts.substr(page + 3)));
    }
    return key;
}

/// Calls visit(docnr, key) for each JN field, and returns their number.
template <class Visit>
std::int64_t forEachKey(LineReader& records, PageRule pageOf, Visit visit) {
    std::int64_t docnr = 0;
    std::string storage;
    forEachRecord(records, [&](const DocRecord& record) {
        const std::string_view surname = surnameOf(record);
        record.forEachField(
            "JN- ", [&](const DocField& journal) { visit(++docnr, keyOf(surname, journal.value(storage), pageOf)); });
    });
    return docnr;
}

/// Finds the record that a reference cites among the rows of a ddc-file.
class KeyFinder {
public:
    /// The rows are sorted by key, and outlive the finder.
    KeyFinder(LongWork& work, std::span<const std::string_view> ddcRows)
        : work_(work), rows_(ddcRows), places_(placesOf(work, ddcRows)) {
        for (std::size_t i = 0; i < rows_.size(); ++i) firstWithLetters_.addIfNew(keyAt(i).substr(0, 2), i);
    }

    /// The first key whose author, year, volume and page the reference holds, from those with the reference's first
    /// two letters to the end of its first letter. For V and W, which some alphabets mix, the search goes on.
    std::optional<std::string_view> citedDocnr(std::string_view reference) {
        const std::size_t* start = firstWithLetters_.find(reference.substr(0, 2));
        if (!start || reference.empty()) return std::nullopt;
        candidates_.clear();
        places_.forEachMatch(reference, [&](std::size_t index, std::size_t) {
            work_.keepAlive();
            if (index >= *start) candidates_.push_back(index);
        });
        std::ranges::sort(candidates_);
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
        const bool searchesToEnd = isBetween(reference[0], 'v', 'w');
        for (const std::size_t index : candidates_) {
            const std::string_view key = keyAt(index);
            if (!searchesToEnd && !equalChar(key[0], reference[0])) break;
            if (containsText(reference, key.substr(0, key.find(", ")))) return firstColumn(rows_[index]);
        }
        return std::nullopt;
    }

private:
    std::string_view keyAt(std::size_t index) const { return afterFirstTab(rows_[index]); }

    /// "1990, V12, P34," for each key.
    static MultiMatcher placesOf(LongWork& work, std::span<const std::string_view> ddcRows) {
        Rows places;
        for (const std::string_view row : ddcRows) {
            const std::size_t comma = row.find(", ");
            places.add(comma == npos ? "" : concat(row.substr(comma + 2), ','));
        }
        return MultiMatcher(work, places);
    }

    LongWork& work_;
    std::span<const std::string_view> rows_;
    MultiMatcher places_;
    TextMap<std::size_t> firstWithLetters_;
    std::vector<std::size_t> candidates_;
};

bool isCitedFrom(std::string_view reference, std::int64_t firstYear) {
    const std::size_t comma = reference.find(", ");
    const auto year =
        comma == npos ? std::nullopt : tryInteger(importing::yearThatBegins(dropFirst(reference, comma + 2)));
    return year && *year >= firstYear;
}

}  // namespace

/// Analyze > Citations among docs > Make citation links for old ISI format (hidden)
void MakeLinks_Click(Workbench& bench) {
    bench.describe(
        "Thisis an old version, that will work on old ISI-format. Citing-cited pairs will be made from the doc-file "
        "and the out-file containing the cited references!\r"
        "To reduce links time you may put a min publication year in Min number Box. Deafult=1945.");
    const std::int64_t firstYear = bench.minNumber().orDefault("1945").integer();
    LineReader records = bench.read(bench.derivedPath("doc"));
    LineReader references = bench.read(bench.derivedPath("out"));
    bench.checkFilesFirst({}, {bench.derivedPath("ddc"), bench.derivedPath("lin")});
    LineWriter& keys = bench.write(bench.derivedPath("ddc"));
    LineWriter& links = bench.write(bench.derivedPath("lin"));

    Rows ddcRows;
    forEachKey(records, pageNumber, [&](std::int64_t docnr, std::string_view key) {
        keys.line(ddcRows.add(concat(docnr, '\t', capitalised(key))));
        bench.progress([&] { return concat("Building search key for doc nr: ", docnr); });
    });
    QuickSortPrep1(bench.work(), ddcRows);
    KeyFinder finder(bench.work(), ddcRows);

    bench.setBox("Now starts to search for citations!");
    std::int64_t found = 0;
    references.forEach([&](std::string_view row) {
        if (!isCitedFrom(row, firstYear)) return;
        const auto [citing, reference] = splitAtTab(row);
        const auto cited = finder.citedDocnr(reference);
        if (!cited) return;
        links.row(citing, *cited);
        bench.setBox(concat(++found, " found citations and passed record: ", citing));
    });
    bench.showResult(links.path(), concat(bench.box(), " Your new file is: ", links.path(),
                                          " See also searchkeys in: ", keys.path()));
    bench.minNumber().set("");
}

/// Lists the search keys of the current doc-file, with their pages as they stand.
void OldSearchKeys(Workbench& bench) {
    bench.describe("Select a doc file and search keys will be in filename.ddc");
    LineReader records = bench.read(bench.currentFile());
    LineWriter& keys = bench.write(bench.derivedPath("ddc"));
    const std::int64_t count = forEachKey(records, rawPage, [&](std::int64_t docnr, std::string_view key) {
        keys.row(docnr, key);
        bench.progress([&] { return concat("Passed doc nr: ", docnr); });
    });
    bench.refreshFiles();
    bench.setBox(concat(lookAt(keys.path()), "Passed doc nr: ", count));
}

/// Lists the surname and first initial of each record's first author.
void FirstAuthorList(Workbench& bench) {
    bench.describe("Select a doc file and search keys will be in filename.dda");
    LineReader records = bench.read(bench.currentFile());
    LineWriter& out = bench.write(bench.derivedPath("dda"));
    const std::int64_t count = forEachRecord(records, [&](const DocRecord& record) {
        if (!record.closed()) return;
        const auto authors = authorsOf(record);
        if (!authors) return out.row(record.docnr, "Not found");
        const std::size_t blank = authors->find(' ');
        out.row(record.docnr, blank == npos ? *authors : authors->substr(0, blank + 2));
    });
    bench.refreshFiles();
    bench.setBox(concat(lookAt(out.path()), " N of docs: ", count));
}

}  // namespace corvilan::citation
