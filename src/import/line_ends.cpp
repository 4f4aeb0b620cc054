#include "import/line_ends.h"

#include "import/commands.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

void writeReplacing(LineWriter& output, std::string_view text, char sought, char replacement) {
    for (std::size_t at; (at = text.find(sought)) != npos; text.remove_prefix(at + 1)) {
        output.write(text.substr(0, at), replacement);
    }
    output.write(text);
}

/// Copies in blocks, since a file without CR is one line. CR and CR LF become `lineEnd`, a bare LF `bareLineFeed`.
/// Returns whether text follows the last CR or CR LF.
bool copyLines(InputFile& input, LineWriter& output, std::string_view lineEnd, char bareLineFeed) {
    bool afterCarriageReturn = false;
    bool insideLine = false;
    input.forEachBlock([&](std::string_view block) {
        while (!block.empty()) {
            if (std::exchange(afterCarriageReturn, false) && block.starts_with('\n')) block.remove_prefix(1);
            const std::size_t end = block.find('\r');
            writeReplacing(output, block.substr(0, end), '\n', bareLineFeed);
            insideLine = end == npos && !block.empty();
            if (end == npos) break;
            output.write(lineEnd);
            afterCarriageReturn = true;
            block.remove_prefix(end + 1);
        }
    });
    return insideLine;
}

void endLinesWithLineFeeds(InputFile& input, LineWriter& output) { copyLines(input, output, "\n", '\n'); }

InputFile readDownloadBytes(Workbench& bench, std::string_view ending) {
    const Path download = bench.currentFile();
    checkDownloadFirst(bench, ending);
    refuseUtf16(bench.work(), download);
    return bench.readBytes(download);
}

/// The copy replaces an earlier one only after the overwrite question, and the download goes only after it is written.
void changeLineEnds(Workbench& bench, InputFile& download, std::string_view ending,
                    void (*copy)(InputFile&, LineWriter&)) {
    const Path output = bench.derivedPath(ending);
    bench.checkFilesFirst({}, {output});
    bench.confirmOverwrite(output);
    const bool keepDownload = bench.ask("Shall I keep the downloaded version without CR?");
    bench.setBox("W A I T!");
    download.seek(0);
    // A replacement is on the disk when it is closed, as the only copy must be.
    copy(download, keepDownload ? bench.write(output) : bench.rewrite(output));
    bench.closeOutputs();
    if (!keepDownload) removeFile(download.path());
    bench.showResult(output, lookAt(output));
}

}  // namespace

bool holdsBareLineFeed(InputFile& input) {
    std::string buffer(128 << 10, '\0');
    char before = '\0';
    for (std::string_view block; !(block = input.read(buffer)).empty(); before = block.back()) {
        for (std::size_t at = block.find('\n'); at != npos; at = block.find('\n', at + 1)) {
            if ((at == 0 ? before : block[at - 1]) != '\r') return true;
        }
    }
    return false;
}

void repairLineEnds(InputFile& input, LineWriter& output) {
    if (copyLines(input, output, "\r\n", '\r')) output.line();
}

/// Edit doc file > Replace line feed with carriage return
void InsertCR_Click(Workbench& bench) {
    bench.describe("This procedure replaces line feed with carriage return and prints to filename.tx2!");
    InputFile download = readDownloadBytes(bench, "tx2");
    if (!holdsBareLineFeed(download)) {
        throw Refusal{concat(fileNameOf(download.path()),
                             " needs no repair: no line feed in it stands without a carriage return before it, so "
                             "Corvilan reads its lines as they are. No file is changed.")};
    }
    changeLineEnds(bench, download, "tx2", repairLineEnds);
}

/// Edit doc file > Replace carriage return with line feed (hidden)
void CRtoLf_Click(Workbench& bench) {
    bench.describe("This procedure replaces carriage return with line feed and prints to filename.tx3!");
    InputFile download = readDownloadBytes(bench, "tx3");
    changeLineEnds(bench, download, "tx3", endLinesWithLineFeeds);
}

}  // namespace corvilan::importing
