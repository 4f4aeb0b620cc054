#pragma once

// What the converters share: opening a download, finding its first record, and the usual end.

#include <optional>
#include <string_view>

#include "import/formats.h"
#include "shell/command.h"

namespace corvilan::importing {

/// An Error if the file starts with a UTF-16 byte-order mark.
void refuseUtf16(const Path& download);

LineReader readDownload(Workbench& bench, const Path& download, LineFeeds lineFeeds = LineFeeds::Refused);

/// Without a UTF-8 byte-order mark at its start. Joined downloads have one at the start of each.
inline std::string_view withoutByteOrderMark(std::string_view line) {
    return line.starts_with("\xEF\xBB\xBF") ? line.substr(3) : line;
}

/// Visits the remaining lines, for formats in which a bare LF ends a line too.
template <class Visit>
void forEachLineAtAnyEnd(LineReader& reader, Visit visit) {
    reader.forEach([&](std::string_view lines) {
        forEachPiece(lines, "\n", [&](std::string_view line) { visit(withoutByteOrderMark(line)); });
    });
}

/// Reads up to the first line that `isStart` accepts and returns it. A line feed on the way is refused.
std::optional<std::string_view> skipTo(LineReader& reader, bool (*isStart)(std::string_view line));

/// Runs convert(LineReader&, LineWriter&) from the current file to its derived name, which it returns.
template <class Convert>
Path convertDownload(Workbench& bench, std::string_view ending, Convert convert) {
    Path output = bench.derivedPath(ending);
    LineReader reader = readDownload(bench, bench.currentFile());
    LineWriter& writer = bench.write(output);
    reader.located([&] { convert(reader, writer); });
    writer.close();
    return output;
}

/// The same for a converter, which first refuses a file of another format than its own.
template <class Convert>
Path convertDownload(Workbench& bench, Format format, std::string_view ending, Convert convert) {
    requireFormat(bench, format);
    return convertDownload(bench, ending, convert);
}

/// Selects and previews a converter's result.
void showNewFile(Workbench& bench, const Path& output);

/// The whole of an ordinary converter.
template <class Convert>
void convertToDocFile(Workbench& bench, Convert convert) {
    showNewFile(bench, convertDownload(bench, "doc", convert));
}
template <class Convert>
void convertToDocFile(Workbench& bench, Format format, Convert convert) {
    showNewFile(bench, convertDownload(bench, format, "doc", convert));
}

}  // namespace corvilan::importing
