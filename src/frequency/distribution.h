#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_index.h"
#include "frequency/unit_list.h"

namespace corvilan::frequency {

/// With three decimals and the locale's separator.
std::string formatWeight(Weight weight);

/// The summed weight of each distinct unit. Of units that differ only in letter case the first spelling is kept.
class Distribution {
public:
    struct Entry {
        Weight weight;
        std::string_view unit;
    };

    /// The counting reports to `work`.
    explicit Distribution(LongWork& work) : work_(work) {}

    void add(const UnitRow& row) {
        waitingUnits_.add(row.unit);
        waitingWeights_.push_back(row.weight);
        if (waitingUnits_.size() == TextIndex::batchSize) countWaitingRows();
    }

    /// The units that count at least `minimum`, in ascending text order.
    std::vector<Entry> reaching(double minimum);

private:
    void countWaitingRows();

    LongWork& work_;
    TextIndex units_;
    std::vector<Weight> weights_;  // by the unit's id
    Rows waitingUnits_;
    std::vector<Weight> waitingWeights_;
};

void sortLargestFirst(LongWork& work, std::vector<Distribution::Entry>& entries);

}  // namespace corvilan::frequency
