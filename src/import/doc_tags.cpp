// Commands on a doc-file as a whole: merging repeated tags, listing the tags, loading the records.

#include <algorithm>
#include <span>

#include "common/text_index.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/loaded_records.h"

namespace corvilan::importing {
namespace {

/// Each run of lines with one prefix becomes one field.
void mergeSameTags(LineReader& reader, LineWriter& writer) {
    std::string group;
    while (const auto first = reader.next()) {
        group = *first;
        const std::string prefix = group.substr(0, tagPrefixLength);
        // The whole group is tested for the record end, so a last field that was taken in stops
        // the run, and equal tags of the next record stay apart. atEnd() comes before peek(),
        // whose result is dereferenced.
        while (!isRecordEnd(group) && !reader.atEnd() && isFieldLine(*reader.peek(), prefix)) {
            appendTo(group, "; ", dropFirst(*reader.next(), tagPrefixLength));
        }
        // Joining "AU- Smith J|" and "AU- Doe A|" gives "AU- Smith J|; Doe A|"; this leaves "AU-
        // Smith J; Doe A|". A "|;" inside a value changes too.
        replaceIn(group, "|;", ";");
        writer.line(group);
    }
}

}  // namespace

/// Misc > Convert to Dialog-format > Add same field tags to one
void Addfieldtags_Click(Workbench& bench) {
    bench.describe(
        "If the same tag appears several times in a record, this procedure adds them into one, and writes to "
        "filename+new.doc!");
    // The dot goes with the extension: data.doc gives datanew.doc.
    const Path output = withEnding(Path(dropLast(bench.selectedFile(), 1)), "new.doc");
    const Workbench::PassingPhase merging(bench, "Adding same field tags to one");
    LineReader reader = readDownload(bench, bench.currentFile());
    mergeSameTags(reader, bench.write(output));
    showNewFile(bench, output);
}

// Lists each tag of the current file's derived doc-file once, in order of first appearance.
void ListAllTags(Workbench& bench) {
    bench.describe("This is the extreme case - if you press OK the whole file will be searched for all tags!");
    if (bench.fileLabel().empty()) {
        bench.describe("You must chose a file from which to read the rows, and a file to put the selected rows in!");
    }
    const Path docFile = bench.derivedPath("doc");
    bench.list.clear();
    bench.list.add("These are the field tags found");
    TextIndex tags;
    bench.read(docFile).forEach([&](std::string_view line) {
        // Whatever else stands in the first columns is listed, even if the line is no field.
        if (line.size() <= tagPrefixLength || isIndented(line, tagPrefixLength)) return;
        const std::string_view tag = trim(line.substr(0, tagPrefixLength));
        if (tags.insert(tag).isNew) bench.list.add(tag);
    });
    bench.inform("All tags found is in The List");
}

void ReadAllRecords(Workbench& bench) {
    bench.describe("This procedure reads all doc-records into an array - for later use");
    LineReader reader = bench.read(bench.useSelectedFile());
    std::vector<std::string>& records = bench.stateOf<LoadedRecords>().LookupIndex;
    // The vector is part of the bench's state, so a second run must replace the records, not add
    // to them.
    records.clear();
    forEachRecord(reader, [&](const DocRecord& record) {
        // Lines before the first field are dropped. A record without any field leaves an empty
        // span and is not stored, so a position in the vector need not be the record's number in
        // the file.
        const std::span lines(std::ranges::find_if(record.lines, startsAnyField), record.lines.end());
        if (!lines.empty()) records.push_back(join(lines, "\r"));
    });
}

}  // namespace corvilan::importing
