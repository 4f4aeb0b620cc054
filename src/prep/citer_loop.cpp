#include "prep/citer_loop.h"

#include <algorithm>

#include "common/rows.h"

namespace corvilan::prep {

void CiterLoop(const TheList& list, std::size_t index, std::string_view KeyText, LineWriter& writer) {
    if (index >= list.size()) throw Error(concat("The List has no row ", index + 1, '.'));
    const std::string_view row = list[index];
    if (std::ranges::count(row, '\t') < 3) {
        throw Error(concat("The List, row ", index + 1, ": the row has fewer than three TABs"));
    }
    auto [third, items] = splitAtTab(afterFirstTab(afterFirstTab(row)));
    for (bool more = true; more;) {
        const std::string_view item = items.substr(0, items.find(';'));
        writer.row(firstColumn(row), KeyText, third, item);
        more = item.size() < items.size();
        items = dropFirst(items, item.size() + 2);
    }
}

}  // namespace corvilan::prep
