#pragma once

// A vertex label stands between double quotes in the net-file, so a double quote inside it is given as a single quote
// there and in every file that lists the vertices.

#include <algorithm>
#include <string>
#include <string_view>

namespace corvilan::mapping {

/// The unit as a label. `storage` holds the label when it differs from the unit.
inline std::string_view vertexLabel(std::string_view unit, std::string& storage) {
    if (unit.find('"') == std::string_view::npos) return unit;
    storage = unit;
    std::ranges::replace(storage, '"', '\'');
    return storage;
}

}  // namespace corvilan::mapping
