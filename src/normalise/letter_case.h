#pragma once

// Letter case is changed in place. A UTF-8 letter keeps its case.

#include <span>
#include <string>
#include <string_view>

#include "normalise/row_commands.h"

namespace corvilan::normalise {

/// Makes the first `capitals` characters capitals and the rest small letters.
void capitalise(std::span<char> text, std::size_t capitals = 1);

/// Capitalises each word and keeps the first author's initials in capitals: "Korvald AB, 2001, J Inf Sci".
void capitaliseReference(std::string& row);

/// The letter-case commands read the current file, and ask before they replace their output.
template <class Edit>
void deriveRecasedFile(Workbench& bench, std::string_view ending, Edit edit) {
    bench.confirmOverwrite(bench.derivedPath(ending));
    deriveFile(bench, bench.currentFile(), ending, "Lower case version is: ", edit);
}

}  // namespace corvilan::normalise
