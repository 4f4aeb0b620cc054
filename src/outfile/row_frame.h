#pragma once

// The ends and final texts that several row-by-row commands share.

#include "shell/command.h"

namespace corvilan::outfile {

inline std::string filledInReady(std::int64_t lastNumber, const Path& result) {
    return concat("Filled in ready - last number is: ", lastNumber, ".  ", lookAt(result));
}

}  // namespace corvilan::outfile
