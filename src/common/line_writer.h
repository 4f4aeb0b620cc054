#pragma once

#include <charconv>
#include <concepts>
#include <memory>
#include <ranges>
#include <string_view>

#include "common/file.h"
#include "common/long_work.h"
#include "common/prefetch.h"
#include "common/text.h"

namespace corvilan {

/// Writes texts, characters and whole numbers; lines end with CR LF. Every failure is an Error.
class LineWriter {
public:
    /// The writing keeps the window alive through `work`.
    LineWriter(LongWork& work, const Path& path, WriteMode mode = WriteMode::Create, FileJournal* journal = nullptr);

    /// Without close(), the lines written so far stay, but a replacement is dropped.
    ~LineWriter();

    /// The parts one after another, with no line end.
    void write(const auto&... parts) { (put(parts), ...); }

    /// The parts one after another, as a line.
    void line(const auto&... parts) { write(parts..., std::string_view("\r\n")); }

    /// The columns separated by TAB, as a line.
    void row(const auto& first, const auto&... more) {
        put(first);
        (write('\t', more), ...);
        line();
    }

    /// Rows that may lie scattered, as after a sort, are asked for some steps ahead.
    void lines(const auto& range) {
        using Range = decltype(range);
        if constexpr (std::ranges::random_access_range<Range> && std::ranges::sized_range<Range> &&
                      std::convertible_to<std::ranges::range_reference_t<Range>, std::string_view>) {
            constexpr std::size_t lead = 16;
            const auto first = std::ranges::begin(range);
            const auto count = static_cast<std::size_t>(std::ranges::size(range));
            const LongWork::Piece piece(*work_, count);
            for (std::size_t i = 0; i < count; ++i) {
                work_->report(i, count);
                if (i + lead < count) prefetch(std::string_view(first[i + lead]).data());
                line(first[i]);
            }
        } else {
            for (const auto& text : range) line(text);
        }
    }

    /// Closing again does nothing.
    void close();

    /// Leaves the file as it was before, as when a command is cancelled. Closing after this does nothing.
    void abandon();

    const Path& path() const { return file_.path(); }
    /// The long work that the writing belongs to.
    LongWork& work() const { return *work_; }

    /// Whether an open writer has had nothing written to it.
    bool isEmpty() const { return used_ == 0 && !flushedAny_; }

    bool isReplacement() const { return mode_ == WriteMode::Replace; }

    /// Whether closing would replace a file that exists.
    bool replacesExistingFile() const { return file_.replacesExistingFile(); }

private:
    static constexpr std::size_t capacity = 256 << 10;
    static constexpr std::size_t longestNumber = 20;

    void put(std::string_view text) {
        if (text.size() > capacity - used_) return putAfterFlushing(text);
        std::char_traits<char>::copy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }

    void put(std::same_as<char> auto c) { put(std::string_view(&c, 1)); }

    void put(WholeNumber auto number) {
        if (capacity - used_ < longestNumber) putAfterFlushing({});
        char* start = buffer_.get() + used_;
        used_ += std::to_chars(start, start + longestNumber, number).ptr - start;
    }

    void putAfterFlushing(std::string_view text);
    void flush();

    LongWork* work_;
    WriteMode mode_;
    OutputFile file_;
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t used_ = 0;
    bool flushedAny_ = false;
};

/// Writes the rest of the file's bytes as they are.
inline void copyBytes(InputFile& source, LineWriter& target) {
    source.forEachBlock([&](std::string_view block) { target.write(block); });
}

}  // namespace corvilan
