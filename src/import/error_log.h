#pragma once

#include "shell/workbench.h"

namespace corvilan::importing {

/// For a command that has caught an Error and will throw it on: writes the log that tells the user where to look, and
/// has the trap show `text` and the log's path.
inline void logFailure(Workbench& bench, std::string_view text, std::string_view heading, std::string_view place) {
    const Path log = bench.derivedPath("log");
    LineWriter& writer = bench.write(log);
    writer.line(heading);
    writer.line(place);
    writer.line("Edit that in your doc-file and restart!");
    bench.refreshFiles();
    bench.setBox("LOOK AT: " + log);
    bench.setTrapText(concat(text, '\r', lookAt(log)));
}

}  // namespace corvilan::importing
