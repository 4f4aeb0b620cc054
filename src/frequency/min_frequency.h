#pragma once

#include "shell/workbench.h"

namespace corvilan::frequency {

/// The least count that a cit-file lists. An empty Min number is 0, and stays empty.
inline double MinFrequency(Workbench& bench) { return bench.minNumber().empty() ? 0 : bench.minNumber().number(); }

}  // namespace corvilan::frequency
