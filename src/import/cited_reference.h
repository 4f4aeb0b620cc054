#pragma once

// A cited reference as the doc-file holds it: author, year, volume, page and the cited work, each part after ", ",
// perhaps with ", DOI " and the DOI at its end: "AUTHOR AB, 1994, V45, P31, J INFORM SCI, DOI 10.1000/xyz123".
// Web of Science downloads give the cited work third: "AUTHOR AB, 1994, J INFORM SCI, V45, P31".

#include <string>
#include <string_view>

#include "common/text.h"

namespace corvilan::importing {

inline constexpr std::string_view doiMark = ", DOI ";

/// The mark without the separator before it: a part of a reference that is a DOI begins with it, "DOI 10.1/x".
inline constexpr std::string_view doiPartStart = dropFirst(doiMark, 2);

/// The mark's word with a blank on each side, " DOI ", as it may stand anywhere in a reference.
inline constexpr std::string_view doiWord = dropFirst(doiMark, 1);

/// Where a reference's DOI begins as Web of Science writes it: at its first ", DOI ", letter case aside; npos where it
/// names none.
std::size_t doiStart(std::string_view reference);

/// Whether a part of a reference, the text after one of its ", ", is a DOI as Web of Science writes it: "DOI 10.1/x".
inline bool isDoiPart(std::string_view part) { return startsWithText(part, doiPartStart); }

/// Where a reference's DOI begins however it is written: at the first ", DOI" that no letter follows, so also at
/// ", doi:10.1/x" and at a ", DOI" that ends the reference, but not at ", DOING SCIENCE"; npos where there is none.
std::size_t looseDoiStart(std::string_view reference);

/// Where the last " DOI" of the text begins, letter case aside, as findLastText(text, " DOI") finds it; npos where
/// there is none. The places are tried sixteen at a time from the end, where most references name their DOI: the 1.5
/// million references of 50,000 records take 0.03 s so and 0.06 s with findLastText.
std::size_t lastDoiWord(std::string_view text);

/// The year that begins a part of a reference, after any blanks: four digits, the first of them 1 or 2, with no fifth
/// digit after them. "1999" and "1999 SUPPL" begin with 1999; "99", "150806", "0000", "9999" and "11 JOINT MMM INT C 2"
/// with no year, and give an empty view. Every command that takes a year from a reference asks this.
std::string_view yearThatBegins(std::string_view part);

/// Whether the part of a reference begins with a year, as yearThatBegins tells it.
inline bool beginsWithYear(std::string_view part) { return !yearThatBegins(part).empty(); }

/// Whether a reference has the form that Scopus writes, "Tobler, W., Geographical filters and their inverses (1969)
/// Geographical Analysis, 1 (3), pp. 234-253": its second part begins with no year, and a year stands in brackets.
bool hasScopusForm(std::string_view reference);

/// Whether the part of a reference is its page: "P34", "PA34", but not a work such as "PLOS ONE" or "P 5 INT C".
bool isPagePart(std::string_view part);

/// Whether the part of a reference is its volume: "V381", "V2B", but not a work such as "VIRUS" or "V ISSUE".
bool isVolumePart(std::string_view part);

/// Appends a reference without its DOI, the cited work moved last. Parts end only at ", ", so "more than 2,000 CIOs"
/// is one part, and a part in square brackets may hold ", " too. A comma that ends a part, or the reference, is
/// dropped: "V1,, P168" gives "V1, P168". Only a reference of four parts or more whose second part begins with a year
/// and whose third is no volume or page is reordered: "GONG P, 2007, V381, P59" has no work.
void appendCitedReference(std::string& field, std::string_view reference);

/// Appends a whole reference of a download as the plain-text converter writes it when it keeps the DOIs: without a
/// final full stop before the DOI, the cited work moved last, then the DOI as it stands.
void appendDownloadedReference(std::string& field, std::string_view reference);

/// The first DOI of the text from `from` on, as a view into it; empty if there is none. A DOI is "10.", four to nine
/// digits, "/" and what follows up to a blank, a comma, a semicolon or a closing bracket, without final full stops.
/// Brackets opened within it close within it ("10.1016/0304-8853(91)90329-9"), and so does a semicolon with more of the
/// DOI straight after it ("3.0.CO;2-V"). "110.1234/5" holds none.
std::string_view firstDoiIn(std::string_view text, std::size_t from = 0);

/// Whether the semicolon at `at` of the text stands within a DOI, as in "3.0.CO;2-V". One with a blank after it, or
/// nothing, never does.
bool semicolonIsWithinDoi(std::string_view text, std::size_t at);

}  // namespace corvilan::importing
