#pragma once

// The field kinds by which Prep cuts a field of a doc-file into units.

#include <array>
#include <string_view>

namespace corvilan::prep::fieldKind {

inline constexpr std::string_view citedReferences = "CR- Cited reference";
inline constexpr std::string_view separatedField = "Any ; separated field";
inline constexpr std::string_view journal = "JN- Journal";
inline constexpr std::string_view titleWords = "Blank-separated words(e.g. title)";
inline constexpr std::string_view wholeField = "Whole field intact";

/// Taken when typed, and not listed.
inline constexpr std::string_view citedReferencesWithYear = "CR- Cited reference+year";

/// The items of Combo3: "0", which is no field kind and may be chosen all the same, then the listed kinds.
inline constexpr std::array<std::string_view, 6> choices = {"0",     citedReferences, separatedField,
                                                            journal, titleWords,      wholeField};

}  // namespace corvilan::prep::fieldKind
