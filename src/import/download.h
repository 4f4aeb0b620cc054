#pragma once

// What the converters share: opening a download, finding its first record, and the usual end.

#include <optional>
#include <string_view>

#include "common/encoding.h"
#include "import/formats.h"
#include "shell/command.h"

namespace corvilan::importing {

/// An Error if the file starts with a UTF-16 byte-order mark.
void refuseUtf16(LongWork& work, const Path& download);

LineReader readDownload(Workbench& bench, const Path& download, LineFeeds lineFeeds = LineFeeds::Refused);

/// The remaining lines of a download in which a bare LF ends a line too, as a stray one does inside a value. A line's
/// view is valid as the reader's are.
class LinesAtAnyEnd {
public:
    explicit LinesAtAnyEnd(LineReader& reader) : reader_(reader) {}

    std::optional<std::string_view> next() {
        afterLineFeed_ = restFollows_;
        if (!restFollows_) {
            const auto line = reader_.next();
            if (!line) return std::nullopt;
            rest_ = *line;
        }
        const std::size_t lineFeed = rest_.find('\n');
        restFollows_ = lineFeed != npos;
        const std::string_view line = rest_.substr(0, lineFeed);
        rest_ = restFollows_ ? rest_.substr(lineFeed + 1) : std::string_view();
        return line;
    }

    /// The line that next() will give.
    std::optional<std::string_view> peek() {
        const auto rest = restFollows_ ? rest_ : reader_.peek();
        return rest ? std::optional(rest->substr(0, rest->find('\n'))) : std::nullopt;
    }

    bool atEnd() { return !restFollows_ && reader_.atEnd(); }

    /// Whether the line that next() gave last, or will give next, began after a line feed.
    bool lastAfterLineFeed() const { return afterLineFeed_; }
    bool nextAfterLineFeed() const { return restFollows_; }

private:
    LineReader& reader_;
    std::string_view rest_;  // of a line, after a line feed
    bool restFollows_ = false;
    bool afterLineFeed_ = false;
};

/// Visits the remaining lines, for formats in which a bare LF ends a line too.
template <class Visit>
void forEachLineAtAnyEnd(LineReader& reader, Visit visit) {
    LinesAtAnyEnd lines(reader);
    reader.located([&] {
        while (const auto line = lines.next()) visit(withoutByteOrderMark(*line));
    });
}

/// Reads up to the first line that `isStart` accepts and returns it. A line feed on the way is refused.
std::optional<std::string_view> skipTo(LineReader& reader, bool (*isStart)(std::string_view line));

/// A download that would give way to its own result, the current file's derived name, is refused before the
/// description, the look at its format or a question. Returns that name.
inline Path checkDownloadFirst(Workbench& bench, std::string_view ending) {
    Path output = bench.derivedPath(ending);
    bench.checkFilesFirst({bench.currentFile()}, {output});
    return output;
}

/// Runs convert(LineReader&, LineWriter&) from the current file to its derived name, which it returns.
template <class Convert>
Path convertDownload(Workbench& bench, std::string_view ending, Convert convert) {
    Path output = checkDownloadFirst(bench, ending);
    const Path download = bench.currentFile();
    const Workbench::PassingPhase converting(bench, "Converting the records");
    LineReader reader = readDownload(bench, download);
    LineWriter& writer = bench.write(output);
    reader.located([&] { convert(reader, writer); });
    writer.close();
    return output;
}

/// The same for a converter, which first refuses a file of another format than its own.
template <class Convert>
Path convertDownload(Workbench& bench, Format format, std::string_view ending, Convert convert) {
    checkDownloadFirst(bench, ending);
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
