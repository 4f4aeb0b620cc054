#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/line_reader.h"

namespace corvilan::citation {

/// A row that still knows its line when it has been sorted.
struct NumberedRow {
    std::string_view text;
    std::int64_t line;

    /// Returns convert(text), and places a RowError at this row of the file.
    template <class Convert>
    auto read(const Path& file, Convert convert) const {
        try {
            return convert(text);
        } catch (const RowError& error) {
            failAt(file, line, error.what());
        }
    }
};

inline std::vector<NumberedRow> numbered(const Rows& rows) {
    std::vector<NumberedRow> result;
    result.reserve(rows.size());
    for (const std::string_view row : rows) result.push_back({row, std::ssize(result) + 1});
    return result;
}

}  // namespace corvilan::citation
