// The units of an address: "organisation/department/.../city//country". Nothing is trimmed.

#include <algorithm>

#include "frequency/extractors.h"
#include "import/countries.h"

namespace corvilan::frequency {
namespace {

// Parts the city from the country. As it is made of two single slashes, a search for the slash
// before the city has to stop short of it.
constexpr std::string_view countryMark = "//";

/// The text before the first slash, or comma: organisation and department are also taken from comma addresses.
Unit firstPart(std::string_view address) {
    // Without a slash or comma there is no unit, not even the whole address. An address that
    // begins with one gives an empty unit, which is not the same as none.
    const auto end = std::ranges::find_if(address, [](char c) { return c == '/' || c == ','; });
    if (end == address.end()) return std::nullopt;
    return std::string_view(address.begin(), end);
}

std::string_view standardCountry(std::string_view country) {
    return isAmericanState(country) || endsWithText(country, "USA") ? "USA" : wholeCountry(country);
}

// A full list drops further notes silently; the units are returned all the same.
void note(TheList& notes, const auto&... parts) {
    if (!notes.isFull()) notes.add(concat(parts...));
}

}  // namespace

void startCountryNotes(TheList& notes) {
    notes.clear();
    notes.add("These addresses needs editing, where is the double slash (//)?:");
}

Unit Countries(std::string_view address, Extraction& extraction) {
    const std::size_t mark = address.find(countryMark);
    // The whole address then counts as the unit, unchanged by standardCountry, and is noted for
    // editing.
    if (mark == npos) {
        note(extraction.notes, extraction.docPart, address);
        return address;
    }
    std::string_view country = address.substr(mark + countryMark.size());
    if (const std::size_t second = country.find(countryMark); second != npos) {
        // The text after the second mark is taken: "A//B//C" gives C.
        country.remove_prefix(second + countryMark.size());
        note(extraction.notes, "Found two double slashes // in this row");
        note(extraction.notes, extraction.docPart, address);
        note(extraction.notes, "I took this:");
        note(extraction.notes, extraction.docPart, country);
    }
    return standardCountry(country);
}

Unit Addresscity(std::string_view address, Extraction& extraction) {
    const std::size_t mark = address.find(countryMark);
    if (mark == npos) return address;
    // Where no slash precedes the city, rfind gives npos and adding 1 wraps it to 0, the start of
    // the address. In "Univ X/Dept Y/Boston//MA" the city starts at 14 and the mark at 20, so six
    // characters are Boston.
    const std::size_t cityStart = address.substr(0, mark).rfind('/') + 1;
    return address.substr(cityStart, extraction.removesDuplicates ? mark - cityStart : npos);
}

Unit Addressmain(std::string_view address, Extraction&) { return firstPart(address); }

Unit MainDepartment(std::string_view address, Extraction& extraction) {
    const Unit organisation = firstPart(address);
    if (!organisation) return std::nullopt;
    // The part found ends at a separator, so one more character is there to step over. The
    // department needs a separator behind it as well: "Univ X/Dept Y" gives nothing.
    const Unit department = firstPart(address.substr(organisation->size() + 1));
    if (!department) return std::nullopt;
    return extraction.build(*organisation, '/', *department);
}

}  // namespace corvilan::frequency
