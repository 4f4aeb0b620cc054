#pragma once

#include <cstddef>
#include <span>

#include "common/long_work.h"

namespace corvilan {

/// Calls visit(span) for each longest run of neighbours that are the `same` as the first of them.
template <class Items, class Same, class Visit>
void forEachRun(LongWork& work, Items&& range, Same same, Visit visit) {
    const std::span all(range);
    const LongWork::Piece piece(work, all.size());
    for (std::span items = all; !items.empty();) {
        std::size_t count = 0;
        do {
            work.report(all.size() - items.size() + count, all.size());
        } while (++count < items.size() && same(items.front(), items[count]));
        visit(items.first(count));
        items = items.subspan(count);
    }
}

}  // namespace corvilan
