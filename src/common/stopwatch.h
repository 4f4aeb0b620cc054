#pragma once

#include <chrono>
#include <string>

#include "common/numbers.h"

namespace corvilan {

/// Runs from its construction.
class Stopwatch {
public:
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    /// Whole seconds, as the commands report them.
    std::string secondsText() const { return formatFixed(seconds(), 0); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
};

}  // namespace corvilan
