// Web of Science tab-delimited: a header row of tags, then a row for each record.

#include <utility>

#include "import/cited_reference.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/web_of_science_tags.h"

namespace corvilan::importing {
namespace {

using Cells = std::vector<std::string_view>;

/// Only the end of a header cell counts, since the first may start with a byte-order mark.
std::vector<std::string> columnPrefixes(std::string_view header) {
    std::vector<std::string> prefixes;
    forEachPiece(replaceText(header, "\tCR", "\tCD"), "\t",
                 [&](std::string_view cell) { prefixes.push_back(concat(takeLast(cell, 2), "- ")); });
    return prefixes;
}

/// The header must name its columns by tags ("PT\tAU\t..."), as each column's tag is made from them. A spreadsheet
/// that saved the export again writes column names instead ("Publication Type\tAuthors\t..."), which would give
/// fields without a tag that any command knows: such a file is refused before anything is asked or written. A header
/// that holds a tag is one of tags, whatever else it holds, so that no download of an index is lost.
void requireTagHeader(Workbench& bench) {
    LineReader reader = readDownload(bench, bench.currentFile());
    const auto header = reader.next();
    if (!header) return;
    std::size_t column = 0;
    std::size_t firstName = 0;
    std::string_view name;
    bool holdsTag = false;
    forEachPiece(withoutByteOrderMark(*header), "\t", [&](std::string_view cell) {
        ++column;
        cell = trim(cell);
        holdsTag = holdsTag || hasTagShape(cell);
        if (!cell.empty() && firstName == 0) {
            firstName = column;
            name = cell;
        }
    });
    if (holdsTag || firstName == 0) return;
    failAt(reader.path(), 1,
           concat("the header holds column names, not the field tags of a Web of Science tab-delimited download: "
                  "column ",
                  firstName, " is ", inQuotes(name),
                  ". Convert the file that Web of Science exports as \"Tab delimited file\", whose header starts "
                  "with the tags PT and AU, not a copy that a spreadsheet has saved"));
}

/// Joined downloads repeat their header, which may be one of another index ("PT\tAN\t...").
bool isHeader(std::string_view row, const Cells& cells, std::string_view header) {
    if (withoutByteOrderMark(row) == header) return true;
    for (std::size_t i = 0; i + 2 < cells.size(); ++i) {
        if (equalText(cells[i + 1], "AU") && endsWithText(cells[i], "PT")) return true;
    }
    return false;
}

/// Each reference as the plain-text converter writes it, so that both downloads give the same units.
std::string_view citedReferences(std::string_view cell, std::string& storage) {
    storage.clear();
    std::string_view separator;
    forEachPiece(cell, "; ", [&](std::string_view reference) {
        storage += std::exchange(separator, "; ");
        appendDownloadedReference(storage, trimLeft(reference));
    });
    return storage;
}

class RecordWriter {
public:
    RecordWriter(LineWriter& writer, std::string_view header, bool excludeEmpty)
        : writer_(writer), prefixes_(columnPrefixes(header)), excludeEmpty_(excludeEmpty) {}

    void write(const Cells& cells) {
        const std::size_t last = cells.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            if (i == prefixes_.size()) throw RowError("the row has more columns than the header");
            if (!excludeEmpty_ || !cells[i].empty()) writeCell(prefixes_[i], cells[i]);
        }
        const bool lastHasTag = last < prefixes_.size() && prefixes_[last] != "- ";
        if (lastHasTag && !cells[last].empty()) writeCell(prefixes_[last], cells[last]);
        writeLastField(writer_, concat("ER- ", lastHasTag ? "" : cells[last]));
        writer_.line();
    }

private:
    void writeCell(std::string_view prefix, std::string_view cell) {
        writeField(writer_, prefix, prefix == "CD- " ? citedReferences(cell, references_) : cell);
    }

    LineWriter& writer_;
    std::vector<std::string> prefixes_;
    bool excludeEmpty_;
    std::string references_;
};

}  // namespace

/// Misc > Convert to Dialog-format > Convert from Web of Science tabbed format
void ConvertTabbed_Click(Workbench& bench) {
    checkDownloadFirst(bench, "doc");
    requireFormat(bench, Format::WebOfScienceTabbed);  // a refusal is the first box, not only before the output
    requireTagHeader(bench);
    bench.describe(
        "This procedure convert records to the Dialog-format from a Web of Science download with tabbed data and puts "
        "the result in filename.doc!");
    const bool excludeEmpty = bench.ask("Shall I exclude fields (tags) that are empty?");
    const Path output =
        convertDownload(bench, Format::WebOfScienceTabbed, "doc", [&](LineReader& reader, LineWriter& writer) {
            reader.requireLines();
            const std::string_view firstRow = *reader.next();
            RecordWriter record(writer, firstRow, excludeEmpty);
            const std::string header(withoutByteOrderMark(firstRow));
            Cells cells;
            reader.forEach([&](std::string_view row) {
                split(row, "\t", cells);
                if (!row.empty() && !isHeader(row, cells, header)) record.write(cells);
            });
        });
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::importing
