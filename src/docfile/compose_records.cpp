#include <functional>

#include "common/text_index.h"
#include "docfile/commands.h"
#include "import/doc_file.h"
#include "shell/commands.h"

namespace corvilan::docfile {
namespace {

/// The tag prefixes that the rows begin with, one after another. Continuation lines have none.
std::string tagStringOf(const std::vector<std::string_view>& rows) {
    std::string tags;
    for (const std::string_view row : rows) {
        if (!row.starts_with(' ')) tags += row.substr(0, tagPrefixLength);
    }
    return tags;
}

bool hasRecordEnds(LineReader reader) {
    while (const auto line = reader.next()) {
        if (isRecordEnd(*line)) return true;
    }
    return false;
}

/// Copies the fields whose prefix occurs in the tag string. Records end where the input's do; in an input without
/// record ends, after each field of the last tag.
class RecordComposer {
public:
    using Complaint = std::function<void(std::string_view unindentedLine)>;

    RecordComposer(std::string_view tags, bool inputHasRecordEnds, LineWriter& writer, Complaint complain)
        : closingTag_(takeLast(tags, tagPrefixLength)),
          followsInput_(inputHasRecordEnds),
          writer_(writer),
          complain_(std::move(complain)) {
        for (; tags.size() >= tagPrefixLength; tags.remove_prefix(1)) wanted_.insert(tags.substr(0, tagPrefixLength));
    }

    void copyFrom(LineReader& reader) {
        std::string closedHeader;
        while (auto line = reader.next()) {
            if (isFieldLine(*line, "FN- ") && !isFieldEnd(*line)) line = closedHeader = concat(*line, '|');
            if (line->size() > tagPrefixLength && wanted_.contains(line->substr(0, tagPrefixLength))) {
                copyField(*line, reader);
            } else if (isRecordEnd(*line)) {
                endRecord();
            }
        }
        followsInput_ ? endRecord() : releaseHeldLine();
    }

private:
    void copyField(std::string_view line, LineReader& reader) {
        releaseHeldLine();
        const bool hasClosingTag = isFieldLine(line, closingTag_);
        while (!isFieldEnd(line)) {
            if (reader.atEnd()) {
                writer_.line(line);
                reader.fail("the file ends inside a field");
            }
            lastLine_.assign(line);
            line = *reader.next();
            // A field that runs into its record's "ER- ||" ends before it, with the record.
            if (startsFieldAndEndsRecord(line)) {
                heldLine_ = concat(trimRight(lastLine_), '|');
                return endRecord();
            }
            writer_.line(lastLine_);
            if (!line.starts_with("    ")) complain_(line);
        }
        heldLine_ = line;
        if (followsInput_ ? isRecordEnd(line) : hasClosingTag) endRecord();
    }

    void endRecord() {
        if (!heldLine_.empty() && !isRecordEnd(heldLine_)) heldLine_ = concat(trimRight(heldLine_), '|');
        releaseHeldLine();
    }

    void releaseHeldLine() {
        if (!heldLine_.empty()) writer_.line(heldLine_);
        heldLine_.clear();
    }

    TextIndex wanted_;
    std::string closingTag_;
    bool followsInput_;
    LineWriter& writer_;
    Complaint complain_;
    std::string heldLine_;  // the last field's end, which may yet become the record's
    std::string lastLine_;  // of the field being copied
};

}  // namespace

/// Edit doc file > Compose new records > Select marked tags from The List
void SelectTags_Click(Workbench& bench) {
    bench.describe("You must first mark the tags you need in 'The List1! ");
    keepMarkedRowsViaClipboard(bench);
}

/// Edit doc file > Compose new records > Make new  file with tags selected
void SelectFields_Click(Workbench& bench) {
    bench.describe(
        "This procedure makes new records based on the tags selected in 'The List'. Remember to type in the new "
        "doc-file name!");
    bench.setTrapText("Something is wrong!");
    LineReader reader = bench.read(bench.useSelectedFile());
    bench.checkTypedOutput();
    LineWriter& log = bench.write(bench.derivedPath("log"));
    if (sameFile(log.path(), bench.typedPath())) throw Error("The new file cannot have the name of the log-file.");

    const auto complain = [&](std::string_view line) {
        log.line("Please correct these rows:");
        log.line(line);
        bench.describe(concat(
            "Unexpected character in first position! Can be due to missing tag in preceeding row, or lacking four "
            "blanks before: \r",
            line, '\r', lookAt(log.path()), "\rIf you press OK all errors will be added in the logfile!"));
    };
    const bool recordEnds = hasRecordEnds(bench.read(reader.path()));
    RecordComposer(tagStringOf(bench.list.rows()), recordEnds, bench.writeTyped(), complain).copyFrom(reader);
    bench.refreshFiles();
    bench.setBox("Your new file is: " + bench.typedPath());
}

}  // namespace corvilan::docfile
