#include "common/line_reader.h"

#include <algorithm>
#include <bit>

#include "common/bit_masks.h"
#include "common/long_work.h"
#include "common/text.h"

namespace corvilan {
namespace {

constexpr std::size_t blockSize = 128 << 10;

/// Found 64 bytes at a time, the CRs of 245 MB are counted in 0.04 s, where a byte at a time takes 0.17 s. A file
/// that is not in memory yet is read from the disk as they are counted, which keeps the window waiting.
std::size_t carriageReturnsIn(LongWork& work, std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t start = 0; start < bytes.size(); start += ByteBlock<>::capacity) {
        work.keepAlive();
        count += static_cast<std::size_t>(std::popcount(ByteBlock<>(bytes.substr(start)).placesOf('\r')));
    }
    return count;
}

}  // namespace

void refuseLineFeeds() {
    throw Refusal{
        "Sorry, Corvilan cannot read or display files without carriage return.\r"
        "Please run Edit doc file/Replace line feed with carriage return!"};
}

void failAt(const Path& file, std::int64_t line, std::string_view problem) {
    throw Error(concat(fileNameOf(file), line > 0 ? concat(", line ", line) : "", ": ", problem));
}

LineReader::LineReader(InputFile file, LineFeeds lineFeeds) : file_(std::move(file)), buffer_(blockSize) {
    // Opening takes no share of the work: a command opens all its inputs before its stages start, and the reading
    // reports the first block when it goes on from it.
    const LongWork::Piece opening(file_.work(), 0);
    if (lineFeeds == LineFeeds::Refused && firstLineHoldsLineFeed()) refuseLineFeeds();
}

std::optional<std::string_view> LineReader::peek() {
    std::size_t length = 0;
    do {
        length = std::min(unread().find('\r', length), unread().size());
    } while (length + 1 >= unread().size() && fill());
    if (start_ == end_) return std::nullopt;
    return unread().substr(0, length);
}

Rows LineReader::readAll() {
    const auto mapped = file_.mapRest(end_ - start_);
    if (!mapped) {
        Rows rows;
        while (const auto line = next()) rows.add(*line);
        return rows;
    }
    start_ = end_ = 0;
    const std::string_view bytes = mapped->bytes();
    LongWork& work = file_.work();
    std::vector<std::string_view> lines;
    reserveLarge(lines, carriageReturnsIn(work, bytes) + 1);
    const LongWork::Piece piece(work, bytes.size(), bytesWorthReporting);
    for (std::size_t start = 0; start < bytes.size();) {
        work.report(start, bytes.size());
        const std::size_t end = std::min(bytes.find('\r', start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    lineNumber_ += std::ssize(lines);
    return {std::move(lines), mapped};
}

void LineReader::requireLines() {
    if (atEnd()) failAt(path(), 0, "the file is empty");
}

std::optional<std::string_view> LineReader::nextAfterFilling() {
    const auto line = peek();
    if (!line) return std::nullopt;
    return take(line->size());
}

bool LineReader::firstLineHoldsLineFeed() {
    for (std::size_t searched = 0; fill(); searched = end_) {
        const std::size_t carriageReturn = unread().find('\r', searched);
        if (unread().substr(0, carriageReturn).find('\n', searched) != npos) return true;
        if (carriageReturn != npos) break;
    }
    return false;
}

bool LineReader::fill() {
    if (start_ > 0) std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= std::exchange(start_, 0);
    if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
    const std::size_t count = file_.read(std::span(buffer_).subspan(end_)).size();
    end_ += count;
    return count > 0;
}

}  // namespace corvilan
