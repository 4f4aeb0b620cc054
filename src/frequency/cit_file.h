#pragma once

// What the commands that write a cit-file have in common.

#include "shell/workbench.h"

namespace corvilan::frequency {

/// An earlier result, which may be the input itself, is replaced only by a run that succeeds.
inline LineWriter& openResult(Workbench& bench, const Path& path) {
    return FileExist(path) ? bench.rewrite(path) : bench.write(path);
}

/// name.cit, for a command that never takes it as its input.
inline LineWriter& openCitFile(Workbench& bench) {
    const Path path = bench.derivedPath("cit");
    bench.checkOutput(path);
    return openResult(bench, path);
}

/// An empty Min number is 0, and stays empty.
inline double MinFrequency(Workbench& bench) { return bench.minNumber().empty() ? 0 : bench.minNumber().number(); }

}  // namespace corvilan::frequency
