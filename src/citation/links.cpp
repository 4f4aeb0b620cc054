// Citation links among the records of one doc-file, found through the out-file of their cited references.

#include <optional>

#include "citation/cited_works.h"
#include "citation/commands.h"
#include "citation/link_keys.h"
#include "citation/years.h"
#include "common/letter_case.h"
#include "common/long_work.h"
#include "common/paths.h"
#include "common/rows.h"

namespace corvilan::citation {
namespace {

/// A row of a cited reference takes some fifty bytes, and few take fewer than thirty.
CitedWorks worksFor(const LineReader& references) {
    // At 30 bytes a row, a file of 3,000,000 bytes reserves 100,000 places, well above the 60,000
    // rows to expect at fifty bytes each.
    CitedWorks works(references.work());
    works.reserve(fileSize(references.path()) / 30);
    return works;
}

CitedWorks worksCitedByKey(LineReader& references) {
    CitedWorks works = worksFor(references);
    CitedDois dois;
    std::string key, searchKey;
    references.forEach([&](std::string_view row) {
        const std::size_t tab = row.find('\t');
        // Without a TAB, npos + 1 wraps round to 0, which is why the whole row is taken.
        const std::string_view reference = row.substr(tab + 1);  // the whole row if it has no TAB
        const auto article = CitedArticle::parse(reference);
        // A reference that does not parse is passed over before its DOIs are looked up, even if it
        // names one.
        if (!article) return;
        const std::string_view docnr = tab == npos ? splitAtTab(row).first : row.substr(0, tab);
        // The DOIs are added once for the row, and each entry made from it below refers to the
        // same list.
        const CitedWorks::DoiList named = works.addDois(dois.of(reference));
        const bool hasKey = article->makeKey(key);
        if (hasKey) works.add(key, docnr, named);
        // "VAN RAAN AFJ, 1990, V12, P34, J X" is added as "VAN, 1990, V12, P34" and here as
        // "VANRAAN, 1990, V12, P34". For "SMITH JA" both would be the same text, so the second is
        // not made. A volume such as "VE96C" has no first key and is added only here.
        if (!article->searchKeyIsKey() && article->makeSearchKey(searchKey)) works.addVariant(searchKey, docnr, named);
        // This overwrites both strings, so it must follow the calls that use them. It needs a
        // reference without a page and the variant above one with a page, so a row never adds
        // both.
        if (article->makeUnpagedKeys(key, searchKey)) works.addUnpaged(key, searchKey, docnr, named);
    });
    if (works.empty())
        failAt(references.path(), 0, "no row holds a cited reference with author, year, volume and page");
    return works;
}

CitedWorks worksCitedByDoi(LineReader& references) {
    CitedWorks works = worksFor(references);
    CitedDois dois;
    references.forEach([&](std::string_view row) {
        if (docPrefix(row).empty()) return;
        const auto [docnr, reference] = splitAtTab(row);
        // The DOI itself is the key, so neither volume nor page is needed. A reference that names
        // several DOIs gets an entry for each, and none twice, as of() returns distinct ones.
        for (const std::string_view doi : dois.of(reference)) works.add(doi, docnr);
    });
    if (works.empty()) failAt(references.path(), 0, "no row holds a cited reference with a DOI");
    return works;
}

std::optional<SearchKey> doiKeyOf(const DocRecord& record) {
    auto doi = doiOf(record);
    if (!doi) return std::nullopt;
    // Only the text is set. The DOI is already the key, so none is passed along to tell records
    // apart, and the record never counts as a numbered article.
    return SearchKey{std::move(*doi)};
}

struct LinkMethod {
    // Decides which keys the references are filed under. It must spell them as keyOf spells those
    // of the records, or nothing will match.
    CitedWorks (*citedWorks)(LineReader& references);
    std::optional<SearchKey> (*keyOf)(const DocRecord& record);
    std::string_view linksEnding;
    std::string_view keysEnding;
};

/// Links the records of the current out-file's doc-file, and lists their keys.
void makeLinks(Workbench& bench, const LinkMethod& method) {
    const Path outFile = bench.currentFile();
    LineReader references = bench.read(outFile);
    const Path docFile = withEnding(outFile, "doc");
    const Path linksFile = withEnding(outFile, method.linksEnding);
    const Path keysFile = withEnding(outFile, method.keysEnding);
    // The doc-file is needed only after the long reading and sorting, so it is checked here,
    // before they begin.
    bench.checkFilesFirst({docFile}, {linksFile, keysFile});
    // As measured on 100,000 records.
    LongWork::Stages stages(bench.work(), {{"reading", 64}, {"sorting", 21}, {"keying", 11}, {"linking", 4}});
    stages.start("reading");
    CitedWorks works = method.citedWorks(references);
    stages.start("sorting");
    // Sorted once, after the last reference has been added and before the first record is.
    works.sort();

    stages.start("keying");
    bench.phase("Now building search keys and searching citation links...");
    LineReader records = bench.read(docFile);
    LineWriter& links = bench.write(linksFile);
    LineWriter& keys = bench.write(keysFile);
    forEachRecord(records, [&](const DocRecord& record) {
        // A record that is not closed gets neither a key row nor links.
        if (!record.closed()) return;
        const auto key = method.keyOf(record);
        // Every closed record is listed, also one that cannot be linked, so the file shows which
        // records lack a key.
        keys.row(record.docnr, key ? std::string_view(key->text) : "No DOI found");
        // A DOI field without a value gives an empty key, which is listed but must not be linked.
        if (!key || key->text.empty()) return;
        works.addRecord(record.docnr, key->text, key->doi);
        // The record is also entered as "SMITH, 1990, V12", since references to a numbered article
        // may lack the page.
        if (key->byArticleNumber) works.addNumberedArticle(key->withoutPage());
    });
    stages.start("linking");
    std::string end = lookAt(links.path()) + " that has citing docnr and cited docnr";
    // Whether a reference without a page fits one record or several is known only when all records
    // are in, so the links are written last.
    if (const std::int64_t ambiguous = works.writeLinks(links); ambiguous > 0) {
        appendTo(end, ". ", ambiguous, " references without a page fit more than one record and are not linked");
    }
    bench.showResult(links.path(), end);
}

void writeYearAndKey(std::string_view ddcRow, LineWriter& out) {
    // A copy, because the capitals are put in place and the row is only a view.
    std::string row(ddcRow);
    capitaliseReference(row);
    const std::string_view year =
        row.find(',') == npos ? importing::yearThatBegins(dropFirst(row, 1)) : yearTextOf(row);
    // The year takes the place of the first column, and the key follows. Rows in which no year is
    // found get 9999, so each row still has a first column.
    out.row(year.empty() ? "9999" : year, afterFirstTab(row));
}

}  // namespace

/// Analyze > Citations among docs > Make citation links among WoS-records
void MakeLinksNew_Click(Workbench& bench) {
    bench.describe(
        "Select an out-file, based on the CD-field of WoS-records, and I will find direct citation pairs with citing "
        "docnr and cited docnr and list them in a lin-file.");
    bench.phase("Now reading out-file, making last name+year+volume+startpage, swapping and sorting...");
    // Always gives a key, if need be with empty parts, so "No DOI found" cannot appear in a
    // ddc-file. The lambda must stay without captures to serve as a plain function pointer.
    const auto keyOf = [](const DocRecord& record) { return std::optional(searchKeyOf(record)); };
    makeLinks(bench, {worksCitedByKey, keyOf, "lin", "ddc"});
}

/// Analyze > Citations among docs > Make citation links based on DOI
void LinksDOI_Click(Workbench& bench) {
    bench.describe(
        "Select an out-file, based on the CD-field of WoS-records with DOI numbers at the end, and I will find direct "
        "citation pairs with citing docnr and cited docnr and list them in a lid-file.");
    bench.phase("Now reading and sorting out-file.");
    // The endings differ from those of the method by key, so both can be run on one out-file
    // without overwriting each other's results.
    makeLinks(bench, {worksCitedByDoi, doiKeyOf, "lid", "ddd"});
}

/// Analyze > Citations among docs > Extract publication year from ddc-file
void DDCextract_Click(Workbench& bench) {
    bench.describe(
        "Use this procedure in connection with Pajek, layer, clusters. It procedure extracts publication year from a "
        "ddc-file and puts it in the fist column, new file is filename.ddx!");
    const Path output = editRows(bench, bench.currentFile(), bench.derivedPath("ddx"), writeYearAndKey);
    bench.refreshFiles();
    bench.setBox(lookAt(output));
}

}  // namespace corvilan::citation
