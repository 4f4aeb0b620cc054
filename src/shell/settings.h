#pragma once

#include <span>
#include <string_view>

namespace corvilan {

struct Setting {
    std::string_view key;
    std::string_view defaultValue;
};

/// Every setting of the program. The host may give a default of its own.
std::span<const Setting> knownSettings();

}  // namespace corvilan
