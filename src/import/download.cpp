/*
 * Opens downloads for the converters: the first two bytes are checked for a UTF-16 mark before the
 * line reader is made, and skipTo then leaves that reader just past the first record line.
 */
#include "import/download.h"

#include <array>

namespace corvilan::importing {

void refuseUtf16(LongWork& work, const Path& download) {
    const LongWork::Piece glance(work, 0);  // two bytes take no share of the work
    std::array<char, 2> buffer{};
    const std::string_view start = InputFile(work, download).read(buffer);
    if (start == "\xFF\xFE" || start == "\xFE\xFF") {
        failAt(download, 0, "the file is UTF-16 and must be saved as UTF-8 or plain text");
    }
}

LineReader readDownload(Workbench& bench, const Path& download, LineFeeds lineFeeds) {
    refuseUtf16(bench.work(), download);
    return bench.read(download, lineFeeds);
}

std::optional<std::string_view> skipTo(LineReader& reader, bool (*isStart)(std::string_view line)) {
    while (auto line = reader.next()) {
        // Tested before isStart, so that a line feed in a skipped line is refused too.
        if (line->find('\n') != npos) refuseLineFeeds();
        line = withoutByteOrderMark(*line);
        if (isStart(*line)) return line;
    }
    return std::nullopt;
}

void showNewFile(Workbench& bench, const Path& output) { bench.showResult(output, "Your new file is:" + output); }

}  // namespace corvilan::importing
