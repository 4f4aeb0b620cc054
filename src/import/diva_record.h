#pragma once

// A record of Diva's raw data: its number, its creators and 59 further columns. The creator cell is entries such as
// "Name (Address [code]) (Address [code])", separated by semicolons.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_reader.h"

namespace corvilan::importing {

struct DivaRecord {
    /// A RowError if the line has fewer than three columns.
    explicit DivaRecord(std::string_view line);

    std::string_view number;
    std::string_view creators;
    std::string_view columns;  ///< from the title on

    std::int64_t creatorCount() const;

    /// Calls visit(entry, columns). The last of several creators has the columns without their final blanks.
    void forEachCreator(const std::function<void(std::string_view, std::string_view)>& visit) const;

    /// Number, title and publication type in small letters and digits, separated by TAB.
    std::string titleKey() const;
};

/// The creator's name with each address in turn. Text after the last department code is dropped.
std::vector<std::string> creatorAddresses(std::string_view entry);

std::string_view departmentCode(std::string_view creatorAddress);

enum class DivaForm { Csvall, Tabbed };

/// Visits each record as a line of TAB-separated columns. A RowError of `visit` is placed in the file.
void forEachDivaLine(LineReader& reader, DivaForm form, const std::function<void(std::string_view)>& visit);

}  // namespace corvilan::importing
