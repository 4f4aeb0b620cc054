#pragma once

#include <string>
#include <vector>

namespace corvilan::importing {

/// What ReadAllRecords leaves in the workbench.
struct LoadedRecords {
    std::vector<std::string> LookupIndex;  ///< each record's lines, joined by CR
};

}  // namespace corvilan::importing
