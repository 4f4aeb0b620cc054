#pragma once

// Counts how often two units stand in the same group: authors in a document, or documents under a shared reference.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/line_writer.h"
#include "common/text_index.h"

namespace corvilan::pairs {

/// The units are as one of the pair's occurrences writes them: see PairCounter::spelling.
struct CountedPair {
    std::int64_t count = 0;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

/// The distinct pairs of a PairCounter. Where the largest count and the number of units fit, as they do for any
/// realistic input, each pair is one 64-bit word: the count above the text-order ranks of its left and right unit.
/// A pair that is not spelt as its units first are is kept aside with its spellings. Otherwise every pair is a
/// CountedPair.
class CountedPairs {
public:
    std::size_t size() const { return isCompact() ? words_.size() : wide_.size(); }
    bool empty() const { return size() == 0; }
    CountedPair operator[](std::size_t index) const;

    /// Whether the pairs take a word each.
    bool isCompact() const { return rankBits_ >= 0; }

private:
    friend class PairCounter;
    friend void sortStrongestFirst(LongWork& work, CountedPairs& pairs);

    struct Respelt {
        std::uint64_t ranks;  ///< the low bits of the pair's word
        std::uint32_t left, right;
    };

    int countShift() const { return 2 * rankBits_; }

    std::vector<CountedPair> wide_;
    std::vector<std::uint64_t> words_;
    int rankBits_ = -1;
    std::vector<std::uint32_t> firstSpellings_;  ///< by rank
    std::vector<Respelt> respelt_;               ///< ascending by ranks
};

/// The form in which a PairCounter keeps its pairs: the one that takes the least room, or every pair whole (so
/// that the two can be compared).
enum class PairForm { Smallest, Wide };

struct PairCounts {
    CountedPairs pairs;         ///< ascending by pair key (left, TAB, right)
    std::int64_t distinct = 0;  ///< with the pairs that fell below the minimum
};

/// Every two units of a group are one occurrence of a pair, the earlier unit on the left; so A, B and B, A are two
/// pairs, and a repeated unit pairs with itself. Letter case is ignored.
class PairCounter {
public:
    /// The counting and the writing report to `work`.
    explicit PairCounter(LongWork& work) : work_(&work) {}

    /// Adds a unit to the open group.
    void add(std::string_view unit);

    /// Closes the open group, if it has units. The last group needs no closing.
    void endGroup();

    bool empty() const { return members_.empty(); }

    PairCounts count(std::int64_t minimum = 1, PairForm form = PairForm::Smallest) const;

    /// The text of a CountedPair's left or right unit.
    std::string_view spelling(std::uint32_t side) const { return spellings_[side]; }

    /// As a pair file: count, TAB, left, TAB, right.
    void write(const CountedPairs& pairs, LineWriter& out) const;

private:
    struct Census;
    class Tally;

    struct Member {
        TextIndex::Id unit;
        std::uint32_t spelling;
    };

    void mergeByKey(std::vector<CountedPair>& pairs) const;

    LongWork* work_;
    TextIndex units_;
    Rows spellings_;
    std::vector<std::uint32_t> latestSpelling_;  ///< by unit
    std::vector<Member> members_;                ///< group after group
    std::vector<std::uint32_t> groupStarts_{0};
};

/// From pair-key order to the order of a pair file. Ties fall as QuickSortDesc leaves them.
void sortStrongestFirst(LongWork& work, CountedPairs& pairs);

}  // namespace corvilan::pairs
