#pragma once

#include <cstddef>
#include <span>

#include "common/heartbeat.h"
#include "common/progress.h"

namespace corvilan {

/// Calls visit(span) for each longest run of neighbours that are the `same` as the first of them.
template <class Items, class Same, class Visit>
void forEachRun(Items&& range, Same same, Visit visit) {
    const std::span all(range);
    const bool reports = all.size() >= itemsWorthReporting;
    for (std::span items = all; !items.empty();) {
        if (reports) reportProgress(all.size() - items.size(), all.size());
        std::size_t count = 0;
        do {
            keepAlive();
        } while (++count < items.size() && same(items.front(), items[count]));
        visit(items.first(count));
        items = items.subspan(count);
    }
}

}  // namespace corvilan
