#include "common/rows.h"

namespace corvilan {

void failWithoutTab() { throw RowError("the row has no TAB"); }

PairRow splitPairRow(std::string_view row) {
    const auto [value, pair] = splitAtTab(row);
    const std::size_t tab = pair.find('\t');
    if (tab == npos) throw RowError("the row has only one TAB, but a pair row needs a value and two units");
    return {value, pair.substr(0, tab), pair.substr(tab + 1)};
}

}  // namespace corvilan
