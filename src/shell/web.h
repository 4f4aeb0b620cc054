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

/// How many rows a look-up found, and how many the service knew nothing of.
struct LookUpCounts {
    std::int64_t found = 0;
    std::int64_t notFound = 0;

    std::int64_t done() const { return found + notFound; }

    /// "Found: 3  Not found: 1"
    std::string text() const;

    /// The usual end: the counts and the output, or that the user stopped the run at the service's limit.
    std::string finalText(bool completed, const Path& output) const;
};

/// Asks the service once for each line of the reader, at `addressOf(line)`, and hands the reply to
/// `take(line, reply, foundNothing)` after counting it. Returns false where the user stopped the run at the service's
/// limit, and true at the end of the input.
template <class AddressOf, class Take>
bool lookUpEachLine(Workbench& bench, LineReader& reader, bool (*saysNotFound)(std::string_view reply),
                    LookUpCounts& counts, AddressOf addressOf, Take take) {
    return reader.located([&] {
        while (const auto line = reader.next()) {
            const auto reply = askService(bench, addressOf(*line), saysNotFound, counts.done());
            if (!reply) return false;
            const bool foundNothing = saysNotFound(*reply);
            ++(foundNothing ? counts.notFound : counts.found);
            take(*line, *reply, foundNothing);
        }
        return true;
    });
}

}  // namespace corvilan
