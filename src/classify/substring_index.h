#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classify/suffix_array.h"

namespace corvilan::classify {

/// Finds the lines that hold a text, ignoring letter case. Lines are counted from 0.
class SubstringIndex {
public:
    /// No line holds this character. A sought text that begins with it is found at the start of a line only.
    static constexpr char lineStart = '\r';

    /// Copies the lines, each with `lead` before it.
    /// The searches keep the window alive through `work`.
    SubstringIndex(LongWork& work, std::span<const std::string_view> lines, std::string_view lead = {});
    SubstringIndex(const SubstringIndex&) = delete;
    SubstringIndex& operator=(const SubstringIndex&) = delete;

    std::size_t size() const { return starts_.size() - 1; }
    std::string_view operator[](std::size_t line) const {
        return std::string_view(text_).substr(starts_[line] + 1, starts_[line + 1] - starts_[line] - 1);
    }

    /// The empty text is in every line but an empty one.
    std::optional<std::size_t> firstLineWith(std::string_view sought);

    /// Calls visit(line, offset) for each occurrence, overlapping ones too, in order. The empty text has none.
    template <class Visit>
    void forEachOccurrence(std::string_view sought, Visit visit) {
        if (sought.empty()) return;
        for (const Position at : inOrder(occurrences(sought))) {
            const std::size_t line = lineAt(at);
            visit(line, std::size_t{at - starts_[line] - 1});
        }
    }

    /// The lines that hold the rarest of the pieces, in order. Every line that holds them all is among these.
    std::vector<std::size_t> candidatesFor(std::span<const std::string> pieces);

private:
    using Position = SuffixArray::Position;

    /// Valid until the next call.
    std::span<const Position> occurrences(std::string_view sought);
    void scanFor(std::string_view sought);
    std::vector<Position> inOrder(std::span<const Position> positions);
    std::size_t lineAt(Position at) const;

    LongWork* work_;
    std::string text_;
    std::vector<Position> starts_;  // of each line's lineStart, and the end of the text
    std::optional<std::size_t> firstFilledLine_;

    // A large text is read through for the first searches: sorting its suffixes pays only when many more follow.
    int scansLeft_ = 0;
    std::vector<Position> scanned_;
    std::optional<SuffixArray> suffixes_;
};

}  // namespace corvilan::classify
