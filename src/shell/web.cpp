#include "shell/web.h"

namespace corvilan {

std::string askService(Workbench& bench, const std::string& address, bool (*saysNotFound)(std::string_view reply)) {
    for (;;) {
        std::string reply = bench.host().fetch(address);
        if (saysNotFound(reply) || !holdsMarker(reply, R"(status" : "OVER_QUERY_LIMIT)")) return reply;
        bench.describe("Wait a while!");
    }
}

}  // namespace corvilan
