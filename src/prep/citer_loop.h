#pragma once

#include <string_view>

#include "common/line_writer.h"
#include "shell/the_list.h"

namespace corvilan::prep {

/// Expands a row of The List whose fourth column holds items joined by "; ". Each item gives a line: the first column,
/// `KeyText`, the third column and the item. A missing row or column is an Error.
void CiterLoop(const TheList& list, std::size_t index, std::string_view KeyText, LineWriter& writer);

}  // namespace corvilan::prep
