#pragma once

// The ends and final texts that several row-by-row commands share.

#include "shell/command.h"

namespace corvilan::outfile {

/// Like Workbench::showResult, but a result that the file list's pattern hides is previewed all the same.
inline void showEvenIfHidden(Workbench& bench, const Path& result, std::string finalText) {
    bench.selectFile(result);
    bench.preview(result);
    bench.setBox(std::move(finalText));
}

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
