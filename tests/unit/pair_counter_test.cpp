#include "pairs/pair_counter.h"

#include <gmock/gmock.h>

#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace corvilan::pairs {
namespace {

struct SpeltPair {
    std::int64_t count;
    std::string left, right;
    bool operator==(const SpeltPair&) const = default;
};

std::vector<SpeltPair> spelt(const PairCounter& counter, const CountedPairs& pairs) {
    std::vector<SpeltPair> rows;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const CountedPair pair = pairs[i];
        rows.push_back(
            {pair.count, std::string(counter.spelling(pair.left)), std::string(counter.spelling(pair.right))});
    }
    return rows;
}

// The quicksort with a middle pivot in its plainest form, descending by count. It defines the order of ties.
void plainQuickSort(std::vector<SpeltPair>& rows, std::ptrdiff_t low, std::ptrdiff_t high) {
    if (high <= low) return;
    const std::int64_t pivot = rows[(low + high) / 2].count;
    std::ptrdiff_t i = low, j = high;
    while (i <= j) {
        while (rows[i].count > pivot) ++i;
        while (pivot > rows[j].count) --j;
        if (i <= j) std::swap(rows[i++], rows[j--]);
    }
    plainQuickSort(rows, low, j);
    plainQuickSort(rows, i, high);
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(PairCounter, BothFormsKeepTheSpellingsAndFallAsTheQuicksortLeavesTies) {
    // Documents under shared references: many pairs of equal strength, and a few units with a second spelling, so
    // that some pairs are not spelt as their units first are. Each pair is spelt as its first occurrence.
    std::mt19937 random(24);
    LongWork work;
    PairCounter counter(work);
    std::map<std::pair<std::string, std::string>, SpeltPair> byKey;
    for (int group = 0; group < 400; ++group) {
        std::vector<std::string> units;
        for (int member = 0; member < 2 + static_cast<int>(random() % 12); ++member) {
            units.push_back("doc" + std::to_string(random() % 300));
            if (units.back().ends_with('7') && random() % 2 == 0) units.back()[0] = 'D';
            counter.add(units.back());
        }
        counter.endGroup();
        for (std::size_t left = 0; left < units.size(); ++left) {
            for (std::size_t right = left + 1; right < units.size(); ++right) {
                SpeltPair& pair = byKey[{lowerCase(units[left]), lowerCase(units[right])}];
                if (pair.count++ == 0) pair.left = units[left], pair.right = units[right];
            }
        }
    }
    for (const auto& [minimum, form] :
         {std::pair{1, PairForm::Smallest}, {2, PairForm::Smallest}, {1, PairForm::Wide}, {2, PairForm::Wide}}) {
        SCOPED_TRACE(testing::Message() << minimum << (form == PairForm::Wide ? " wide" : " smallest"));
        std::vector<SpeltPair> expected;
        for (const auto& [key, pair] : byKey) {
            if (pair.count >= minimum) expected.push_back(pair);
        }
        ASSERT_GT(expected.size(), 100U);
        PairCounts counts = counter.count(minimum, form);
        ASSERT_EQ(counts.pairs.isCompact(), form == PairForm::Smallest);
        EXPECT_EQ(spelt(counter, counts.pairs), expected);
        EXPECT_EQ(counts.distinct, std::ssize(byKey));
        plainQuickSort(expected, 0, std::ssize(expected) - 1);
        sortStrongestFirst(work, counts.pairs);
        EXPECT_EQ(spelt(counter, counts.pairs), expected);
    }
}

TEST(PairCounter, ACountTooLargeForAWordBesideManyUnitsIsKeptWhole) {
    // 2^19 + 1 units take 20 bits each, which leaves 24 bits for a count; a unit repeated 5,800 times in one group
    // pairs with itself 16,817,100 times.
    LongWork work;
    PairCounter counter(work);
    for (int unit = 0; unit <= 1 << 19; ++unit) {
        counter.add(std::to_string(unit));
        counter.endGroup();
    }
    for (int repeat = 0; repeat < 5800; ++repeat) counter.add("a");
    counter.add("b");
    PairCounts counts = counter.count();
    EXPECT_FALSE(counts.pairs.isCompact());
    sortStrongestFirst(work, counts.pairs);
    EXPECT_THAT(spelt(counter, counts.pairs),
                ::testing::ElementsAre(SpeltPair{16'817'100, "a", "a"}, SpeltPair{5800, "a", "b"}));
    EXPECT_EQ(counts.distinct, 2);
}

}  // namespace
}  // namespace corvilan::pairs
