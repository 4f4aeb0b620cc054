#include "common/sorting.h"

#include <limits>
#include <memory>
#include <utility>

#include "common/compare_exchange.h"
#include "common/prefetch.h"
#include "common/text_index.h"

namespace corvilan {
namespace {

template <class Key>
struct Keyed {
    Key key;
    std::uint32_t index;
};

std::uint32_t checkedCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) throw Error("There are too many rows to sort.");
    return static_cast<std::uint32_t>(count);
}

constexpr std::size_t chunkSize = sizeof(std::uint64_t);

using Chunked = Keyed<std::uint64_t>;

/// The ranks of eight characters from `offset` on, as one number that orders like them. Past the end they are 0.
std::uint64_t chunkAt(std::string_view text, std::size_t offset) {
    const auto& ranks = currentLocale().ranks;
    const std::string_view part = dropFirst(text, offset).substr(0, chunkSize);
    std::uint64_t chunk = 0;
    for (const char c : part) chunk = chunk << 8 | ranks[codeOf(c)];
    return part.empty() ? 0 : chunk << 8 * (chunkSize - part.size());
}

/// The texts lie scattered, so each one is asked for some steps ahead, and its view before that.
void loadChunks(LongWork& work, std::span<Chunked> items, std::span<const std::string_view> texts, std::size_t offset) {
    constexpr std::size_t lead = 8;
    for (std::size_t i = 0; i < items.size(); ++i) {
        work.keepAlive();
        if (i + 2 * lead < items.size()) prefetch(&texts[items[i + 2 * lead].index]);
        if (i + lead < items.size()) prefetch(texts[items[i + lead].index].data() + offset);
        items[i].key = chunkAt(texts[items[i].index], offset);
    }
}

/// A stable radix sort by the keys, `digitBits` at a time from the lowest; digits in which all keys agree cost nothing.
/// One pass counts all digits.
template <std::size_t digitBits>
void radixSort(LongWork& work, std::span<Chunked> items, std::span<Chunked> spare) {
    constexpr std::size_t radix = std::size_t{1} << digitBits;
    constexpr std::size_t digits = (64 + digitBits - 1) / digitBits;
    const auto digitOf = [](std::uint64_t key, std::size_t shift) { return key >> shift & (radix - 1); };
    std::vector<std::array<std::uint32_t, radix>> counts(digits);
    for (const Chunked& item : items) {
        for (std::size_t digit = 0; digit < digits; ++digit) ++counts[digit][digitOf(item.key, digit * digitBits)];
    }
    std::span<Chunked> from = items;
    std::span<Chunked> to = spare.first(items.size());
    for (std::size_t digit = 0; digit < digits; ++digit) {
        const std::size_t shift = digit * digitBits;
        if (counts[digit][digitOf(items[0].key, shift)] == items.size()) continue;
        work.keepAliveNow();
        std::array<std::uint32_t, radix>& starts = counts[digit];
        std::uint32_t start = 0;
        for (std::uint32_t& count : starts) start += std::exchange(count, start);
        for (const Chunked& item : from) to[starts[digitOf(item.key, shift)]++] = item;
        std::swap(from, to);
    }
    if (from.data() != items.data()) std::copy(from.begin(), from.end(), items.begin());
}

/// Room for the radix sort to move items to, made as it is first needed. It is not cleared, as it is only written.
class SpareItems {
public:
    std::span<Chunked> forAtLeast(std::size_t count) {
        if (count > size_) {
            items_ = std::make_unique_for_overwrite<Chunked[]>(count);
            preferLargePages(items_.get(), count * sizeof(Chunked));
            size_ = count;
        }
        return {items_.get(), size_};
    }

private:
    std::unique_ptr<Chunked[]> items_;
    std::size_t size_ = 0;
};

/// Sorts by the keys, equal keys in the order of their indexes.
void sortByChunk(LongWork& work, std::span<Chunked> items, SpareItems& spare) {
    if (items.size() < 200) {
        std::sort(items.begin(), items.end(), [](const Chunked& a, const Chunked& b) {
            return a.key != b.key ? a.key < b.key : a.index < b.index;
        });
        return;
    }
    // Wider digits take fewer passes, but their counts only pay off for many items.
    if (items.size() < 1 << 16) return radixSort<8>(work, items, spare.forAtLeast(items.size()));
    radixSort<11>(work, items, spare.forAtLeast(items.size()));
}

/// Whether the items' texts are the same bytes. Repeated texts, such as a much cited reference, are so found at once
/// instead of eight characters at a time.
bool haveSameBytes(std::span<const Chunked> items, std::span<const std::string_view> texts) {
    const std::string_view first = texts[items[0].index];
    return std::all_of(items.begin() + 1, items.end(), [&](const Chunked& item) { return texts[item.index] == first; });
}

/// Whether two of the texts may be equal. Where none can be, no set of them is compared whole.
enum class Repeats { Possible, None };

/// Sorts eight characters at a time, and calls visit(items) for each set of equal texts, in ascending order.
template <class Visit>
void forEachEqualSet(LongWork& work, std::span<const std::string_view> texts, Repeats repeats, Visit visit) {
    struct Range {
        std::span<Chunked> items;
        std::size_t offset;  // the texts agree before it
        bool sorted;         // by the chunk at that offset
    };
    std::vector<Chunked> all;
    reserveLarge(all, checkedCount(texts.size()));
    for (std::uint32_t i = 0; i < texts.size(); ++i) all.push_back({0, i});
    SpareItems spare;
    std::vector<Range> pending;
    if (!all.empty()) pending.push_back({all, 0, false});
    const LongWork::Piece piece(work, all.size());
    std::size_t visited = 0;
    while (!pending.empty()) {
        work.report(visited, all.size());
        const auto [items, offset, sorted] = pending.back();
        pending.pop_back();
        if (!sorted) {
            loadChunks(work, items, texts, offset);
            sortByChunk(work, items, spare);
        }
        std::size_t count = 1;
        while (count < items.size() && items[count].key == items[0].key) ++count;
        if (count < items.size()) pending.push_back({items.subspan(count), offset, true});
        const bool textsEndHere = (items[0].key & 0xFF) == 0;
        if (count == 1 || textsEndHere || (repeats == Repeats::Possible && haveSameBytes(items.first(count), texts))) {
            visit(items.first(count));
            visited += count;
        } else {
            pending.push_back({items.first(count), offset + chunkSize, false});
        }
    }
}

/// A rank packed above its index, as compareExchangeByRank() takes it.
using RankedIndex = std::uint64_t;

std::uint64_t rankPart(RankedIndex item) { return item >> 32; }

/// Gaps up to this many items make passes that go through the items together.
constexpr std::size_t narrowGap = 1 << 15;

/// The comb sort's passes with these gaps, in this order, with the same outcome as one pass after another, but in one
/// sweep through the items: each pass follows the one before it, far enough behind. A pass may compare items[i] and
/// items[i + gap] once the pass before has compared all of its pairs that start at or before i + gap, as the two items
/// then hold what that pass leaves in them, and the pairs it has still to compare lie wholly beyond them.
void combPassesTogether(LongWork& work, RankedIndex* items, std::size_t count, std::span<const std::size_t> gaps) {
    if (gaps.empty()) return;
    const std::size_t passes = gaps.size();
    std::vector<std::size_t> compared(passes, 0);  // the pairs that start before this have been compared
    std::vector<std::size_t> pairs(passes);
    for (std::size_t pass = 0; pass < passes; ++pass) pairs[pass] = count > gaps[pass] ? count - gaps[pass] : 0;
    while (compared.back() < pairs.back()) {
        work.report(compared.back(), pairs.back());
        for (std::size_t pass = 0; pass < passes; ++pass) {
            std::size_t until = std::min(pairs[pass], compared[pass] + 1024);
            if (pass > 0 && compared[pass - 1] < pairs[pass - 1]) {
                const std::size_t before = compared[pass - 1];
                until = std::min(until, before > gaps[pass] ? before - gaps[pass] : 0);
            }
            if (until <= compared[pass]) continue;
            compareExchangeByRank(items, compared[pass], until, gaps[pass]);
            compared[pass] = until;
        }
    }
}

}  // namespace

void combSortByRank(LongWork& work, std::span<std::uint64_t> items) {
    RankedIndex* const data = items.data();
    const std::size_t count = items.size();
    std::vector<std::size_t> gaps;
    for (std::size_t gap = (count + 1) * 10 / 13; gap > 1; gap = gap * 10 / 13) gaps.push_back(gap);
    const auto narrow = std::ranges::find_if(gaps, [](std::size_t gap) { return gap <= narrowGap; });
    // A pass takes about as long as another, wide or narrow, and the last one, which moves an item at a time, as long
    // as six: as measured on the references of 100,000 records.
    const auto widePasses = static_cast<double>(narrow - gaps.begin());
    const auto narrowPasses = static_cast<double>(gaps.end() - narrow);
    LongWork::Stages stages(work, count,
                            {{"wide passes", widePasses}, {"narrow passes", narrowPasses}, {"last pass", 6}});
    stages.start("wide passes");
    const std::size_t wideSteps = static_cast<std::size_t>(widePasses) * count;
    std::size_t step = 0;
    for (const std::size_t gap : std::span(gaps.begin(), narrow)) {
        // A block of pairs at a time, as a pair is too quick to bear a report.
        for (std::size_t begin = 0; begin + gap < count; begin += 1024) {
            work.report(step + begin, wideSteps);
            compareExchangeByRank(data, begin, std::min(begin + 1024, count - gap), gap);
        }
        step += count;
    }
    stages.start("narrow passes");
    combPassesTogether(work, data, count, std::span(narrow, gaps.end()));
    stages.start("last pass");
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && rankPart(data[j]) < rankPart(data[j - 1]); --j)
            std::swap(data[j], data[j - 1]);
        work.report(i, count);
    }
}

namespace {

/// The comb sort of combSort() on ranks. Descending order sorts the complements.
std::vector<std::uint32_t> combSortedRanks(LongWork& work, std::vector<std::uint32_t> ranks, Order order) {
    constexpr std::uint32_t highestRank = 0x7FFF'FFFF;
    if (ranks.size() > highestRank) throw Error("There are too many rows to sort.");
    std::vector<RankedIndex> packed;
    reserveLarge(packed, ranks.size());
    const std::uint32_t flip = order == Order::Ascending ? 0 : highestRank;
    for (std::uint32_t i = 0; i < ranks.size(); ++i) packed.push_back(RankedIndex{ranks[i] ^ flip} << 32 | i);
    combSortByRank(work, packed);
    // The indexes take the ranks' place.
    std::transform(packed.begin(), packed.end(), ranks.begin(),
                   [](RankedIndex item) { return static_cast<std::uint32_t>(item); });
    return ranks;
}

/// With no two ranks alike, sorted order is one and the same whichever sort makes it. The ranks are 0 to n - 1.
std::vector<std::uint32_t> byDistinctRanks(LongWork& work, std::span<const std::uint32_t> ranks, Order order) {
    auto indexes = largeVector<std::uint32_t>(checkedCount(ranks.size()));
    const std::size_t last = ranks.size() - 1;
    const LongWork::Piece piece(work, ranks.size());
    for (std::uint32_t i = 0; i < ranks.size(); ++i) {
        work.report(i, ranks.size());
        indexes[order == Order::Ascending ? ranks[i] : last - ranks[i]] = i;
    }
    return indexes;
}

template <class Key>
std::vector<std::uint32_t> sortedIndexes(LongWork& work, std::vector<Key> keys, Sorter sorter, Order order) {
    auto items = largeVector<Keyed<Key>>(checkedCount(keys.size()));
    for (std::uint32_t i = 0; i < items.size(); ++i) items[i] = {keys[i], i};
    keys = std::vector<Key>();
    const auto sort = [&](auto before) {
        sorter == Sorter::Comb ? combSort(work, items, before) : quickSort(work, items, before);
    };
    if (order == Order::Ascending) {
        sort([](const Keyed<Key>& a, const Keyed<Key>& b) { return a.key < b.key; });
    } else {
        sort([](const Keyed<Key>& a, const Keyed<Key>& b) { return b.key < a.key; });
    }
    auto indexes = largeVector<std::uint32_t>(items.size());
    std::transform(items.begin(), items.end(), indexes.begin(), [](const auto& item) { return item.index; });
    return indexes;
}

std::vector<std::uint32_t> ranksOf(LongWork& work, std::span<const std::string_view> texts, Repeats repeats) {
    auto ranks = largeVector<std::uint32_t>(texts.size());
    std::uint32_t rank = 0;
    forEachEqualSet(work, texts, repeats, [&](std::span<const Chunked> equal) {
        for (const Chunked& item : equal) ranks[item.index] = rank;
        ++rank;
    });
    return ranks;
}

/// A RowError learns the row of the key.
std::string_view keyOf(const detail::TextKeyAt& keyAt, std::size_t index) {
    try {
        return keyAt(index);
    } catch (RowError& error) {
        error.row = static_cast<std::int64_t>(index) + 1;
        throw;
    }
}

std::vector<std::string_view> keysOf(LongWork& work, std::size_t count, const detail::TextKeyAt& keyAt) {
    std::vector<std::string_view> keys;
    reserveLarge(keys, count);
    for (std::size_t i = 0; i < count; ++i) {
        work.report(i, count);
        keys.push_back(keyOf(keyAt, i));
    }
    return keys;
}

/// Interns the keys with indexes from `begin` up to `end`, in batches, and adds their ids to `ids`.
void intern(LongWork& work, TextIndex& index, const detail::TextKeyAt& keyAt, std::size_t begin, std::size_t end,
            std::vector<std::uint32_t>& ids) {
    std::array<std::string_view, TextIndex::batchSize> keys;
    std::vector<TextIndex::Id> batch;
    while (begin < end) {
        work.report(begin, end);
        const std::size_t count = std::min(keys.size(), end - begin);
        for (std::size_t i = 0; i < count; ++i) keys[i] = keyOf(keyAt, begin + i);
        index.internBatch(std::span(keys).first(count), batch);
        ids.insert(ids.end(), batch.begin(), batch.end());
        begin += count;
    }
}

/// The share of the first keys that are distinct, from 0 to 1.
double distinctShare(LongWork& work, std::size_t count, const detail::TextKeyAt& keyAt) {
    const std::size_t probe = std::min(count, std::max<std::size_t>(4096, count / 32));
    auto index = TextIndex::ofLastingTexts();
    std::vector<std::uint32_t> ids;
    const LongWork::Piece piece(work, 0);  // too short to report
    intern(work, index, keyAt, 0, probe, ids);
    return static_cast<double>(index.size()) / static_cast<double>(probe);
}

/// textRanks() for keys that may repeat. Where one in ten of the first ones or more repeats an earlier one, as much
/// cited references do, the keys are interned and each distinct text is sorted once, which saves far more than
/// interning costs.
std::vector<std::uint32_t> ranksOfKeys(LongWork& work, std::size_t count, const detail::TextKeyAt& keyAt) {
    const double share = distinctShare(work, count, keyAt);
    if (share > 0.9) {
        LongWork::Stages stages(work, count, {{"keying", 15}, {"ranking", 85}});  // measured, as below
        stages.start("keying");
        const std::vector keys = keysOf(work, count, keyAt);
        stages.start("ranking");
        return ranksOf(work, keys, Repeats::Possible);
    }
    auto index = TextIndex::ofLastingTexts();
    index.reserve(static_cast<std::size_t>(share * static_cast<double>(count) / 2));  // later keys repeat more
    std::vector<std::uint32_t> ids;
    reserveLarge(ids, count);
    LongWork::Stages stages(work, count, {{"interning", 55}, {"ranking", 45}});
    stages.start("interning");
    intern(work, index, keyAt, 0, count, ids);
    stages.start("ranking");
    const std::vector<std::uint32_t> ranks = ranksOf(work, index.texts(), Repeats::None);
    for (std::uint32_t& id : ids) id = ranks[id];
    return ids;
}

}  // namespace

std::vector<std::uint32_t> textOrder(LongWork& work, std::span<const std::string_view> texts) {
    std::vector<std::uint32_t> order;
    order.reserve(texts.size());
    forEachEqualSet(work, texts, Repeats::Possible, [&](std::span<const Chunked> equal) {
        for (const Chunked& item : equal) order.push_back(item.index);
    });
    return order;
}

std::vector<std::uint32_t> textRanks(LongWork& work, std::span<const std::string_view> texts) {
    return ranksOf(work, texts, Repeats::Possible);
}

std::vector<std::uint32_t> detail::permutation(LongWork& work, std::size_t count, const TextKeyAt& keyAt, Sorter sorter,
                                               Order order) {
    // Measured on references of 100,000 records; with no two ranks alike the sorting takes next to nothing.
    LongWork::Stages stages(work, count, {{"ranking", 8}, {"sorting", 2}});
    stages.start("ranking");
    std::vector<std::uint32_t> ranks = ranksOfKeys(work, checkedCount(count), keyAt);
    stages.start("sorting");
    if (!ranks.empty() && std::ranges::max(ranks) + std::size_t{1} == ranks.size())
        return byDistinctRanks(work, ranks, order);
    if (sorter == Sorter::Comb) return combSortedRanks(work, std::move(ranks), order);
    return sortedIndexes(work, std::move(ranks), sorter, order);
}

std::vector<std::uint32_t> detail::permutation(LongWork& work, std::vector<double> keys, Sorter sorter, Order order) {
    return sortedIndexes(work, std::move(keys), sorter, order);
}

std::vector<std::uint32_t> detail::permutation(LongWork& work, std::vector<std::int64_t> keys, Sorter sorter,
                                               Order order) {
    return sortedIndexes(work, std::move(keys), sorter, order);
}

}  // namespace corvilan
