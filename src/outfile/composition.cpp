// Several fields of a doc-file in one out-file.

#include "common/text_index.h"
#include "import/doc_file.h"
#include "outfile/commands.h"
#include "shell/commands.h"

namespace corvilan::outfile {
namespace {

/// Every tag prefix that occurs in the rows' first four characters, strung together.
TextIndex tagPrefixesOf(std::span<const std::string_view> rows) {
    std::string starts;
    for (const std::string_view row : rows) starts += row.substr(0, tagPrefixLength);
    TextIndex prefixes;
    for (std::size_t dash = 1; (dash = starts.find("- ", dash + 1)) != npos;) {
        prefixes.insert(std::string_view(starts).substr(dash - 2, tagPrefixLength));
    }
    return prefixes;
}

void trimInPlace(std::string& text) {
    dropFinalBlanks(text);
    text.erase(0, text.size() - trimLeft(text).size());
}

/// The field on one line. The lines of a CR field are references, so they are joined as units are.
std::string_view joinedValue(const DocField& field, std::string& storage) {
    if (field.lines.size() == 1) return field.value(storage);
    const std::string_view separator = isFieldLine(field.lines.front(), "CR- ") ? "; " : " ";
    storage = dropFirst(field.lines.front(), tagPrefixLength);
    for (const std::string_view line : field.lines.subspan(1)) {
        trimInPlace(storage);
        appendTo(storage, separator, trim(line));
    }
    return withoutClosingBars(storage);
}

void writeFields(LineReader& docFile, const TextIndex& prefixes, LineWriter& out) {
    std::string storage;
    forEachRecord(docFile, [&](const DocRecord& record) {
        for (std::size_t index = 0; index < record.lines.size(); ++index) {
            if (!prefixes.contains(record.lines[index].substr(0, tagPrefixLength))) continue;
            const DocField field = record.fieldAt(index);
            out.row(record.docnr, joinedValue(field, storage));
            index += field.lines.size() - 1;
        }
    });
}

}  // namespace

/// Edit out-files > Compose multi outfile
void ComposeMultiOut_Click(Workbench& bench) {
    bench.describe(
        "This procedures can take several fields marked by you and make an out-file. Aftewards you may decompress or "
        "compress the out-file. You must first mark the tags you need in 'The List1! ");
    LineReader docFile = bench.read(bench.currentFile());
    const Path output = withEnding(bench.currentFile(), "out");
    bench.checkFilesFirst({}, {output});
    keepMarkedRowsViaClipboard(bench);
    LineWriter& out = bench.write(output);
    writeFields(docFile, tagPrefixesOf(bench.list.rows()), out);
    bench.showResult(out.path(), "Look at:" + out.path());
}

}  // namespace corvilan::outfile
