#pragma once

// What the user chooses before a pair command starts: the units, the input and the options.

#include <span>
#include <string_view>

#include "common/text_index.h"
#include "shell/workbench.h"

namespace corvilan::pairs {

/// Rows of frequency, TAB and unit (or of a unit alone), by their units. Of rows with one unit the first counts.
using RowsByUnit = TextMap<std::string_view>;
RowsByUnit indexByUnit(LongWork& work, std::span<const std::string_view> rows);

/// The frequency of a row of The List; an Error if it has none.
std::string_view listedFrequency(std::string_view listRow);

/// Ends a command that found no row to work on in its input.
[[noreturn]] void failWithoutListedUnits(const LineReader& input);

/// Opens the selected file, unless it is a cit-file.
LineReader readUnlessCitFile(Workbench& bench);

/// Whether units get "$" and their frequency appended.
bool askForFrequencySuffix(Workbench& bench);

/// Yes, No or Cancel, where Cancel only declines.
bool offer(Workbench& bench, std::string_view question);

}  // namespace corvilan::pairs
