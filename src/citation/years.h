#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace corvilan::citation {

inline constexpr std::size_t yearLength = 4;

/// Stands for a missing year, and for the lag of a pair that misses one.
inline constexpr std::int64_t missingYear = 9999;

/// The characters at the place of the year in "Author, 1999, ...". Empty if there is no comma.
inline std::string_view yearTextOf(std::string_view reference) {
    const std::size_t comma = reference.find(',');
    return comma == npos ? "" : dropFirst(reference, comma + 2).substr(0, yearLength);
}

}  // namespace corvilan::citation
