#include "classify/substring_index.h"

#include <algorithm>

#include "common/errors.h"
#include "common/long_work.h"
#include "common/sorting.h"
#include "common/text.h"

namespace corvilan::classify {
namespace {

constexpr std::size_t largeText = 1 << 20;
constexpr int scansWorthSorting = 50;

}  // namespace

SubstringIndex::SubstringIndex(LongWork& work, std::span<const std::string_view> lines, std::string_view lead)
    : work_(&work) {
    std::size_t length = 0;
    for (const std::string_view line : lines) length += 1 + lead.size() + line.size();
    if (length > SuffixArray::longestText) throw Error("A file of 4 GB or more cannot be searched. Please split it.");
    text_.reserve(length);
    starts_.push_back(0);
    for (const std::string_view line : lines) {
        work_->keepAlive();
        if (!firstFilledLine_ && !line.empty()) firstFilledLine_ = size();
        appendTo(text_, lineStart, lead, line);
        starts_.push_back(static_cast<Position>(text_.size()));
    }
    if (length > largeText) scansLeft_ = scansWorthSorting;
}

std::optional<std::size_t> SubstringIndex::firstLineWith(std::string_view sought) {
    if (sought.empty()) return firstFilledLine_;
    const auto found = occurrences(sought);
    if (found.empty()) return std::nullopt;
    return lineAt(suffixes_ ? suffixes_->lowest(found) : found.front());
}

std::vector<std::size_t> SubstringIndex::candidatesFor(std::span<const std::string> pieces) {
    std::string_view rarest(&lineStart, 1);
    std::size_t fewest = size();
    for (const std::string& piece : pieces) {
        work_->keepAlive();
        const std::size_t count = occurrences(piece).size();
        if (count == 0) return {};
        if (count < fewest) {
            fewest = count;
            rarest = piece;
        }
    }
    std::vector<std::size_t> lines;
    for (const Position at : inOrder(occurrences(rarest))) {
        if (lines.empty() || at >= starts_[lines.back() + 1]) lines.push_back(lineAt(at));
    }
    return lines;
}

std::span<const SubstringIndex::Position> SubstringIndex::occurrences(std::string_view sought) {
    if (scansLeft_ == 0) {
        if (!suffixes_) suffixes_.emplace(*work_, text_);
        return suffixes_->find(sought);
    }
    --scansLeft_;
    scanFor(sought);
    return scanned_;
}

/// Stretch by stretch, so that the window stays alive where the text has no occurrence.
void SubstringIndex::scanFor(std::string_view sought) {
    scanned_.clear();
    for (std::size_t begin = 0; begin < text_.size(); begin += largeText) {
        work_->keepAliveNow();
        const std::string_view stretch = std::string_view(text_).substr(begin, largeText + sought.size() - 1);
        for (std::size_t at = 0; (at = findText(stretch, sought, at)) != npos; ++at) {
            scanned_.push_back(static_cast<Position>(begin + at));
        }
    }
}

std::vector<SubstringIndex::Position> SubstringIndex::inOrder(std::span<const Position> positions) {
    std::vector<Position> sorted(positions.begin(), positions.end());
    quickSort(*work_, sorted, std::less<>());
    return sorted;
}

std::size_t SubstringIndex::lineAt(Position at) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin()) - 1;
}

}  // namespace corvilan::classify
