// A comma address is "Univ A, Dept B, Oslo, Norway"; as a slash address it is "Univ A/Dept B/Oslo//Norway".

#include <algorithm>

#include "common/rows.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"

namespace corvilan::normalise {
namespace {

/// Addresses of the United States end with "MA 02138 USA", or in older records with "MA 02138".
bool endsWithStateAndZip(std::string_view address) {
    while (address.ends_with('.')) address.remove_suffix(1);
    return endsWithText(address, " USA") || (!address.empty() && isDigit(address.back()));
}

class SlashConverter {
public:
    /// A line that has slashes already, in a name or between its parts, keeps them.
    std::string_view operator()(std::string_view row) {
        const bool marksCountry = row.find('/') != npos && tidySlashes(row);
        const std::size_t firstComma = row.find(',');
        if (firstComma == npos) return row;

        address_ = row.substr(0, firstComma);
        std::size_t lastSlash = 0;
        forEachPiece(row.substr(firstComma + 1), ",", [&](std::string_view part) {
            lastSlash = address_.size();
            appendTo(address_, '/', trim(part));
        });
        if (!marksCountry) address_.insert(lastSlash, 1, '/');
        if (endsWithStateAndZip(address_) && replaceFirstText(address_, "//", "/")) address_ += "//USA";
        return address_;
    }

private:
    /// Tells whether the row now has its "//". A slash that a comma follows is part of a name and is not doubled.
    bool tidySlashes(std::string_view& row) {
        tidied_ = row;
        replaceFirstText(tidied_, "/ /", "//");
        replaceFirstText(tidied_, "/ ", "/");
        if (const std::size_t last = tidied_.find_last_of("/,"); tidied_[last] == '/' && tidied_.find("//") == npos) {
            tidied_.insert(last, 1, '/');
        }
        row = tidied_;
        return row.find("//") != npos;
    }

    std::string tidied_;
    std::string address_;
};

/// Here a province or county often stands between the city and the country. Any piece of the list that starts
/// with a comma counts, so the start of a name is enough.
bool hasProvinces(std::string_view country) {
    constexpr std::string_view countries =
        ",JAPAN,AUSTRALIA,BRAZIL,CANADA,IRELAND,NORTH IRELAND,ENGLAND,WALES,INDIA,SOUTH KOREA";
    return containsText(countries, concat(',', country));
}

bool looksLikePostalCode(std::string_view word) {
    return std::ranges::any_of(word, [](char c) { return isDigit(c) || c == '-'; });
}

/// Keeps the end of an address: "Univ X, Dept Y, 123 Alpha, Sweden" becomes "Alpha, Sweden".
class AddressTruncator {
public:
    explicit AddressTruncator(std::string_view separator) : separator_(separator) {}

    void operator()(std::string_view row, LineWriter& out) {
        constexpr std::string_view longChina = "Peoples R China";
        if (const std::size_t at = findText(row, longChina); at != npos) {
            row = shortened_ = concat(row.substr(0, at), "China");
        }
        const std::string_view address = trim(afterFirstTab(row));
        const std::size_t last = findLastText(address, separator_);
        if (last == npos) return out.line(row);
        out.write(docPrefix(row));
        writeWithoutPostalCodes(lastParts(address, last), out);
    }

private:
    /// City and country, or three parts for some countries, with a blank after each separator. The organisation is
    /// left out unless the address has only two parts.
    std::string_view lastParts(std::string_view address, std::size_t lastSeparator) {
        parts_ = address;
        const int earlierParts = hasProvinces(trim(address.substr(lastSeparator + 1))) ? 2 : 1;
        std::size_t cut = lastSeparator;
        putBlankAfter(cut);
        for (int part = 0; part < earlierParts; ++part) {
            const std::size_t earlier = findLastText(address.substr(0, cut), separator_);
            if (earlier == npos) break;
            putBlankAfter(cut = earlier);
        }
        return trim(dropFirst(parts_, cut == lastSeparator ? 0 : cut + 1));
    }

    void putBlankAfter(std::size_t position) {
        if (!dropFirst(parts_, position + 1).starts_with(' ')) parts_.insert(position + 1, 1, ' ');
    }

    /// The last word always stays. A postal code that ends a part goes, but not the separator after it: "Akita 0108502,
    /// Japan" becomes "Akita, Japan". A separator that holds a blank is no part of a word: where none is left, a comma
    /// takes its place.
    void writeWithoutPostalCodes(std::string_view parts, LineWriter& out) {
        kept_.clear();
        for (std::size_t blank; (blank = parts.find(' ')) != npos; parts.remove_prefix(blank + 1)) {
            const std::string_view word = parts.substr(0, blank + 1);
            if (!looksLikePostalCode(word)) {
                kept_ += word;
            } else if (const std::size_t separator = findText(word, separator_); separator != npos) {
                dropFinalBlanks(kept_);
                kept_ += word.substr(separator);
            }
        }
        if (containsText(kept_, separator_) || containsText(parts, separator_)) {
            out.line(kept_, parts);
        } else {
            out.line(trim(kept_), ", ", parts);
        }
    }

    std::string separator_;
    std::string shortened_;
    std::string parts_;
    std::string kept_;
};

}  // namespace

/// Edit out-files > Convert comma-delimited addresses
void ConvertAddress_Click(Workbench& bench) {
    bench.describe(
        "An adress like this:\r"
        "Centre de Recherches en Phys. des Plasmas, Ecole Polytech. Federale de Lausanne, Switzerland\r"
        "Will become this:\r"
        "Centre de Recherches en Phys. des Plasmas/ Ecole Polytech. Federale de Lausanne//Switzerland\r"
        "The new outfile will be filename.odr");
    editIntoDerivedFile(bench, bench.currentFile(), "odr", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        SlashConverter());
}

/// Edit out-files > Standardize addresses > City and Country Truncate
void CityCountryTruncate_Click(Workbench& bench) {
    bench.describe(
        "Makes a truncated string from right end hoping to get city to left and country to the right with postal "
        "codes removed.\r"
        "Hopefully this will get coordinates from GPS visualizer:\r"
        "https://www.gpsvisualizer.com/geocoder/\r"
        " and with the 'desc' variable a little better standardized compared to the 'name' variable produced here. "
        "All this is important for summing by city.");
    const AddressTruncator truncator(bench.maxNumber().orDefault(",").text());
    editIntoDerivedFile(bench, bench.useSelectedFile(), "tru", lookAtWithBlankFirst, Preview::EvenIfHidden, truncator);
}

}  // namespace corvilan::normalise
