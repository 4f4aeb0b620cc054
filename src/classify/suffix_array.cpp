#include "classify/suffix_array.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

#include "common/large_pages.h"
#include "common/long_work.h"
#include "common/text.h"

namespace corvilan::classify {
namespace {

using Position = SuffixArray::Position;
constexpr Position vacant = ~Position{0};
constexpr std::size_t blockSize = 32;
constexpr std::size_t gramLength = 8;

/// Calls visit(0), visit(1) ... and keeps the window alive, for steps too quick to bear a keepAlive each.
template <class Visit>
void forEachIndex(LongWork& work, std::size_t count, Visit visit) {
    constexpr std::size_t stride = 1024;
    for (std::size_t begin = 0; begin < count; begin += stride) {
        work.keepAlive();
        const std::size_t end = std::min(count, begin + stride);
        for (std::size_t i = begin; i < end; ++i) visit(i);
    }
}

template <class MakeItem>
auto tabulate(LongWork& work, std::size_t count, MakeItem makeItem) {
    std::vector<decltype(makeItem(0))> items;
    reserveLarge(items, count);
    forEachIndex(work, count, [&](std::size_t i) { items.push_back(makeItem(i)); });
    return items;
}

void vacate(LongWork& work, std::span<Position> places) {
    forEachIndex(work, places.size(), [&](std::size_t i) { places[i] = vacant; });
}

/// Moves the positions that pass the test to the front, in their order, and returns that front.
template <class Test>
std::span<Position> gather(LongWork& work, std::span<Position> places, Test test) {
    std::size_t count = 0;
    forEachIndex(work, places.size(), [&](std::size_t i) {
        if (test(places[i])) places[count++] = places[i];
    });
    return places.first(count);
}

/// Induced sorting (SA-IS). A suffix rises if it is lower than the next one, and a valley is a rising suffix after a
/// falling one. The order of all suffixes follows from that of the valleys, which is a problem of half the size.
template <class Symbol>
class SuffixSorter {
public:
    SuffixSorter(LongWork& work, std::span<const Symbol> text, std::size_t alphabetSize, std::span<Position> order)
        : work_(work), text_(text), order_(order), rises_(text.size()), bucketStarts_(alphabetSize + 1) {
        for (std::size_t i = text.size(); i-- > 1;) {
            work_.keepAlive();
            rises_[i - 1] = text[i - 1] == text[i] ? rises_[i] : text[i - 1] < text[i];
        }
        forEachIndex(work_, text.size(), [&](std::size_t i) { ++bucketStarts_[text[i] + std::size_t{1}]; });
        std::partial_sum(bucketStarts_.begin(), bucketStarts_.end(), bucketStarts_.begin());
    }

    void sort() {
        if (text_.empty()) return;
        const std::span<Position> valleys = sortValleysByStretch();
        finishSortingValleys(valleys);
        vacate(work_, order_.subspan(valleys.size()));
        std::vector<Position> ends = bucketEnds();
        for (std::size_t i = valleys.size(); i-- > 0;) {
            work_.keepAlive();
            const Position valley = std::exchange(valleys[i], vacant);
            order_[--ends[text_[valley]]] = valley;
        }
        induce();
    }

private:
    bool isValley(std::size_t i) const { return i > 0 && rises_[i] && !rises_[i - 1]; }
    std::vector<Position> bucketEnds() const { return {bucketStarts_.begin() + 1, bucketStarts_.end()}; }

    template <class Visit>
    void forEachValley(Visit visit) const {
        for (Position i = 1; i < text_.size(); ++i) {
            work_.keepAlive();
            if (isValley(i)) visit(i);
        }
    }

    /// From the valleys, at the ends of their buckets, places the falling suffixes and then the rising ones.
    void induce() {
        std::vector<Position> next = bucketStarts_;
        order_[next[text_.back()]++] = static_cast<Position>(text_.size() - 1);
        for (const Position at : order_) {
            work_.keepAlive();
            if (at != vacant && at > 0 && !rises_[at - 1]) order_[next[text_[at - 1]]++] = at - 1;
        }
        next.assign(bucketStarts_.begin() + 1, bucketStarts_.end());
        for (std::size_t i = order_.size(); i-- > 0;) {
            work_.keepAlive();
            const Position at = order_[i];
            if (at != vacant && at > 0 && rises_[at - 1]) order_[--next[text_[at - 1]]] = at - 1;
        }
    }

    /// Leaves the valleys at the front of the order, sorted by their stretches: the text up to the next valley.
    std::span<Position> sortValleysByStretch() {
        vacate(work_, order_);
        std::vector<Position> ends = bucketEnds();
        forEachValley([&](Position valley) { order_[--ends[text_[valley]]] = valley; });
        induce();
        return gather(work_, order_, [&](Position at) { return isValley(at); });
    }

    bool sameStretch(std::size_t a, std::size_t b) const {
        for (std::size_t i = 0; std::max(a, b) + i < text_.size() && text_[a + i] == text_[b + i]; ++i) {
            if (i > 0 && (isValley(a + i) || isValley(b + i))) return isValley(a + i) && isValley(b + i);
        }
        return false;
    }

    /// Numbers the distinct stretches, and sorts the suffixes of the text of those numbers in the rest of the order.
    void finishSortingValleys(std::span<Position> valleys) {
        const std::span<Position> spare = order_.subspan(valleys.size());
        vacate(work_, spare);
        Position stretches = 0;
        for (std::size_t i = 0; i < valleys.size(); ++i) {
            work_.keepAlive();
            if (i == 0 || !sameStretch(valleys[i - 1], valleys[i])) ++stretches;
            spare[valleys[i] / 2] = stretches - 1;
        }
        if (stretches == valleys.size()) return;
        const std::span<Position> reduced = gather(work_, spare, [](Position stretch) { return stretch != vacant; });
        SuffixSorter<Position>(work_, reduced, stretches, valleys).sort();
        std::size_t count = 0;
        forEachValley([&](Position valley) { spare[count++] = valley; });
        forEachIndex(work_, valleys.size(), [&](std::size_t i) { valleys[i] = spare[valleys[i]]; });
    }

    LongWork& work_;
    std::span<const Symbol> text_;
    std::span<Position> order_;
    std::vector<bool> rises_;
    std::vector<Position> bucketStarts_;
};

std::vector<Position> sortedSuffixes(LongWork& work, std::string_view text) {
    const auto ranks =
        tabulate(work, text.size(), [&](std::size_t i) { return static_cast<std::uint8_t>(rankOf(text[i])); });
    auto order = tabulate(work, text.size(), [](std::size_t) { return vacant; });
    SuffixSorter<std::uint8_t>(work, ranks, 256, order).sort();
    return order;
}

std::vector<Position> minimaOfBlocks(LongWork& work, std::span<const Position> level) {
    return tabulate(work, level.size() / blockSize, [&](std::size_t i) {
        const auto block = level.subspan(i * blockSize, blockSize);
        return *std::min_element(block.begin(), block.end());
    });
}

}  // namespace

SuffixArray::SuffixArray(LongWork& work, std::string_view text) : text_(text), order_(sortedSuffixes(work, text)) {
    for (std::span<const Position> level = order_; level.size() >= blockSize;) {
        level = minima_.emplace_back(minimaOfBlocks(work, level));
    }
    fillFilter(work);
}

std::span<const Position> SuffixArray::find(std::string_view sought) const {
    if (!passesFilter(sought)) return {};
    const auto comesBefore = [&](Position at) { return lessText(text_.substr(at, sought.size()), sought); };
    const auto isOccurrence = [&](Position at) { return startsWithText(text_.substr(at), sought); };
    const std::span<const Position> rest(std::partition_point(order_.begin(), order_.end(), comesBefore), order_.end());
    // Occurrences are mostly few, so their end is first sought in doubling steps.
    std::size_t bound = 0;
    while (bound < rest.size() && isOccurrence(rest[bound])) bound = 2 * bound + 1;
    const auto near = rest.first(std::min(bound, rest.size()));
    return {near.begin(), std::partition_point(near.begin(), near.end(), isOccurrence)};
}

Position SuffixArray::lowest(std::span<const Position> found) const {
    auto begin = static_cast<std::size_t>(found.data() - order_.data());
    std::size_t end = begin + found.size();
    Position best = vacant;
    for (std::size_t depth = 0; begin < end; ++depth, begin /= blockSize, end /= blockSize) {
        const std::vector<Position>& level = depth == 0 ? order_ : minima_[depth - 1];
        while (begin < end && begin % blockSize != 0) best = std::min(best, level[begin++]);
        while (begin < end && end % blockSize != 0) best = std::min(best, level[--end]);
    }
    return best;
}

void SuffixArray::fillFilter(LongWork& work) {
    constexpr std::size_t mostBits = std::size_t{1} << 27;
    filter_.resize(std::min(std::bit_ceil(4 * text_.size() + 4096), mostBits));
    for (std::size_t i = 0; i + gramLength <= text_.size(); ++i) {
        work.keepAlive();
        filter_[filterBit(text_.substr(i, gramLength))] = true;
    }
}

std::size_t SuffixArray::filterBit(std::string_view gram) const { return hashText(gram) & (filter_.size() - 1); }

bool SuffixArray::passesFilter(std::string_view sought) const {
    for (; sought.size() >= gramLength; sought.remove_prefix(gramLength / 2)) {
        if (!filter_[filterBit(sought.substr(0, gramLength))]) return false;
    }
    return true;
}

}  // namespace corvilan::classify
