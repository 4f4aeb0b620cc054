/*
 * Holds the library's sorts to the exact order of two simple reference sorts, ties included, since
 * neither method is stable and the order of equal rows depends on each swap. Rows carry a number,
 * a tab and a text; only the text is compared, so the number shows where each tied row went.
 * Further tests bound the number of comparisons, check the progress that large sorts report, and
 * compare each copy of the compare-exchange step with a loop over single pairs.
 */
#include "common/sorting.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>

#include "common/compare_exchange.h"
#include "common/long_work.h"
#include "common/sorters.h"
#include "unit/random_text.h"

namespace corvilan {
namespace {

using ::testing::ElementsAre;
using Views = std::vector<std::string_view>;

int compareUnits(std::string_view a, std::string_view b) { return compareText(afterFirstTab(a), afterFirstTab(b)); }

// The two methods in their plainest form. They define the order of ties.

void plainCombSort(Views& rows, Order order = Order::Ascending) {
    const int direction = order == Order::Ascending ? 1 : -1;
    // For 10 rows the gaps are 8, 6, 4, 3, 2 and 1: each is divided by 1.3 and cut to a whole
    // number. Passes at gap 1 repeat until one swaps nothing.
    std::size_t gap = rows.size() + 1;
    for (bool swapped = true; gap > 1 || swapped;) {
        gap = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(gap) / 1.3));
        swapped = false;
        for (std::size_t i = 0; i + gap < rows.size(); ++i) {
            // Equal rows are not swapped in either direction, so the descending order is not
            // simply the ascending one reversed.
            if (direction * compareUnits(rows[i], rows[i + gap]) <= 0) continue;
            std::swap(rows[i], rows[i + gap]);
            swapped = true;
        }
    }
}

void plainQuickSort(Views& rows, std::ptrdiff_t low, std::ptrdiff_t high) {
    if (high <= low) return;
    // The pivot is a copy of the view, as the swaps may move the row it came from.
    const std::string_view pivot = rows[(low + high) / 2];
    std::ptrdiff_t i = low, j = high;
    while (i <= j) {
        const int left = compareUnits(rows[i], pivot), right = compareUnits(rows[j], pivot);
        // Rows equal to the pivot are swapped as well, which is what reorders ties. Otherwise at
        // least one side is out of its condition and moves on, so the loop always ends.
        if (left >= 0 && right <= 0) {
            std::swap(rows[i++], rows[j--]);
        } else {
            i += left < 0;
            j -= right > 0;
        }
    }
    plainQuickSort(rows, low, j);
    plainQuickSort(rows, i, high);
}

/// The comb sorts, ascending and descending, and the quicksort leave the rows as the plain methods do.
void expectThePlainMethodsOrder(const Rows& rows) {
    LongWork work;
    Views expected(rows.begin(), rows.end()), actual = expected;
    plainCombSort(expected);
    Bubble(work, actual);
    ASSERT_EQ(actual, expected);

    // Each method starts again from the original order, because ties fall differently when the
    // input is already sorted.
    actual = expected = Views(rows.begin(), rows.end());
    plainCombSort(expected, Order::Descending);
    sortBy(work, actual, afterFirstTab, Sorter::Comb, Order::Descending);
    ASSERT_EQ(actual, expected);

    actual = expected = Views(rows.begin(), rows.end());
    plainQuickSort(expected, 0, std::ssize(expected) - 1);
    QuickSortPrep1(work, actual);
    ASSERT_EQ(actual, expected);
}

TEST(Sorting, TiesFallExactlyAsInThePlainMethods) {
    RandomText random;
    for (int trial = 0; trial < 300; ++trial) {
        Rows rows;
        // All rows of a trial share this beginning, so comparisons must often look past up to 20
        // equal characters.
        const std::string start = random.text(0, 20);
        // The last one is long enough for the widest gaps and digits.
        const int count = trial < 290 ? trial : trial < 299 ? 5000 : 100'000;
        for (int i = 0; i < count; ++i) rows.add(concat(i, '\t', start, random.text(0, 4)));
        expectThePlainMethodsOrder(rows);
        // A fatal assertion in the helper returns only from the helper, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
}

TEST(Sorting, TiesAfterManyDistinctKeysFallAsInThePlainMethods) {
    RandomText random;
    Rows rows;
    // The first 5,000 keys differ from one another. The other 135,000 rows draw on at most 9,331
    // texts of up to five letters from six, so ties are certain.
    for (int i = 0; i < 140'000; ++i) rows.add(i < 5000 ? concat(i, "\tu", i) : concat(i, '\t', random.text(0, 5)));
    expectThePlainMethodsOrder(rows);
}

TEST(Sorting, TiesOfARangeLongEnoughToBePartitionedAliveFallAsInThePlainQuicksort) {
    // Small counts, as pairs have them, over more items than a partition takes without keeping the window alive.
    std::mt19937 random(5);
    Rows rows;
    // Over a million rows share seven keys, so nearly every comparison late in the sort is between
    // ties.
    for (int i = 0; i < (1 << 20) + 5000; ++i) rows.add(concat(i, '\t', random() % 7));
    Views expected(rows.begin(), rows.end()), actual = expected;
    plainQuickSort(expected, 0, std::ssize(expected) - 1);
    LongWork work;
    quickSort(work, actual, [](std::string_view a, std::string_view b) { return compareUnits(a, b) < 0; });
    EXPECT_EQ(actual, expected);
}

TEST(Sorting, DistinctKeysGiveTheOneSortedOrder) {
    RandomText random;
    for (const int count : {2, 3, 40, 3000}) {
        Rows rows;
        // The number after the bar is different for each row, so no keys tie and only one order is
        // right.
        for (int i = 0; i < count; ++i) rows.add(concat(i, '\t', random.text(0, 6), '|', count - i));
        expectThePlainMethodsOrder(rows);
        if (HasFatalFailure()) return;
    }
}

TEST(Sorting, KnownOrdersOfTies) {
    LongWork work;
    // The pivot is the middle row with count 1. The scan passes the 2, then meets two equal rows
    // and swaps them, which puts B C before A C.
    Views pairs = {"2\tA\tB", "1\tA\tC", "1\tB\tC"};
    QuickSortDesc(work, pairs);
    EXPECT_THAT(pairs, ElementsAre("2\tA\tB", "1\tB\tC", "1\tA\tC"));

    // Gap 7 swaps AB with IJ and BC with JK, gap 3 swaps AE with HI, and gap 1 swaps CD with HI.
    // Gaps 5 and 2 change nothing.
    Views links = {"1\tAB", "1\tBC", "1\tCD", "1\tAE", "1\tEF", "1\tFG", "2\tHI", "2\tIJ", "2\tJK"};
    BubbleDesc(work, links);
    EXPECT_THAT(links, ElementsAre("2\tIJ", "2\tJK", "2\tHI", "1\tCD", "1\tEF", "1\tFG", "1\tAE", "1\tAB", "1\tBC"));

    Views documents = {"1\tb", "2\ta", "1\ta"};
    Bubbcocit(work, documents);
    EXPECT_THAT(documents, ElementsAre("1\ta", "2\ta", "1\tb"));
}

TEST(Sorting, LargeCountsAreToldApart) {
    LongWork work;
    for (const auto sort : {BubbleDesc, QuickSortDesc}) {
        // Single precision cannot hold 20,000,001, and a comparison as text would put 40000 first;
        // both would give a wrong order here.
        Views rows = {"40000\ta", "20000000\tb", "20000001\tc"};
        sort(work, rows);
        EXPECT_THAT(rows, ElementsAre("20000001\tc", "20000000\tb", "40000\ta"));
    }
}

TEST(Sorting, RisingThenFallingInputTakesNLogN) {
    constexpr int count = 1'000'000;
    for (const Sorter sorter : {Sorter::Quick, Sorter::Comb}) {
        std::vector<int> values(count);
        // The middle element is among the largest, so a quicksort with a middle pivot splits off
        // almost nothing and would turn quadratic.
        for (int i = 0; i < count; ++i) values[i] = std::min(i, count - i);
        std::int64_t comparisons = 0;
        const auto before = [&](int a, int b) {
            ++comparisons;
            return a < b;
        };
        LongWork work;
        sorter == Sorter::Quick ? quickSort(work, values, before) : combSort(work, values, before);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        // The base-2 logarithm of a million is about 20, so the limit is ten times n log n, or 200
        // million comparisons.
        EXPECT_LT(comparisons, std::int64_t{count} * 20 * 10);
    }
}

TEST(Sorting, LargeSortsReportAShareThatOnlyGrowsToTheWhole) {
    constexpr int count = 300'000;
    using Sort = void (*)(LongWork&, std::vector<int>&, const std::function<bool(int, int)>&);
    // A common comparison type lets three templates stand in one table of plain function pointers.
    const std::vector<std::pair<std::string_view, Sort>> sorts = {
        {"comb", [](auto& work, auto& values, const auto& before) { combSort(work, values, before); }},
        {"quick", [](auto& work, auto& values, const auto& before) { quickSort(work, values, before); }},
        {"stable", [](auto& work, auto& values, const auto& before) { stableSort(work, values, before); }},
    };
    // Random values, and values that rise and fall, which drive the quicksort to its merge sort.
    for (const bool risingThenFalling : {false, true}) {
        for (const auto& [name, sort] : sorts) {
            SCOPED_TRACE(concat(name, risingThenFalling ? ", rising then falling" : ", random"));
            std::mt19937 random(7);
            std::vector<int> values(count);
            for (int i = 0; i < count; ++i)
                values[i] = risingThenFalling ? std::min(i, count - i) : int(random() % 1000);
            LongWork work;
            std::vector<double> shares;
            std::int64_t comparisons = 0;
            {
                // The sort owns only the second half of the work, so its shares must start near
                // 0.5 and end at 1.
                const LongWork::Part secondHalf(work, 0.5, 1);
                sort(work, values, [&](int a, int b) {
                    // A missing share is noted as 0, which the lower bound of 0.5 would reveal.
                    if (++comparisons % 4096 == 0) shares.push_back(work.share().value_or(0));
                    return a < b;
                });
                EXPECT_EQ(work.share(), 1.0);
            }
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
            ASSERT_GT(shares.size(), 10U);
            EXPECT_LT(shares.back(), 1.0);  // no sort reports more steps than it reckons with
            EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
            EXPECT_GE(shares.front(), 0.5);
            EXPECT_LT(shares.front(), 0.6);
            EXPECT_GT(shares.back(), 0.7);  // a merge sort of ordered runs compares less than it is reckoned to
        }
    }
}

TEST(Sorting, BinarySearchReachesEveryRow) {
    const Views rows = {"7\ta", "3\tb", "9\tc", "1\td"};
    // The rows are in order of the text after the tab, whatever their numbers. The key is put in
    // upper case before the search.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(BinarySearch(rows, toUpper(afterFirstTab(rows[i]))), i);
    EXPECT_FALSE(BinarySearch(rows, "e"));
}

TEST(CompareExchange, EveryCopyDoesWhatOnePairAfterAnotherDoes) {
#if defined(__x86_64__)
    // A processor with AVX2 has a second copy to check beside the general one.
    ASSERT_EQ(compareExchangeCopies().size(), __builtin_cpu_supports("avx2") ? 2U : 1U);
#endif
    for (const CompareExchange compareExchange : compareExchangeCopies()) {
        std::mt19937 engine;
        for (int round = 0; round < 2000; ++round) {
            std::vector<std::uint64_t> items(1 + engine() % 70);
            // The rank is in the upper 32 bits and the starting place in the lower, so a wrongly
            // swapped tie shows up.
            for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::uint64_t{engine() % 8} << 32 | i;
            items.back() |= std::uint64_t{0x7FFF'FFFF} << 32;  // the highest rank
            const std::size_t gap = engine() % items.size();
            const std::size_t begin = engine() % (items.size() - gap);
            // The end is at most the size less the gap, so i + gap stays inside: with 10 items and
            // a gap of 3 the last i is 6.
            const std::size_t end = begin + engine() % (items.size() - gap - begin + 1);
            std::vector<std::uint64_t> expected = items;
            for (std::size_t i = begin; i < end; ++i) {
                // Only ranks are compared. With a small gap an item just swapped upwards is
                // compared again later in the same pass, so a copy that handles several pairs at
                // once must still give this result.
                if (expected[i + gap] >> 32 < expected[i] >> 32) std::swap(expected[i], expected[i + gap]);
            }
            compareExchange(items.data(), begin, end, gap);
            ASSERT_EQ(items, expected) << gap;
        }
    }
}

}  // namespace
}  // namespace corvilan
