#pragma once

// An extractor cuts the unit that its type names out of the text after an out-file row's docnr.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "shell/the_list.h"

namespace corvilan::frequency {

/// Nothing for a row of the wrong shape. The view is valid until the next row is read.
using Unit = std::optional<std::string_view>;

/// What an extractor has at hand besides the text.
struct Extraction {
    bool removesDuplicates;
    TheList& notes;
    std::string_view docPart{};  ///< the row's docnr and TAB
    std::string storage{};
    std::int64_t withoutYear = 0;  ///< references left out only because their second part is no year

    /// For a unit that is not one piece of its row.
    std::string_view build(const auto&... parts) {
        storage.clear();
        appendTo(storage, parts...);
        return storage;
    }
};

using Extractor = Unit (*)(std::string_view text, Extraction& extraction);

// reference_units.cpp, with what each makes of "ALPHA AB, 1999, V12, P34, J TEST"

Unit Getscitedreference(std::string_view reference, Extraction&);            ///< all of it, as of any other text
Unit Getscitedauthor(std::string_view reference, Extraction&);               ///< ALPHA AB
Unit Getscitedauthoryear(std::string_view reference, Extraction&);           ///< ALPHA AB, 1999
Unit Getscitedauthoryeartruncated(std::string_view reference, Extraction&);  ///< ALPHA AB -99
Unit Getscitedyear(std::string_view reference, Extraction&);                 ///< 1999
Unit Getscitedwork(std::string_view reference, Extraction&);                 ///< J TEST
Unit Getscitedworkyear(std::string_view reference, Extraction&);             ///< J TEST, 1999
Unit Getscitedjournal(std::string_view reference, Extraction&);              ///< J TEST
Unit Getscitedjournalstring(std::string_view reference, Extraction&);        ///< all of it
Unit Getscitedjournalyear(std::string_view reference, Extraction&);          ///< J TEST, a TAB and 1999
Unit Getscitednonjournal(std::string_view reference, Extraction&);           ///< nothing; all of a book's reference
Unit Getscitednonjournalyear(std::string_view reference, Extraction&);       ///< the same, a TAB and the year
Unit Getnameyearvol(std::string_view reference, Extraction&);                ///< ALPHA, 1999, V12
Unit Getnameyearvolpage(std::string_view reference, Extraction&);            ///< ALPHA, 1999, V12, P34
Unit Getnameoneinitialyearvol(std::string_view reference, Extraction&);      ///< ALPHA A, 1999, V12
Unit Getnameoneinitialyearvolpage(std::string_view reference, Extraction&);  ///< ALPHA A, 1999, V12, P34

struct CitationWindow {
    double firstCitingYear;
    double lastCitingYear;
    double largestAge = 100'000;
};

/// For a whole row with the citing year in columns 9 to 12 and the reference from column 14: eight blanks and the
/// reference, if the citation lies in the window.
std::optional<std::string> Getspecial(std::string_view row, const CitationWindow& window);

// address_units.cpp, with what each makes of "Univ X/Dept Y/Boston//MA"

Unit Countries(std::string_view address, Extraction&);       ///< USA; notes the addresses that need a look
Unit Addresscity(std::string_view address, Extraction&);     ///< Boston//MA; Boston when duplicates are removed
Unit Addressmain(std::string_view address, Extraction&);     ///< Univ X
Unit MainDepartment(std::string_view address, Extraction&);  ///< Univ X/Dept Y

/// Leaves only the heading for the notes of Countries.
void startCountryNotes(TheList& notes);

}  // namespace corvilan::frequency
