/*
 * Puts views of rows in order by a key taken from each row, and searches rows so ordered. The
 * sorts hand sortBy a key function and a method; Bubbcocit alone brings its own comparison to
 * combSort, because its rows may not leave the places of their docnr.
 */
#include "common/sorters.h"

#include "common/numbers.h"
#include "common/sorting.h"

namespace corvilan {
namespace {

std::string_view unitOf(std::string_view row) { return splitAtTab(row).rest; }
std::int64_t leadingInteger(std::string_view row) { return toInteger(splitAtTab(row).first); }

}  // namespace

void Bubble(LongWork& work, RowSpan rows) { sortBy(work, rows, unitOf, Sorter::Comb); }

void Bubbcocit(LongWork& work, RowSpan rows) {
    if (rows.size() < 2) return;
    struct Ranked {
        std::uint32_t docnr, unit;
        std::string_view row;
    };
    // unitOf throws for a row without a TAB, while firstColumn would take the whole row as docnr.
    // The ranks let the sort compare integers in place of texts.
    const auto units = textRanks(work, detail::keysOf(work, rows, unitOf));
    const auto docnrs = textRanks(work, detail::keysOf(work, rows, firstColumn));
    std::vector<Ranked> ranked(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) ranked[i] = {docnrs[i], units[i], rows[i]};
    // Rows of different docnrs count as equal, so this is no strict weak ordering and std::sort
    // must not get it: in (1,b), (2,x), (1,a) the middle row equals both others, yet a comes
    // before b.
    combSort(work, ranked, [](const Ranked& a, const Ranked& b) { return a.docnr == b.docnr && a.unit < b.unit; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = ranked[i].row;
}

void BubbArrayCocitNum(LongWork& work, RowSpan rows) {
    const auto unitAsInteger = [](std::string_view row) { return toInteger(unitOf(row)); };
    sortBy(work, rows, unitAsInteger, Sorter::Comb);
}

void BubbleAscend(LongWork& work, RowSpan rows) { sortBy(work, rows, leadingInteger, Sorter::Comb); }

void BubbleDesc(LongWork& work, RowSpan rows) { sortBy(work, rows, leadingInteger, Sorter::Comb, Order::Descending); }

void BubbDuplicate(LongWork& work, RowSpan rows, std::size_t SortKeyStart) {
    // SortKeyStart counts from 1; 0 would wrap around to the largest std::size_t.
    const auto tail = [=](std::string_view row) { return dropFirst(row, SortKeyStart - 1); };
    sortBy(work, rows, tail, Sorter::Comb);
}

void QuickSortPrep1(LongWork& work, RowSpan rows) { sortBy(work, rows, afterFirstTab, Sorter::Quick); }

void QuickSortPrep2(LongWork& work, RowSpan rows) {
    const auto whole = [](std::string_view row) { return row; };
    sortBy(work, rows, whole, Sorter::Quick);
}

void QuickSortDesc(LongWork& work, RowSpan rows) {
    const auto leadingNumber = [](std::string_view row) { return toNumber(splitAtTab(row).first); };
    sortBy(work, rows, leadingNumber, Sorter::Quick, Order::Descending);
}

std::optional<std::size_t> BinarySearch(std::span<const std::string_view> rows, std::string_view key) {
    for (std::size_t low = 0, end = rows.size(); low < end;) {
        // The rows from low up to but not including end are still open, and low < end keeps end -
        // 1 from wrapping. Of three rows with the same key, the middle one is returned and not the
        // first.
        const std::size_t middle = (low + end - 1) / 2;
        const int comparison = compareText(key, afterFirstTab(rows[middle]));
        if (comparison == 0) return middle;
        if (comparison > 0) {
            low = middle + 1;
        } else {
            end = middle;
        }
    }
    return std::nullopt;
}

}  // namespace corvilan
