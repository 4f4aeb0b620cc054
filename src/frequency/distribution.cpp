#include "frequency/distribution.h"

#include "common/numbers.h"
#include "common/sorting.h"

namespace corvilan::frequency {
namespace {

double asCount(Weight weight) { return static_cast<double>(weight) / wholeWeight; }

}  // namespace

std::string formatWeight(Weight weight) { return formatFixed(asCount(weight), 3); }

std::vector<Distribution::Entry> Distribution::reaching(double minimum) const {
    const std::vector<std::uint32_t> order = textOrder(weights_.keys());
    std::vector<Entry> entries;
    entries.reserve(order.size());
    for (const std::uint32_t id : order) {
        keepAlive();
        const Weight weight = weights_.values()[id];
        if (asCount(weight) >= minimum) entries.push_back({weight, weights_.keys()[id]});
    }
    return entries;
}

void sortLargestFirst(std::vector<Distribution::Entry>& entries) {
    sortBy(
        entries, [](const Distribution::Entry& entry) { return entry.weight; }, Sorter::Quick, Order::Descending);
}

}  // namespace corvilan::frequency
