/*
 * Copies a file line by line while changing its fields: one command leaves out the fields whose
 * tags are typed, the other gives a field a new tag. Each pass carries a single flag from line to
 * line, since a field or record may span several lines. The commands do the checking and open the
 * files; the helpers see just a reader, a writer and tags.
 */
#include "common/text_index.h"
#include "docfile/commands.h"
#include "import/doc_file.h"

namespace corvilan::docfile {
namespace {

/// A tag is any two characters before a hyphen, however the tags are separated.
TextIndex tagsIn(std::string_view text) {
    TextIndex tags;
    // The search begins at index 2, so two characters stand before any hyphen found and hyphen - 2
    // cannot wrap. "DN- ,JK-" has hyphens at 2 and 7 and gives DN and JK.
    for (std::size_t hyphen = 1; (hyphen = text.find('-', hyphen + 1)) != npos;)
        tags.insert(text.substr(hyphen - 2, 2));
    return tags;
}

void deleteFields(LineReader& reader, LineWriter& writer, const TextIndex& tags) {
    bool deleting = false;
    reader.forEach([&](std::string_view line) {
        deleting =
            deleting || (line.size() > tagPrefixLength && startsAnyField(line) && tags.contains(line.substr(0, 2)));
        if (!deleting) return writer.line(line);
        // A record's end mark may stand on a deleted line; without writing it here, the record
        // would run into the next one.
        if (isRecordEnd(line)) writeRecordEnd(writer);
        deleting = !isFieldEnd(line);
    });
}

void renameFirstFieldOfEachRecord(LineReader& reader, LineWriter& writer, std::string_view oldPrefix,
                                  std::string_view newPrefix) {
    bool renamed = false;
    reader.forEach([&](std::string_view line) {
        if (!renamed && isFieldLine(line, oldPrefix)) {
            writer.line(newPrefix, dropFirst(line, tagPrefixLength));
            renamed = true;
        } else {
            writer.line(line);
        }
        // Tested on the line as read, after the renaming, so a renamed line that also ends its
        // record resets the flag too.
        if (isRecordEnd(line)) renamed = false;
    });
}

}  // namespace

/// Edit doc file > Delete fields
void DeleteFields_Click(Workbench& bench) {
    bench.describe(
        "You must type tags in The Box! Eg: DN- ,JK-, etc. Of course you must also chose a file from which to read "
        "the fields, and a file to put the selcted rows in!");
    LineReader reader = bench.read(bench.derivedPath("doc"));
    bench.checkTypedOutput();
    if (bench.box().empty() || bench.fileLabel().empty()) {
        bench.describe(
            "You must type tags in text box! Eg: DN- ,JK-, etc. Of course you must also chose a file from which to "
            "read the rows, and a file to put the selcted rows in!");
    }
    deleteFields(reader, bench.writeTyped(), tagsIn(bench.box()));
}

/// Edit doc file > Rename field tag
void RenameFieldTag_Click(Workbench& bench) {
    bench.describe(
        "This procedure renames an old field tag ('Old tag') to a new field tag '(New tag') Remember to type in the "
        "new doc-file name!");
    if (bench.oldTag().empty() || bench.typedPath().find('?') != npos) {
        throw Refusal{"Set field tag and new doc filename"};
    }
    if (bench.oldTag().size() > 2 || bench.newTag().size() > 2) throw Refusal{"Only two tag-letters allowed"};
    LineReader reader = bench.read(bench.selectedFile());
    renameFirstFieldOfEachRecord(reader, bench.writeTyped(), tagPrefixOf(bench.oldTag()), tagPrefixOf(bench.newTag()));
    bench.refreshFiles();
    bench.setBox("New file is: " + bench.typedPath());
}

}  // namespace corvilan::docfile
