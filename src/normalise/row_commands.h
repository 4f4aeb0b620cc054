#pragma once

// What the row-by-row commands of this folder have in common.

#include <algorithm>
#include <string_view>

#include "common/encoding.h"
#include "shell/command.h"

namespace corvilan::normalise {

/// The letter-case commands read the current file, and ask before they replace their output.
template <class Edit>
void deriveRecasedFile(Workbench& bench, std::string_view ending, Edit edit) {
    bench.checkFilesFirst({bench.currentFile()}, {bench.derivedPath(ending)});
    bench.confirmOverwrite(bench.derivedPath(ending));
    const auto finalText = [](const Path& output) { return "Lower case version is: " + output; };
    editIntoDerivedFile(bench, bench.currentFile(), ending, finalText, Preview::EvenIfHidden, edit);
}

/// The first character, with all its bytes if it is UTF-8.
inline std::string_view initialOf(std::string_view name) {
    return name.empty() ? name : name.substr(0, std::max<std::size_t>(1, utf8SequenceLength(name, 0)));
}

}  // namespace corvilan::normalise
