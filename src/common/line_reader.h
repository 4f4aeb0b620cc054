#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/file.h"
#include "common/text_store.h"

namespace corvilan {

/// Throws the Refusal for a file whose lines end with a bare LF.
[[noreturn]] void refuseLineFeeds();

/// Throws the Error "NAME, line N: PROBLEM", or "NAME: PROBLEM" for line 0.
[[noreturn]] void failAt(const Path& file, std::int64_t line, std::string_view problem);

/// Runs work on rows that came from `file` in their order, and names the file in any RowError.
template <class Work>
auto inFile(const Path& file, Work work) {
    try {
        return work();
    } catch (const RowError& error) {
        failAt(file, error.row, error.what());
    }
}

enum class LineFeeds {
    Refused,  ///< A file whose first line holds an LF is refused when it is opened.
    Allowed,
};

/// Reads lines that end at CR or CR LF; a bare LF is a character of its line. A line's view is valid until the next
/// call of next(), peek() or atEnd().
class LineReader {
public:
    explicit LineReader(InputFile file, LineFeeds lineFeeds = LineFeeds::Refused);

    std::optional<std::string_view> next() {
        file_.work().keepAlive();
        const char* start = buffer_.data() + start_;
        // The last byte is left out, since a CR there cannot tell whether an LF follows.
        const void* found = end_ - start_ > 1 ? std::memchr(start, '\r', end_ - start_ - 1) : nullptr;
        if (!found) return nextAfterFilling();
        return take(static_cast<const char*>(found) - start);
    }

    /// The line that next() will give.
    std::optional<std::string_view> peek();
    bool atEnd() { return start_ == end_ && !fill(); }

    /// Visits the remaining lines. A RowError of `visit` gets the file's name and the line's number.
    template <class Visit>
    void forEach(Visit visit) {
        located([&] {
            while (const auto line = next()) visit(*line);
        });
    }

    /// For loops that call next() themselves: a RowError of `work` is placed at the line last read.
    template <class Work>
    auto located(Work work) {
        try {
            return work();
        } catch (const RowError& error) {
            fail(error.what());
        }
    }

    /// The remaining lines.
    Rows readAll();

    /// Throws the Error "NAME: the file is empty" if no line is left.
    void requireLines();

    /// Throws an Error placed at the line last read.
    [[noreturn]] void fail(std::string_view problem) const { failAt(path(), lineNumber_, problem); }

    /// The number of lines read so far.
    std::int64_t lineNumber() const { return lineNumber_; }
    const Path& path() const { return file_.path(); }
    /// The long work that the reading belongs to.
    LongWork& work() const { return file_.work(); }

private:
    std::string_view unread() const { return {buffer_.data() + start_, end_ - start_}; }

    /// Hands out the next `length` bytes and steps over their line end.
    std::string_view take(std::size_t length) {
        const std::string_view line(buffer_.data() + start_, length);
        start_ += length;
        if (start_ < end_) ++start_;
        if (start_ < end_ && buffer_[start_] == '\n') ++start_;
        ++lineNumber_;
        return line;
    }

    std::optional<std::string_view> nextAfterFilling();
    bool firstLineHoldsLineFeed();

    /// Reads more behind the unread bytes; false at the end of the file.
    bool fill();

    InputFile file_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::int64_t lineNumber_ = 0;
};

}  // namespace corvilan
