#pragma once

// What Prep and the panel tools take from the fields of a record.

#include <string>
#include <string_view>
#include <vector>

#include "import/doc_file.h"

namespace corvilan::prep {

using Units = std::vector<std::string_view>;

inline constexpr std::string_view journalPrefix = "JN- ";
inline constexpr std::string_view referencesPrefix = "CR- ";

/// The indentation of a continuation line in the older layouts.
inline constexpr std::string_view indentation = "    ";

/// Asked when Old Tag is PY.
inline constexpr std::string_view yearFromJournalQuestion =
    "Since the PY-field is lacking sometimes, I have decided to get publication year from the JN- filed which always "
    "has it! If you still want to use PY-field - press No!";

/// A Refusal for a tag of more than two characters as typed.
void checkTagLength(std::string_view tag);

/// The tag prefix of Old Tag. A tag that is empty, too long or CR is a Refusal.
std::string checkedTagPrefix(std::string_view oldTag, std::string_view textIfEmpty = "You must type in Old Tag");

/// A RowError if the file ends inside the field.
void requireClosed(const DocField& field);

/// The value up to the closing bars, of a field that must be closed.
std::string_view closedValue(const DocField& field, std::string& storage);

/// "NATURE, 1998, V1" gives "NATURE". A RowError if there is no comma.
std::string_view journalTitleOf(std::string_view journalField);

/// "NATURE, 1998, V1" gives "1998", and a value without a comma "Not found".
std::string_view publicationYearOf(std::string_view journalField);

/// Cuts at every separator and removes the blanks before each piece. Without a separator the value stays whole.
void cutAtEach(std::string_view value, std::string_view separator, Units& units);

enum class Indentation { Trimmed, FourCharacters };

/// The sorted references of a "CR- " field, which holds one on each line up to the end of its record; none if the
/// record has no such field. A RowError if the file ends first.
void sortedReferencesOf(LongWork& work, const DocRecord& record, Indentation indent, Units& references);

/// Throws the Error for a doc-file in which no record has a "CR- " field.
[[noreturn]] void failWithoutReferences(const Path& docFile);

}  // namespace corvilan::prep
