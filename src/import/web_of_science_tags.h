#pragma once

// The field tags of Web of Science's exports: the plain text starts its fields with them, and the tab-delimited
// export names its columns by them.

#include <algorithm>
#include <array>
#include <string_view>

#include "common/text.h"

namespace corvilan::importing {

/// Every tag that Web of Science writes in its exports, those of its regional indexes included.
inline constexpr auto webOfScienceTags = std::to_array<std::string_view>(
    {"FN", "VR", "PT", "AU", "AF", "BA", "BF", "CA", "GP", "BE", "TI", "SO", "SE", "BS", "LA", "DT", "CT", "CY",
     "CL", "SP", "HO", "DE", "ID", "AB", "C1", "C3", "RP", "EM", "RI", "OI", "FU", "FP", "FX", "CR", "NR", "TC",
     "Z9", "U1", "U2", "PU", "PI", "PA", "SN", "EI", "BN", "J9", "JI", "PD", "PY", "VL", "IS", "PN", "SU", "SI",
     "MA", "BP", "EP", "AR", "DI", "DL", "D2", "EA", "EY", "PG", "WC", "WE", "SC", "GA", "PM", "OA", "HC", "HP",
     "DA", "UT", "ER", "EF", "Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "Z8", "ZA", "ZB", "ZR", "ZS"});

inline bool isWebOfScienceTag(std::string_view text) {
    return std::ranges::find(webOfScienceTags, text) != webOfScienceTags.end();
}

/// A capital letter, then a capital letter or a digit: the shape of every tag. The indexes write tags that no list
/// can know beforehand (AN and MH of MEDLINE, X1 and AK of KCI, AA of Derwent), and Web of Science adds new ones.
constexpr bool hasTagShape(std::string_view text) {
    return text.size() == 2 && isAsciiCapital(text[0]) && (isAsciiCapital(text[1]) || isDigit(text[1]));
}

}  // namespace corvilan::importing
