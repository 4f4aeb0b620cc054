/*
 * Splits a pair row into three views that point into the row's own text and must not outlive it.
 */
#include "common/rows.h"

namespace corvilan {

void failWithoutTab() { throw RowError("the row has no TAB"); }

PairRow splitPairRow(std::string_view row) {
    // Gives a row without any TAB its own message; the one below speaks of a single TAB.
    if (row.find('\t') == npos) failWithoutTab();
    return splitPairRow(row, "the row has only one TAB, but a pair row needs a value and two units");
}

PairRow splitPairRow(std::string_view row, std::string_view tooFewTabs) {
    const std::size_t first = row.find('\t');
    const std::size_t second = first == npos ? npos : row.find('\t', first + 1);
    if (second == npos) throw RowError(std::string(tooFewTabs));
    return {row.substr(0, first), row.substr(first + 1, second - first - 1), row.substr(second + 1)};
}

}  // namespace corvilan
