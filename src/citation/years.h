#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "import/cited_reference.h"

namespace corvilan::citation {

inline constexpr std::size_t yearLength = 4;

/// Stands for a missing year, and for the lag of a pair that misses one.
inline constexpr std::int64_t missingYear = 9999;

/// The year of "Author, 1999, ...", after its first comma and the blank after that. Empty where no comma is followed by
/// a year: "XRAY PDF, 150806 XRAY PDF" has none.
inline std::string_view yearTextOf(std::string_view reference) {
    const std::size_t comma = reference.find(',');
    return comma == npos ? "" : importing::yearThatBegins(dropFirst(reference, comma + 2));
}

}  // namespace corvilan::citation
