#pragma once

// The mixed letter case of names and cited references. A UTF-8 letter keeps its case.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace corvilan {

/// Makes the first `capitals` characters capitals and the rest small letters.
void capitalise(std::span<char> text, std::size_t capitals = 1);

/// The text with its first letter a capital and the others small.
std::string capitalised(std::string_view text);

/// Capitalises each word and keeps the first author's initials in capitals: "Korvald AB, 2001, J Inf Sci". A word
/// starts after whatever comes before "9" in text order, so "2008b" becomes "2008B" while "2009b" stays.
void capitaliseReference(std::string& row);

}  // namespace corvilan
