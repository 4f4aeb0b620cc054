#pragma once

#include "common/file.h"
#include "common/line_writer.h"

namespace corvilan::importing {

/// Copies a file so that every reader finds its lines: a bare LF becomes CR, and every other line end CR LF.
void repairLineEnds(InputFile& input, LineWriter& output);

}  // namespace corvilan::importing
