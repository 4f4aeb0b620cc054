#pragma once

#include <string>
#include <string_view>

#include "common/rows.h"

namespace corvilan::importing {

/// replaceText, for a text that mostly lacks `sought`.
inline void replaceIn(std::string& text, std::string_view sought, std::string_view replacement) {
    if (containsText(text, sought)) text = replaceText(text, sought, replacement);
}

inline std::string_view withoutFinal(std::string_view text, std::string_view end) {
    return text.ends_with(end) ? dropLast(text, end.size()) : text;
}

inline void dropFinalBlanks(std::string& text) { text.resize(trimRight(text).size()); }

inline bool isIndented(std::string_view line, std::size_t blanks) {
    return line.size() >= blanks && trimLeft(line.substr(0, blanks)).empty();
}

/// Two columns and the rest of the row.
inline PairRow splitInThree(std::string_view row) {
    if (afterFirstTab(row).find('\t') == npos) throw RowError("the row has fewer than three columns");
    return splitPairRow(row);
}

}  // namespace corvilan::importing
