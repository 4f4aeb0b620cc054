#pragma once

// The ends and final texts that several row-by-row commands share.

#include "shell/command.h"

namespace corvilan::outfile {

inline std::string lookAtWithBlankFirst(const Path& result) { return "Look at :" + result; }

inline std::string filledInReady(std::int64_t lastNumber, const Path& result) {
    return concat("Filled in ready - last number is: ", lastNumber, ".  ", lookAt(result));
}

/// Like rewriteRows, for a command that reads the current file.
template <class Edit>
void rewriteCurrentRows(Workbench& bench, std::string_view ending, Edit edit) {
    const Path output = editRows(bench, bench.currentFile(), bench.derivedPath(ending), edit);
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::outfile
