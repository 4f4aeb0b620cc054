/*
 * Asks a look-up service over and over while it reports its query limit, and words the texts that
 * end such a run. The loop has no pause of its own: the user's answer to the box sets its pace.
 */
#include "shell/web.h"

namespace corvilan {

std::optional<std::string> askService(Workbench& bench, const std::string& address,
                                      bool (*saysNotFound)(std::string_view reply), std::int64_t rowsDone) {
    constexpr std::string_view waitText = "Wait a while!";
    for (;;) {
        std::string reply = bench.host().fetch(bench.work(), address);
        if (saysNotFound(reply) || !holdsMarker(reply, R"(status" : "OVER_QUERY_LIMIT)")) return reply;
        // With no row done there is nothing to keep. describe() only stores the text, and host()
        // at the top of the loop shows it before the next fetch.
        if (rowsDone == 0) {
            bench.describe(waitText);
        } else if (!bench.goOn(waitText)) {
            return std::nullopt;
        }
    }
}

std::string stoppedAtLimit(std::int64_t rowsDone, std::string_view counts, const Path& output) {
    return concat("Stopped at the service's limit after ", rowsDone, rowsDone == 1 ? " row. " : " rows. ", counts,
                  "   ", lookAt(output));
}

std::string LookUpCounts::text() const { return concat("Found: ", found, "  Not found: ", notFound); }

std::string LookUpCounts::finalText(bool completed, const Path& output) const {
    return completed ? concat(text(), "   ", lookAt(output)) : stoppedAtLimit(done(), text(), output);
}

}  // namespace corvilan
