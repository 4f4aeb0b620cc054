#pragma once

// The names of the unit types by which Start cuts the units out of an out-file's rows.

#include <string_view>

namespace corvilan::frequency::unitType {

inline constexpr std::string_view wholeString = "Whole string";
inline constexpr std::string_view citedReference = "Cited reference";
inline constexpr std::string_view citedAuthor = "Cited author";
inline constexpr std::string_view citedYear = "Cited year";
inline constexpr std::string_view citedWork = "Cited work";
inline constexpr std::string_view citedJournal = "Cited journal";
inline constexpr std::string_view citedJournalWholeString = "Cited journal whole string";
inline constexpr std::string_view citedNonJournal = "Cited non-journal";
inline constexpr std::string_view citedAuthorYear = "Cited author+year";
inline constexpr std::string_view citedAuthorYearTruncated = "Cited author+year truncated";
inline constexpr std::string_view citedAuthorYearVolume = "Cited author+year+vol";
inline constexpr std::string_view citedAuthorYearVolumePage = "Cited author+year+vol+page";
inline constexpr std::string_view citedAuthorInitialYearVolume = "Cited author+initial+year+vol";
inline constexpr std::string_view citedAuthorInitialYearVolumePage = "Cited author+initial+year+vol+page";
inline constexpr std::string_view citedWorkYear = "Cited work+year";
inline constexpr std::string_view citedJournalYear = "Cited journal+year";
inline constexpr std::string_view citedNonJournalYear = "Cited non-journal+year";
inline constexpr std::string_view author = "Author";
inline constexpr std::string_view address = "Address";
inline constexpr std::string_view country = "Country";
inline constexpr std::string_view cityCountry = "City country";
inline constexpr std::string_view mainOrganization = "Main organization";
inline constexpr std::string_view mainAndDepartment = "Main and department";

/// Taken when typed, and not listed.
inline constexpr std::string_view descriptors = "Descriptors";

/// Known, but it needs citing years and a citation age, for which the panel has no boxes.
inline constexpr std::string_view citedReferenceSpecial = "Cited reference special";

}  // namespace corvilan::frequency::unitType
