#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/long_work.h"

namespace corvilan {

/// The Levenshtein distance, ignoring letter case.
std::size_t LD(LongWork& work, std::string_view s, std::string_view t);

/// The same if it is at most `limit`. Much faster for texts that are far apart.
std::optional<std::size_t> distanceWithin(LongWork& work, std::string_view s, std::string_view t, std::size_t limit);

}  // namespace corvilan
