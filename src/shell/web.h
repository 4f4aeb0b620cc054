#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/workbench.h"

namespace corvilan {

/// Whether the marker stands anywhere after the reply's first character, which opens the document.
inline bool holdsMarker(std::string_view reply, std::string_view marker) {
    return containsText(dropFirst(reply, 1), marker);
}

/// A look-up service's reply. While the service reports that its query limit is reached, the user is asked to wait:
/// OK asks it again. Cancel stops the run there and keeps the `rowsDone` rows written so far: then there is no reply.
/// Before the first row is done, Cancel changes nothing. A reply that says that nothing was found is final.
std::optional<std::string> askService(Workbench& bench, const std::string& address,
                                      bool (*saysNotFound)(std::string_view reply), std::int64_t rowsDone);

/// The final text of a run that the user stopped at the service's limit.
std::string stoppedAtLimit(std::int64_t rowsDone, std::string_view counts, const Path& output);

}  // namespace corvilan
