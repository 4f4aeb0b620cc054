#include "pairs/pair_counter.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "common/bit_masks.h"
#include "common/large_pages.h"
#include "common/long_work.h"
#include "common/sorting.h"

namespace corvilan::pairs {
namespace {

/// A set of small numbers that is emptied in ascending order, in a time that depends only on what it holds.
class RankSet {
public:
    explicit RankSet(std::size_t limit) : words_(limit / 64 + 1) {}

    void insert(std::uint32_t rank) {
        std::uint64_t& word = words_[rank / 64];
        if (word == 0) usedWords_.push_back(rank / 64);
        word |= std::uint64_t{1} << rank % 64;
    }

    template <class Visit>
    void drain(Visit visit) {
        std::sort(usedWords_.begin(), usedWords_.end());
        for (const std::uint32_t used : usedWords_) {
            for (std::uint64_t word = std::exchange(words_[used], 0); word != 0; word = withoutLowestPlace(word)) {
                visit(static_cast<std::uint32_t>(64 * used + lowestPlace(word)));
            }
        }
        usedWords_.clear();
    }

private:
    std::vector<std::uint64_t> words_;
    std::vector<std::uint32_t> usedWords_;
};

/// Whether one unit is another with further columns. Only then can pair keys be ordered otherwise than by left and
/// right, or two different pairs have one key. TAB ranks lowest, so such units are neighbours in text order.
bool someUnitExtendsAnother(const TextIndex& units, std::span<const std::uint32_t> order) {
    const auto isExtendedBy = [&](TextIndex::Id shorter, TextIndex::Id longer) {
        return dropFirst(units[longer], units[shorter].size()).starts_with('\t') &&
               startsWithText(units[longer], units[shorter]);
    };
    return std::adjacent_find(order.begin(), order.end(), isExtendedBy) != order.end();
}

}  // namespace

/// What a first count of the distinct pairs tells, before any is kept.
struct PairCounter::Census {
    std::int64_t distinct = 0;
    std::size_t kept = 0;      ///< the pairs that reach the minimum
    std::size_t respelt = 0;   ///< of those, the pairs not spelt as their units first are
    std::int64_t largest = 1;  ///< of their counts
};

/// Counts one left unit at a time, in an array over the right units. So no pair is hashed, and pairs come out sorted.
/// Each step goes through the pairs once more: counting twice is cheap, whereas a growing vector would need twice
/// the memory of the result.
class PairCounter::Tally {
public:
    /// Keeps the pairs that occur at least `minimum` times.
    Tally(const PairCounter& counter, std::span<const std::uint32_t> order, std::int64_t minimum)
        : work_(*counter.work_),
          members_(counter.members_),
          groupStarts_(counter.groupStarts_),
          order_(order),
          minimum_(minimum),
          ranks_(order.size()),
          firstPlace_(order.size() + 1),
          places_(members_.size()) {
        for (std::uint32_t rank = 0; rank < order.size(); ++rank) ranks_[order[rank]] = rank;
        for (const Member member : members_) ++firstPlace_[ranks_[member.unit]];
        std::partial_sum(firstPlace_.begin(), firstPlace_.end(), firstPlace_.begin());
        auto groupEnd = static_cast<std::uint32_t>(members_.size());
        for (auto start = counter.groupStarts_.rbegin(); start != counter.groupStarts_.rend(); groupEnd = *start++) {
            work_.keepAlive();
            for (std::uint32_t at = groupEnd; at-- > *start;) places_[--firstPlace_[ranks_[members_[at].unit]]] = at;
        }
        for (std::size_t rank = 0; rank < order.size(); ++rank)
            firstSpellings_.push_back(members_[places_[firstPlace_[rank]]].spelling);
    }

    Census census() const {
        Census census;
        forEachPair([&](std::uint32_t left, std::uint32_t right, const CountedPair& pair) {
            ++census.distinct;
            if (pair.count < minimum_) return;
            ++census.kept;
            census.largest = std::max(census.largest, pair.count);
            census.respelt += isRespelt(left, right, pair);
        });
        return census;
    }

    /// The bits of a rank where the pairs fit in a word each and so take less room than whole, else nothing.
    std::optional<int> compactRankBits(const Census& census) const {
        const int rankBits = std::bit_width(std::max<std::size_t>(order_.size(), 1) - 1);
        const bool fits = std::bit_width(static_cast<std::uint64_t>(census.largest)) + 2 * rankBits <= 64;
        const bool isSmaller = sizeof(std::uint64_t) * census.kept + sizeof(CountedPairs::Respelt) * census.respelt <
                               sizeof(CountedPair) * census.kept;
        return fits && isSmaller ? std::optional(rankBits) : std::nullopt;
    }

    void keepWide(CountedPairs& pairs, const Census& census) const {
        reserveLarge(pairs.wide_, census.kept);
        forEachPair([&](std::uint32_t, std::uint32_t, const CountedPair& pair) {
            if (pair.count >= minimum_) pairs.wide_.push_back(pair);
        });
    }

    void keepCompact(CountedPairs& pairs, const Census& census, int rankBits) const {
        pairs.rankBits_ = rankBits;
        reserveLarge(pairs.words_, census.kept);
        pairs.respelt_.reserve(census.respelt);
        forEachPair([&](std::uint32_t left, std::uint32_t right, const CountedPair& pair) {
            if (pair.count < minimum_) return;
            const std::uint64_t ranks = std::uint64_t{left} << rankBits | right;
            pairs.words_.push_back(static_cast<std::uint64_t>(pair.count) << pairs.countShift() | ranks);
            if (isRespelt(left, right, pair)) pairs.respelt_.push_back({ranks, pair.left, pair.right});
        });
        pairs.firstSpellings_ = firstSpellings_;
    }

private:
    /// Visits the distinct pairs with the ranks of their units, ascending by left and then by right unit.
    template <class Visit>
    void forEachPair(Visit visit) const {
        // Copied, so that the compiler may keep them in registers through the calls that keep the window alive.
        const std::span<const Member> members = members_;
        const std::span<const std::uint32_t> order = order_, ranks = ranks_, firstPlace = firstPlace_, places = places_;
        LongWork& work = work_;
        std::vector<CountedPair> byRight(order.size());  // by unit
        RankSet rights(order.size());
        for (std::size_t left = 0; left < order.size(); ++left) {
            for (std::uint32_t place = firstPlace[left]; place < firstPlace[left + 1]; ++place) {
                work.report(place, places.size());
                const std::uint32_t at = places[place];
                const std::uint32_t groupEnd = endOfGroupAt(at);
                for (const Member right : members.subspan(at + 1, groupEnd - at - 1)) {
                    CountedPair& pair = byRight[right.unit];
                    if (pair.count++ > 0) continue;
                    pair.left = members[at].spelling;
                    pair.right = right.spelling;
                    rights.insert(ranks[right.unit]);
                }
            }
            rights.drain([&](std::uint32_t right) {
                visit(static_cast<std::uint32_t>(left), right, std::exchange(byRight[order[right]], {}));
            });
        }
    }

    bool isRespelt(std::uint32_t left, std::uint32_t right, const CountedPair& pair) const {
        return pair.left != firstSpellings_[left] || pair.right != firstSpellings_[right];
    }

    /// Looked up rather than kept with each place, which would take a tenth more memory than the pairs' own at
    /// 20,000 records.
    std::uint32_t endOfGroupAt(std::uint32_t at) const {
        const auto next = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), at);
        return next == groupStarts_.end() ? static_cast<std::uint32_t>(members_.size()) : *next;
    }

    LongWork& work_;
    std::span<const Member> members_;
    std::span<const std::uint32_t> groupStarts_;
    std::span<const std::uint32_t> order_;  ///< the units in text order
    std::int64_t minimum_;
    std::vector<std::uint32_t> ranks_;           ///< by unit: its place in text order
    std::vector<std::uint32_t> firstPlace_;      ///< by rank
    std::vector<std::uint32_t> places_;          ///< where the units stand among the members, unit after unit
    std::vector<std::uint32_t> firstSpellings_;  ///< by rank: the spelling of the unit's first row
};

void PairCounter::add(std::string_view unit) {
    if (members_.size() == std::numeric_limits<std::uint32_t>::max()) throw Error("There are too many rows to pair.");
    const auto [id, isNew] = units_.insert(unit);
    if (isNew) latestSpelling_.emplace_back();
    if (isNew || spellings_[latestSpelling_[id]] != unit) {
        latestSpelling_[id] = static_cast<std::uint32_t>(spellings_.size());
        spellings_.add(unit);
    }
    members_.push_back({id, latestSpelling_[id]});
}

void PairCounter::endGroup() {
    if (members_.size() > groupStarts_.back()) groupStarts_.push_back(static_cast<std::uint32_t>(members_.size()));
}

PairCounts PairCounter::count(std::int64_t minimum, PairForm form) const {
    // As measured on coupling and cocitation at 100,000 records.
    LongWork::Stages stages(*work_, {{"ordering", 2}, {"counting", 40}, {"keeping", 58}});
    stages.start("ordering");
    const std::vector<std::uint32_t> order = textOrder(*work_, units_.texts());
    // Pairs whose keys overlap are merged by key first, and only then held to the minimum.
    const bool keysOverlap = someUnitExtendsAnother(units_, order);
    const Tally tally(*this, order, keysOverlap ? 1 : minimum);
    stages.start("counting");
    const Census census = tally.census();
    stages.start("keeping");
    PairCounts counts{.distinct = census.distinct};
    const std::optional<int> rankBits = tally.compactRankBits(census);
    if (rankBits && !keysOverlap && form == PairForm::Smallest) {
        tally.keepCompact(counts.pairs, census, *rankBits);
        return counts;
    }
    tally.keepWide(counts.pairs, census);
    if (keysOverlap) {
        std::vector<CountedPair>& pairs = counts.pairs.wide_;
        mergeByKey(pairs);
        counts.distinct = std::ssize(pairs);
        std::erase_if(pairs, [&](const CountedPair& pair) { return pair.count < minimum; });
    }
    return counts;
}

void PairCounter::mergeByKey(std::vector<CountedPair>& pairs) const {
    TextMap<CountedPair> byKey;
    for (const CountedPair& pair : pairs) {
        work_->keepAlive();
        CountedPair& merged = byKey[concat(spelling(pair.left), '\t', spelling(pair.right))];
        merged = {merged.count + pair.count, pair.left, pair.right};
    }
    pairs.clear();
    for (const std::uint32_t index : textOrder(*work_, byKey.keys())) pairs.push_back(byKey.values()[index]);
}

void PairCounter::write(const CountedPairs& pairs, LineWriter& out) const {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        work_->report(i, pairs.size());
        const CountedPair pair = pairs[i];
        out.row(pair.count, spelling(pair.left), spelling(pair.right));
    }
}

CountedPair CountedPairs::operator[](std::size_t index) const {
    if (!isCompact()) return wide_[index];
    const std::uint64_t word = words_[index];
    const std::uint64_t ranks = word & ((std::uint64_t{1} << countShift()) - 1);
    const auto left = static_cast<std::uint32_t>(ranks >> rankBits_);
    const auto right = static_cast<std::uint32_t>(ranks & ((std::uint64_t{1} << rankBits_) - 1));
    CountedPair pair{static_cast<std::int64_t>(word >> countShift()), firstSpellings_[left], firstSpellings_[right]};
    if (!respelt_.empty()) {
        const auto found = std::ranges::lower_bound(respelt_, ranks, {}, &Respelt::ranks);
        if (found != respelt_.end() && found->ranks == ranks) {
            pair.left = found->left;
            pair.right = found->right;
        }
    }
    return pair;
}

// Both forms are compared by count alone, so the quicksort makes the same moves on either.
void sortStrongestFirst(LongWork& work, CountedPairs& pairs) {
    if (pairs.isCompact()) {
        const int shift = pairs.countShift();
        quickSort(work, pairs.words_, [shift](std::uint64_t a, std::uint64_t b) { return a >> shift > b >> shift; });
    } else {
        quickSort(work, pairs.wide_, [](const CountedPair& a, const CountedPair& b) { return a.count > b.count; });
    }
}

}  // namespace corvilan::pairs
