#include "common/sorters.h"

#include "common/numbers.h"
#include "common/sorting.h"

namespace corvilan {
namespace {

std::string_view unitOf(std::string_view row) { return splitAtTab(row).rest; }
std::int64_t leadingInteger(std::string_view row) { return toInteger(splitAtTab(row).first); }

}  // namespace

void Bubble(RowSpan rows) { sortBy(rows, unitOf, Sorter::Comb); }

void Bubbcocit(RowSpan rows) {
    if (rows.size() < 2) return;
    struct Ranked {
        std::uint32_t docnr, unit;
        std::string_view row;
    };
    const auto units = textRanks(detail::keysOf(rows, unitOf));
    const auto docnrs = textRanks(detail::keysOf(rows, firstColumn));
    std::vector<Ranked> ranked(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) ranked[i] = {docnrs[i], units[i], rows[i]};
    combSort(ranked, [](const Ranked& a, const Ranked& b) { return a.docnr == b.docnr && a.unit < b.unit; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = ranked[i].row;
}

void BubbArrayCocitNum(RowSpan rows) {
    const auto unitAsInteger = [](std::string_view row) { return toInteger(unitOf(row)); };
    sortBy(rows, unitAsInteger, Sorter::Comb);
}

void BubbleAscend(RowSpan rows) { sortBy(rows, leadingInteger, Sorter::Comb); }

void BubbleDesc(RowSpan rows) { sortBy(rows, leadingInteger, Sorter::Comb, Order::Descending); }

void BubbDuplicate(RowSpan rows, std::size_t SortKeyStart) {
    const auto tail = [=](std::string_view row) { return dropFirst(row, SortKeyStart - 1); };
    sortBy(rows, tail, Sorter::Comb);
}

void QuickSortPrep1(RowSpan rows) { sortBy(rows, afterFirstTab, Sorter::Quick); }

void QuickSortPrep2(RowSpan rows) {
    const auto whole = [](std::string_view row) { return row; };
    sortBy(rows, whole, Sorter::Quick);
}

void QuickSortDesc(RowSpan rows) {
    const auto leadingNumber = [](std::string_view row) { return toNumber(splitAtTab(row).first); };
    sortBy(rows, leadingNumber, Sorter::Quick, Order::Descending);
}

std::optional<std::size_t> BinarySearch(std::span<const std::string_view> rows, std::string_view key) {
    for (std::size_t low = 0, end = rows.size(); low < end;) {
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
