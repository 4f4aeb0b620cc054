#include "pairs/pair_counter.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <utility>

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
            for (std::uint64_t word = std::exchange(words_[used], 0); word != 0; word &= word - 1) {
                visit(64 * used + std::countr_zero(word));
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

/// Counts one left unit at a time, in an array over the right units. So no pair is hashed, and pairs come out sorted.
class PairCounter::Tally {
public:
    Tally(const PairCounter& counter, std::span<const std::uint32_t> order)
        : work_(*counter.work_),
          members_(counter.members_),
          groupStarts_(counter.groupStarts_),
          order_(order),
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
    }

    /// Visits the distinct pairs with the ranks of their units, ascending by left and then by right unit.
    template <class Visit>
    void forEachPair(Visit visit) const {
        const std::size_t unitCount = order_.size();
        std::vector<CountedPair> byRight(unitCount);  // by unit
        RankSet rights(unitCount);
        for (std::size_t left = 0; left < unitCount; ++left) {
            for (std::uint32_t place = firstPlace_[left]; place < firstPlace_[left + 1]; ++place) {
                work_.report(place, places_.size());
                const std::uint32_t at = places_[place];
                const std::uint32_t groupEnd = endOfGroupAt(at);
                for (const Member right : members_.subspan(at + 1, groupEnd - at - 1)) {
                    CountedPair& pair = byRight[right.unit];
                    if (pair.count++ > 0) continue;
                    pair.left = members_[at].spelling;
                    pair.right = right.spelling;
                    rights.insert(ranks_[right.unit]);
                }
            }
            rights.drain([&](std::uint32_t right) {
                visit(static_cast<std::uint32_t>(left), right, std::exchange(byRight[order_[right]], {}));
            });
        }
    }

    /// The spelling of each unit's first row, by rank.
    std::vector<std::uint32_t> firstSpellings() const {
        std::vector<std::uint32_t> spellings(order_.size());
        for (std::size_t rank = 0; rank < spellings.size(); ++rank)
            spellings[rank] = members_[places_[firstPlace_[rank]]].spelling;
        return spellings;
    }

private:
    /// Looked up rather than kept with each place, which would take a tenth more memory than the pairs' own at
    /// 20,000 records.
    std::uint32_t endOfGroupAt(std::uint32_t at) const {
        const auto next = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), at);
        return next == groupStarts_.end() ? static_cast<std::uint32_t>(members_.size()) : *next;
    }

    LongWork& work_;
    std::span<const Member> members_;
    std::span<const std::uint32_t> groupStarts_;
    std::span<const std::uint32_t> order_;   ///< the units in text order
    std::vector<std::uint32_t> ranks_;       ///< by unit: its place in text order
    std::vector<std::uint32_t> firstPlace_;  ///< by rank
    std::vector<std::uint32_t> places_;      ///< where the units stand among the members, unit after unit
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

PairCounts PairCounter::count(std::int64_t minimum) const {
    // As measured on coupling and cocitation at 100,000 records.
    LongWork::Stages stages(*work_, {{"ordering", 2}, {"counting", 40}, {"keeping", 58}});
    stages.start("ordering");
    const std::vector<std::uint32_t> order = textOrder(*work_, units_.texts());
    const bool keysOverlap = someUnitExtendsAnother(units_, order);
    const auto isWanted = [&](const CountedPair& pair) { return keysOverlap || pair.count >= minimum; };
    const Tally tally(*this, order);
    std::vector<std::uint32_t> firstSpellings = tally.firstSpellings();
    const auto isRespelt = [&](std::uint32_t left, std::uint32_t right, const CountedPair& pair) {
        return pair.left != firstSpellings[left] || pair.right != firstSpellings[right];
    };

    // Counting twice is cheap, whereas a growing vector would need twice the memory of the result. The first count
    // also tells whether the pairs fit in a word each.
    PairCounts counts;
    std::size_t wanted = 0;
    std::size_t respelt = 0;
    std::int64_t largest = 1;
    stages.start("counting");
    tally.forEachPair([&](std::uint32_t left, std::uint32_t right, const CountedPair& pair) {
        ++counts.distinct;
        if (!isWanted(pair)) return;
        ++wanted;
        largest = std::max(largest, pair.count);
        respelt += isRespelt(left, right, pair);
    });
    const int rankBits = std::bit_width(std::max<std::size_t>(order.size(), 1) - 1);
    const bool fits = std::bit_width(static_cast<std::uint64_t>(largest)) + 2 * rankBits <= 64;
    const bool isSmaller =
        sizeof(std::uint64_t) * wanted + sizeof(CountedPairs::Respelt) * respelt < sizeof(CountedPair) * wanted;
    stages.start("keeping");
    if (keysOverlap || !fits || !isSmaller) {
        std::vector<CountedPair>& pairs = counts.pairs.wide_;
        reserveLarge(pairs, wanted);
        tally.forEachPair([&](std::uint32_t, std::uint32_t, const CountedPair& pair) {
            if (isWanted(pair)) pairs.push_back(pair);
        });
        if (keysOverlap) {
            mergeByKey(pairs);
            counts.distinct = std::ssize(pairs);
            std::erase_if(pairs, [&](const CountedPair& pair) { return pair.count < minimum; });
        }
        return counts;
    }

    CountedPairs& pairs = counts.pairs;
    pairs.rankBits_ = rankBits;
    reserveLarge(pairs.words_, wanted);
    pairs.respelt_.reserve(respelt);
    tally.forEachPair([&](std::uint32_t left, std::uint32_t right, const CountedPair& pair) {
        if (!isWanted(pair)) return;
        const std::uint64_t ranks = std::uint64_t{left} << rankBits | right;
        pairs.words_.push_back(static_cast<std::uint64_t>(pair.count) << pairs.countShift() | ranks);
        if (isRespelt(left, right, pair)) pairs.respelt_.push_back({ranks, pair.left, pair.right});
    });
    pairs.firstSpellings_ = std::move(firstSpellings);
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
