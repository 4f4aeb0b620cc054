#pragma once

#include <string>
#include <string_view>

#include "shell/workbench.h"

namespace corvilan {

/// Whether the marker stands anywhere after the reply's first character, which opens the document.
inline bool holdsMarker(std::string_view reply, std::string_view marker) {
    return containsText(dropFirst(reply, 1), marker);
}

/// A look-up service's reply. While the service reports that its query limit is reached, the user is asked to wait:
/// OK asks it again and Cancel ends the command. A reply that says that nothing was found is final.
std::string askService(Workbench& bench, const std::string& address, bool (*saysNotFound)(std::string_view reply));

}  // namespace corvilan
