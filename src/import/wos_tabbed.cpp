// Web of Science tab-delimited: a header row of tags, then a row for each record.

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"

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

/// Joined downloads repeat their header.
bool isHeader(const Cells& cells) {
    for (std::size_t i = 0; i + 2 < cells.size(); ++i) {
        if (equalText(cells[i + 1], "AU") && endsWithText(cells[i], "PT")) return true;
    }
    return false;
}

void writeRecord(LineWriter& writer, std::span<const std::string> prefixes, const Cells& cells, bool excludeEmpty) {
    const std::size_t last = cells.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        if (i == prefixes.size()) throw RowError("the row has more columns than the header");
        if (!excludeEmpty || !cells[i].empty()) writeField(writer, prefixes[i], cells[i]);
    }
    const bool lastHasTag = last < prefixes.size() && prefixes[last] != "- ";
    if (lastHasTag && !cells[last].empty()) writeField(writer, prefixes[last], cells[last]);
    writeLastField(writer, concat("ER- ", lastHasTag ? "" : cells[last]));
    writer.line();
}

}  // namespace

/// Misc > Convert to Dialog-format > Convert from Web of Science tabbed format
void ConvertTabbed_Click(Workbench& bench) {
    bench.describe(
        "This procedure convert records to the Dialog-format from a Web of Science download with tabbed data and puts "
        "the result in filename.doc!");
    const bool excludeEmpty = bench.ask("Shall I exclude fields (tags) that are empty?");
    const Path output =
        convertDownload(bench, Format::WebOfScienceTabbed, "doc", [&](LineReader& reader, LineWriter& writer) {
            reader.requireLines();
            const std::vector<std::string> prefixes = columnPrefixes(*reader.next());
            Cells cells;
            reader.forEach([&](std::string_view row) {
                split(row, "\t", cells);
                if (!row.empty() && !isHeader(cells)) writeRecord(writer, prefixes, cells, excludeEmpty);
            });
        });
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::importing
