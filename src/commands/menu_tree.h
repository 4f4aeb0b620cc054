#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvilan {

struct MenuItem {
    int level;                 ///< 0 for a title of the menu bar
    std::string_view caption;  ///< an ampersand marks the access key
    std::string_view name;
    int helpContext = 0;
    bool hidden = false;  ///< with everything under it

    std::string handlerName() const { return std::string(name) + "_Click"; }
};

/// In menu order: an item's submenu is the run of deeper items after it.
std::span<const MenuItem> menuTree();

}  // namespace corvilan
