/*
 * Sums weights by unit in batches. Added rows wait in two parallel lists until a batch is full or
 * totals are wanted; a unit's id is then its index in the weights. Entries come out in text order,
 * and ordering them by weight is a separate step.
 */
#include "frequency/distribution.h"

#include "common/large_pages.h"
#include "common/numbers.h"
#include "common/sorting.h"

namespace corvilan::frequency {
namespace {

double asCount(Weight weight) { return static_cast<double>(weight) / wholeWeight; }

}  // namespace

std::string formatWeight(Weight weight) { return formatFixed(asCount(weight), 3); }

void Distribution::countWaitingRows() {
    std::vector<TextIndex::Id> ids;
    units_.internBatch(waitingUnits_, ids);
    // Must come before the adding: units new in this batch have ids past the old end, and their
    // sums start at zero.
    weights_.resize(units_.size());
    for (std::size_t i = 0; i < ids.size(); ++i) weights_[ids[i]] += waitingWeights_[i];
    waitingUnits_.clear();
    waitingWeights_.clear();
}

std::vector<Distribution::Entry> Distribution::reaching(double minimum) {
    // The last batch is rarely full; its rows would otherwise be missing from the totals.
    countWaitingRows();
    const std::vector<std::uint32_t> order = textOrder(work_, units_.texts());
    std::vector<Entry> entries;
    reserveLarge(entries, order.size());
    for (const std::uint32_t id : order) {
        work_.keepAlive();
        if (asCount(weights_[id]) >= minimum) entries.push_back({weights_[id], units_[id]});
    }
    return entries;
}

void sortLargestFirst(LongWork& work, std::vector<Distribution::Entry>& entries) {
    quickSort(work, entries, [](const auto& a, const auto& b) { return a.weight > b.weight; });
}

}  // namespace corvilan::frequency
