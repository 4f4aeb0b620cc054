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

    void add(const UnitRow& row) { weights_[row.unit] += row.weight; }

    /// The units that count at least `minimum`, in ascending text order.
    std::vector<Entry> reaching(double minimum) const;

private:
    TextMap<Weight> weights_;
};

void sortLargestFirst(std::vector<Distribution::Entry>& entries);

}  // namespace corvilan::frequency
