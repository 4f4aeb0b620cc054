#pragma once

// What the row-by-row commands of this folder have in common.

#include <algorithm>
#include <string_view>

#include "common/encoding.h"
#include "shell/command.h"

namespace corvilan::normalise {

/// Edits the rows of `input` into the derived name, and shows that file. The Box gets `lead` and the path.
template <class Edit>
void deriveFile(Workbench& bench, const Path& input, std::string_view ending, std::string_view lead, Edit edit) {
    const Path output = editRows(bench, input, bench.derivedPath(ending), edit);
    bench.showEvenIfHidden(output, concat(lead, output));
}

/// The letter-case commands read the current file, and ask before they replace their output.
template <class Edit>
void deriveRecasedFile(Workbench& bench, std::string_view ending, Edit edit) {
    bench.confirmOverwrite(bench.derivedPath(ending));
    deriveFile(bench, bench.currentFile(), ending, "Lower case version is: ", edit);
}

/// The first character, with all its bytes if it is UTF-8.
inline std::string_view initialOf(std::string_view name) {
    return name.empty() ? name : name.substr(0, std::max<std::size_t>(1, utf8SequenceLength(name, 0)));
}

}  // namespace corvilan::normalise
