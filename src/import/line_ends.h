#pragma once

#include "common/file.h"
#include "common/line_writer.h"

namespace corvilan::importing {

/// Copies a file so that every reader finds its lines: a bare LF becomes CR, and every other line end CR LF.
void repairLineEnds(InputFile& input, LineWriter& output);

/// Whether a line feed stands without a carriage return before it, which every reader takes for part of a line: only
/// such a file needs the repair. Reads from where the file stands.
bool holdsBareLineFeed(InputFile& input);

}  // namespace corvilan::importing
