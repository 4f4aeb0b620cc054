/*
 * Holds the values of a pair file as a sparse square matrix over sorted labels. The constructor
 * settles the label order and notes the positions of each label; enter relies on both to turn a
 * pair into a row entry and, above the diagonal, a column entry as well. Rows are spread to full
 * length only when asked for, and there a later entry for a cell replaces an earlier one.
 */
#include "pairs/pair_matrix.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/sorting.h"

namespace corvilan::pairs {
namespace {

/// A sign, digits and a decimal point, whatever the locale. Blanks are skipped.
double leadingNumber(std::string_view label) {
    std::string number;
    bool hasPoint = false;
    for (const char c : label) {
        if (c == ' ') continue;
        const bool isSign = number.empty() && (c == '-' || c == '+');
        // Only the first point is taken, as exchange notes it in passing: "1.2.3" leaves "1.2",
        // and "- 12a" leaves "-12".
        const bool isPoint = c == '.' && !std::exchange(hasPoint, true);
        if (!isSign && !isPoint && !isDigit(c)) break;
        number += c;
    }
    return tryNumber(number, '.').value_or(0);
}

// The positions must ascend and the first must not exceed the limit, or prev would step before the
// beginning. Positions 1, 4, 6 with limit 5 give 4.
std::size_t lastUpTo(std::span<const std::size_t> positions, std::size_t limit) {
    return *std::prev(std::upper_bound(positions.begin(), positions.end(), limit));
}

}  // namespace

PairMatrix::PairMatrix(LongWork& work, std::span<const std::string_view> listRows, LabelOrder order)
    : rows_(listRows.size()), columns_(listRows.size()) {
    if (listRows.empty()) throw Error("The List is empty.");
    for (const std::string_view listRow : listRows) labels_.add(afterFirstTab(listRow));
    if (order == LabelOrder::Numeric) {
        sortBy(work, labels_, leadingNumber, Sorter::Comb);
    } else {
        sortBy(
            work, labels_, [](std::string_view label) { return label; }, Sorter::Comb);
    }
    for (std::size_t i = 0; i < size(); ++i) positions_[labels_[i]].push_back(i);
}

bool PairMatrix::enter(const PairRow& pair) {
    const auto* lefts = positions_.find(pair.left);
    const auto* rights = lefts ? positions_.find(pair.right) : nullptr;
    if (!rights) return false;
    // With the labels A, A, B this is 2, so the pair A, B goes to row 1, column 2, and row 0 keeps
    // its "0".
    const std::size_t bothSeen = std::max(lefts->front(), rights->front());
    const std::size_t left = lastUpTo(*lefts, bothSeen);
    const std::size_t right = lastUpTo(*rights, bothSeen);
    const std::string_view value = values_.keep(pair.value);
    rows_[left].push_back({right, value});
    if (left < right) columns_[right].push_back({left, value});
    return true;
}

PairMatrix::Cells PairMatrix::symmetricRow(std::size_t index) const {
    Cells cells = row(index);
    // The mirror line has exactly `index` cells, so the diagonal and what follows stay; a "0" in
    // it also replaces a filled cell.
    std::ranges::copy(lowerLeftRow(index), cells.begin());
    return cells;
}

PairMatrix::Cells PairMatrix::spread(std::span<const Entry> entries, std::size_t length) {
    Cells cells(length, "0");
    for (const Entry& entry : entries) cells[entry.position] = entry.value;
    return cells;
}

}  // namespace corvilan::pairs
