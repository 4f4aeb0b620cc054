#pragma once

// Neither the comb sort nor the quicksort is stable, and the order in which they leave ties is part of the result
// files. So both must keep giving exactly these permutations; only their speed is free.

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/large_pages.h"
#include "common/long_work.h"
#include "common/prefetch.h"
#include "common/text.h"

namespace corvilan {

/// `before(a, b)` says that a belongs strictly before b. The gap shrinks from `startGap` before the first pass.
template <class Items, class Before>
void combSort(LongWork& work, Items&& range, Before before, std::size_t startGap) {
    const std::span items(range);
    const LongWork::Piece piece(work, items.size());
    // The passes are reported one after another, of which the last, with gap 1, takes about as long as one of the
    // others. A step of a pass is too quick to bear a report, so a pass reports a block of steps at a time.
    std::size_t passes = 1;
    for (std::size_t gap = startGap * 10 / 13; gap > 1; gap = gap * 10 / 13) ++passes;
    const std::size_t count = items.size();
    constexpr std::size_t block = 256;
    std::size_t pass = 0;
    for (std::size_t gap = startGap * 10 / 13; gap > 1; gap = gap * 10 / 13, ++pass) {
        for (std::size_t begin = 0; begin + gap < count; begin += block) {
            work.report(pass * count + begin, passes * count);
            const std::size_t end = std::min(begin + block, count - gap);
            for (std::size_t i = begin; i < end; ++i) {
                if (before(items[i + gap], items[i])) std::swap(items[i], items[i + gap]);
            }
        }
    }
    // Passes with gap 1, repeated until nothing moves, keep ties in order just as an insertion sort does.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
        work.report(pass * count + i, passes * count);
    }
}

template <class Items, class Before>
void combSort(LongWork& work, Items&& range, Before before) {
    combSort(work, range, before, std::size(range) + 1);
}

/// std::stable_sort that keeps the window alive. For sorts whose ties are the caller's to decide.
template <class Items, class Before>
void stableSort(LongWork& work, Items&& items, Before before) {
    const auto count = static_cast<std::uint64_t>(std::size(items));
    const LongWork::Piece piece(work, count);
    // A merge sort compares about n log n times.
    const std::uint64_t comparisons = count * std::bit_width(count);
    std::uint64_t compared = 0;
    std::stable_sort(std::begin(items), std::end(items), [&](const auto& a, const auto& b) {
        work.report(++compared, comparisons);
        return before(a, b);
    });
}

namespace detail {

/// How far a quicksort has come: the items that its partitions have scanned, of the n log n that a balanced one
/// scans. Ties, which pairs and counts have by the thousand, keep it balanced; one that scans more waits at 99 %.
struct QuickSortProgress {
    LongWork& work;
    std::uint64_t scanned = 0;
    std::uint64_t expected = 0;

    void add(std::uint64_t count) { scanned += count; }
    void report(std::uint64_t scanning = 0) const { work.report(shown(scanning), expected); }
    void keepAlive() const { work.keepAlive(); }
    std::uint64_t shown(std::uint64_t scanning) const {
        return std::min(scanned + scanning, expected - expected / 100);
    }
    double share(std::uint64_t scanning = 0) const {
        return static_cast<double>(shown(scanning)) / static_cast<double>(expected);
    }
};

/// A range this large takes a noticeable time to partition, so the window is kept alive on the way.
inline constexpr std::size_t itemsWorthPartitioningAlive = 1 << 20;

/// Hoare's partition around the middle item. Returns where the two parts end and begin; between them stand items
/// equal to the pivot. `scanning(i, j)` is told each step.
template <class Item, class Before, class Scanning>
std::pair<std::ptrdiff_t, std::ptrdiff_t> partition(std::span<Item> items, Before& before, Scanning scanning) {
    const Item pivot = items[(items.size() - 1) / 2];
    std::ptrdiff_t i = 0;
    std::ptrdiff_t j = std::ssize(items) - 1;
    while (i <= j) {
        while (before(items[i], pivot)) scanning(++i, j);
        while (before(pivot, items[j])) scanning(i, --j);
        if (i <= j) std::swap(items[i++], items[j--]);
        scanning(i, j);
    }
    return {i, j};
}

// The rare ways through a range stand apart, so that the common partition keeps its values in registers: inlined
// together, they made the partition of 20,000 records' pairs a tenth slower.

/// A range that has gone too deep is finished by a merge sort, which takes the share that its work would have.
template <class Item, class Before>
[[gnu::noinline]] void mergeSortRange(std::span<Item> items, Before& before, QuickSortProgress& progress) {
    const std::uint64_t work = items.size() * std::bit_width(items.size());
    {
        const LongWork::Part merging(progress.work, progress.share(), progress.share(work));
        stableSort(progress.work, items, before);
    }
    progress.add(work);
}

/// A step of the partition of a long range is too quick to bear a report, so it reports each 65,536th.
template <class Item, class Before>
[[gnu::noinline]] std::pair<std::ptrdiff_t, std::ptrdiff_t> partitionAlive(std::span<Item> items, Before& before,
                                                                           QuickSortProgress& progress) {
    const auto last = std::ssize(items) - 1;
    std::ptrdiff_t block = 0;
    return partition(items, before, [&](std::ptrdiff_t i, std::ptrdiff_t j) {
        if ((i - j) >> 16 == block) return;
        block = (i - j) >> 16;
        progress.report(static_cast<std::uint64_t>(i + last - j));
        progress.work.keepAliveNow();
    });
}

template <class Item, class Before>
void quickSortRange(std::span<Item> items, Before& before, int depthLeft, QuickSortProgress& progress) {
    while (items.size() > 1) {
        if (depthLeft-- == 0) return mergeSortRange(items, before, progress);
        std::pair<std::ptrdiff_t, std::ptrdiff_t> parts;
        if (items.size() >= itemsWorthPartitioningAlive) {
            parts = partitionAlive(items, before, progress);
        } else {
            if (items.size() > 1024) {
                progress.report();
                progress.work.keepAliveNow();
            } else {
                progress.keepAlive();
            }
            parts = partition(items, before, [](std::ptrdiff_t, std::ptrdiff_t) {});
        }
        const auto [i, j] = parts;
        progress.add(items.size());
        if (j > 0) quickSortRange(items.first(j + 1), before, depthLeft, progress);
        items = items.subspan(i);
    }
}

}  // namespace detail

/// Middle pivot. A range that goes far deeper than chance would take it is finished by a merge sort.
template <class Items, class Before>
void quickSort(LongWork& work, Items&& range, Before before) {
    const std::span items(range);
    const LongWork::Piece piece(work, items.size());
    detail::QuickSortProgress progress{work, 0,
                                       std::max<std::uint64_t>(1, items.size() * std::bit_width(items.size()))};
    detail::quickSortRange(items, before, 32 + 4 * static_cast<int>(std::bit_width(items.size())), progress);
}

/// The indexes of the texts in ascending text order; equal texts keep their order.
std::vector<std::uint32_t> textOrder(LongWork& work, std::span<const std::string_view> texts);

/// For each text, the number of distinct texts that come before it.
std::vector<std::uint32_t> textRanks(LongWork& work, std::span<const std::string_view> texts);

/// combSort() of items that each hold a rank in their upper 32 bits, below 2^31, by ascending rank, and their own
/// data in the lower 32, without branches to guess.
void combSortByRank(LongWork& work, std::span<std::uint64_t> items);

enum class Order { Ascending, Descending };
enum class Sorter { Comb, Quick };

namespace detail {

/// Each item's key, computed once. A RowError learns the item's position.
template <class Item, class KeyOf>
auto keysOf(LongWork& work, std::span<Item> items, KeyOf keyOf) {
    std::vector<decltype(keyOf(items[0]))> keys;
    reserveLarge(keys, items.size());
    try {
        for (const Item& item : items) {
            work.report(keys.size(), items.size());
            keys.push_back(keyOf(item));
        }
    } catch (RowError& error) {
        error.row = std::ssize(keys) + 1;
        throw;
    }
    return keys;
}

/// The text key of the item at an index, asked for as it is needed, so that the keys of many rows need no room.
using TextKeyAt = std::function<std::string_view(std::size_t index)>;

// The indexes of the keys, as that sorter leaves them.
std::vector<std::uint32_t> permutation(LongWork& work, std::size_t count, const TextKeyAt& keyAt, Sorter sorter,
                                       Order order);
std::vector<std::uint32_t> permutation(LongWork& work, std::vector<double> keys, Sorter sorter, Order order);
std::vector<std::uint32_t> permutation(LongWork& work, std::vector<std::int64_t> keys, Sorter sorter, Order order);

}  // namespace detail

/// Sorts by a key that is a std::string_view (in text order), a double or a std::int64_t. With fewer than two
/// items no key is asked for.
template <class Items, class KeyOf>
void sortBy(LongWork& work, Items&& range, KeyOf keyOf, Sorter sorter, Order order = Order::Ascending) {
    const std::span items(range);
    if (items.size() < 2) return;
    constexpr bool textKeys = std::same_as<decltype(keyOf(items[0])), std::string_view>;
    // Measured on frequencies and references of 100,000 records. Text keys are asked for as the sort needs them.
    const double keying = textKeys ? 0 : 2;
    LongWork::Stages stages(work, items.size(), {{"keying", keying}, {"sorting", textKeys ? 9 : 7}, {"moving", 1}});
    std::vector<std::uint32_t> indexes;
    if constexpr (textKeys) {
        stages.start("sorting");
        indexes = detail::permutation(
            work, items.size(), [&](std::size_t i) { return keyOf(items[i]); }, sorter, order);
    } else {
        stages.start("keying");
        std::vector keys = detail::keysOf(work, items, keyOf);
        stages.start("sorting");
        indexes = detail::permutation(work, std::move(keys), sorter, order);
    }
    stages.start("moving");
    std::vector<typename decltype(items)::value_type> sorted;
    reserveLarge(sorted, items.size());
    constexpr std::size_t lead = 16;  // the items lie scattered
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        work.report(i, indexes.size());
        if (i + lead < indexes.size()) prefetch(&items[indexes[i + lead]]);
        sorted.push_back(std::move(items[indexes[i]]));
    }
    std::move(sorted.begin(), sorted.end(), items.begin());
}

}  // namespace corvilan
