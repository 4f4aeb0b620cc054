// XML downloads as rows: putting each markup on a row, listing the markup, and selecting records.

#include "common/multi_matcher.h"
#include "common/numbers.h"
#include "import/commands.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

std::string withMarkupInRows(std::string_view line) {
    std::string rows = replaceText(trim(line), "<", "\r<");
    replaceIn(rows, "<v3:", "<");
    replaceIn(rows, "</v3:", "</");
    replaceIn(rows, "|", "");
    return rows;
}

/// The rows made from a download with bare line feeds end with those, and with the next line's indentation.
bool isOnly(std::string_view row, std::string_view markup) {
    const std::string_view firstLine = row.substr(0, row.find('\n'));
    return equalText(trim(firstLine), markup) && row.find_first_not_of(" \t\n", firstLine.size()) == npos;
}

template <class Visit>
void forEachMarkup(std::string_view text, Visit visit) {
    for (std::size_t open, close; (open = text.find('<')) != npos && (close = text.find('>', open)) != npos;) {
        visit(text.substr(open, close + 1 - open));
        text.remove_prefix(close + 1);
    }
}

void copyListedRecords(Workbench& bench) {
    bench.setTrapText("You must select file!");
    LineReader reader = readDownload(bench, bench.currentFile());
    LineWriter& writer = bench.writeTyped();
    reader.requireLines();
    const MultiMatcher listed(bench.work(), bench.list.rows());
    std::int64_t read = 0;
    std::int64_t found = 0;
    const auto counts = [&] {
        const std::int64_t percent = roundToInteger(100.0 * static_cast<double>(found) / static_cast<double>(read));
        return concat("Found docs: ", found, "...when read: ", read, ' ', percent, '%');
    };

    Rows record;
    bool isSelected = false;
    const auto finishRecord = [&] {
        ++read;
        if (std::exchange(isSelected, false)) {
            ++found;
            writer.line();
            writer.lines(record);
        }
        record.clear();
        bench.progress(counts);
    };
    reader.forEach([&](std::string_view line) {
        record.add(line);
        isSelected = isSelected || listed.occursIn(line);
        if (containsText(line, "</record>")) finishRecord();
    });
    // What follows the last record only closes the enclosing element.
    if (read == 0) finishRecord();
    writer.close();
    bench.setBox(counts() + ". Your new file is: " + bench.typedPath());
}

}  // namespace

/// Misc > Convert to Dialog-format > Convert XML to Dialog format (hidden) > Step 1. XML-tags in one row
void ConvLFtoCR_Click(Workbench& bench) {
    bench.describe(
        "First of all you must to convert filename.xml to filename.txt in order to have xml-tags in one row!\r"
        "I will insert CR before all <, and I will also remove v3: as well as all | (spikes) that Dialog format "
        "doesn't like to appear here!\r"
        "The new file is file is filename.tx2!");
    const Path output = bench.derivedPath("tx2");
    const Path download = bench.currentFile();
    bench.checkFilesFirst({download}, {output});
    LineReader reader = readDownload(bench, download, LineFeeds::Allowed);
    LineWriter& writer = bench.write(output);
    reader.forEach([&](std::string_view line) { writer.line(withMarkupInRows(line)); });
    bench.showResult(output, lookAt(output));
}

/// Misc > Convert to Dialog-format > Convert XML to Dialog format (hidden) > Find XML tags in XML-file
void XMLtags_Click(Workbench& bench) {
    bench.describe("I will find xml-tags and put them in filename.tag.");
    std::int64_t records = 0;
    bool stopped = false;
    const Path output = convertDownload(bench, "tag", [&](LineReader& reader, LineWriter& writer) {
        bool insideRecord = false;
        while (const auto row = reader.next()) {
            if (isOnly(*row, "<record>")) {
                insideRecord = true;
            } else if (isOnly(*row, "</record>")) {
                insideRecord = false;
                ++records;
                stopped = !bench.goOn("Do you wish to inspect another record for finding tags?");
                if (stopped) return;
            } else if (insideRecord) {
                forEachMarkup(*row, [&](std::string_view markup) {
                    bench.list.add(markup);
                    writer.line(markup);
                });
            }
        }
    });
    if (!stopped) return bench.showResult(output, lookAt(output));
    // The List keeps what it held before the tags.
    bench.refreshFiles();
    bench.setBox(concat("Stopped after record ", records, ". The tags found are in The List and in ", output));
}

/// Misc > Convert to Dialog-format > Convert XML to Dialog format (hidden) > Select XML records
void SelectXML_Click(Workbench& bench) {
    bench.describe(
        "This procedure selects XML records from a XML-file containing any of the strings in 'The List', from the "
        "file of your choice. You may fill the list by typing strings in 'The Box' and then press 'Add to "
        "List'-button, or just by importing a text-file with the strings using the file-manager and 'View'-button. "
        "Remember to type in the new doc-file name!");
    // A selection into the file that it reads is refused here, before the description, not in the step it calls.
    bench.setTrapText("You must select file!");
    bench.protect(bench.currentFile());
    bench.checkTypedOutput();
    if (bench.call(copyListedRecords) != Outcome::Refused) bench.refreshAndSelectFirst(bench.typedPath());
}

}  // namespace corvilan::importing
