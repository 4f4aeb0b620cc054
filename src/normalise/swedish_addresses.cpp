/*
 * Shortens Swedish addresses to their first part, the city and the country, and writes each result
 * behind the document prefix of its row. For each row, shortenedAddress removes blanks after
 * slashes, brings the ending into the form "//SWEDEN" if need be, and leaves the choice of parts
 * to mainAndCity and cityIn. An empty optional travels back up through these functions and makes
 * the command skip the row. Skipped and repaired rows are noted in The List through Notes, which
 * is shared by the whole run.
 */
#include <initializer_list>
#include <optional>

#include "common/rows.h"
#include "normalise/commands.h"

namespace corvilan::normalise {
namespace {

constexpr std::string_view country = "//SWEDEN";

std::string withoutBlanksAfterSlashes(std::string_view row) {
    std::string tidied;
    for (const char c : row) {
        if (c != ' ' || !tidied.ends_with('/')) tidied += c;
    }
    return tidied;
}

/// The city in an address's last part: "S 123 45 Alpha", "S 123 45 Alpha 6", "Alpha 12345" or "Alpha".
std::optional<std::string_view> cityIn(std::string_view part) {
    // Only its length counts: 8 characters are cut off whatever the digits are. "S 123 45 Alpha 6"
    // leaves "Alpha 6", and since that does not end in a letter, it is cut at its first blank to
    // "Alpha".
    constexpr std::string_view postalCode = "S 123 45";
    if (startsWithText(part, "S ")) {
        if (part.size() < postalCode.size()) return std::nullopt;
        part = trimLeft(part.substr(postalCode.size()));
    }
    return part.empty() || isLetter(part.back()) ? part : part.substr(0, part.find(' '));
}

/// "Univ A/Dept B/SE-751 05 Beta//SWEDEN" gives "Univ A/Beta//SWEDEN". Nothing for an address without a city.
std::optional<std::string> mainAndCity(std::string address) {
    for (const std::string_view prefix : {"/S-", "/SE-", "/SE "}) replaceFirstText(address, prefix, "/S ");
    // The country must go first, or the last slash would be one of its own instead of the one
    // before the city.
    const std::string_view parts = std::string_view(address).substr(0, findText(address, country));
    const std::size_t lastSlash = parts.rfind('/');
    const auto city = lastSlash == npos ? std::nullopt : cityIn(parts.substr(lastSlash + 1));
    if (!city) return std::nullopt;
    return concat(parts.substr(0, parts.find('/')), '/', *city, country);
}

/// Notes for the user in The List. A full list must not stop the conversion.
class Notes {
public:
    explicit Notes(TheList& list) : list_(list) {}

    void add(std::initializer_list<std::string_view> rows) {
        // A note is added whole or not at all: four rows do not go into three free places. After
        // the first one that does not fit, later notes are dropped too, even shorter ones.
        complete_ = complete_ && list_.size() + rows.size() <= TheList::capacity;
        if (!complete_) return;
        for (const std::string_view row : rows) list_.add(row);
    }

    bool complete() const { return complete_; }

private:
    TheList& list_;
    bool complete_ = true;
};

std::optional<std::string> shortenedAddress(std::string_view row, Notes& notes) {
    if (!endsWithText(row, "SWEDEN")) return std::nullopt;
    std::string tidied = withoutBlanksAfterSlashes(row);
    if (!endsWithText(tidied, country)) {
        // The search starts behind the document prefix, so a match there cannot cut the row. "Univ
        // A/Beta/SWEDEN" becomes "Univ A/Beta//SWEDEN".
        const std::size_t end = findText(tidied, "/SWEDEN", docPrefix(tidied).size());
        if (end == npos) throw RowError("the parts of the address are not separated by slashes");
        std::string repaired = concat(tidied.substr(0, end), country);
        // The note needs the old text, so it must precede the move.
        notes.add({"This address:", tidied, "was initally replaced by:", repaired});
        tidied = std::move(repaired);
    }
    // The prefix is left out here because the caller writes it in front of the result.
    return mainAndCity(std::string(afterFirstTab(tidied)));
}

}  // namespace

/// Edit out-files > Standardize addresses > Swedish addresses > Main/City/SWEDEN
void MainCitPostnr_Click(Workbench& bench) {
    bench.describe(
        "Be sure to only use Swedish addresses with slashes separating the parts. Please, also be sure that no blanks "
        "follow directly after a slash(/)! I there are, replace '/+blank' with '/' using a word processor");
    const Path input = bench.currentFile();
    Notes notes(bench.list);
    std::int64_t read = 0;
    std::int64_t written = 0;
    std::string lastPrefix;
    const auto counts = [&] { return concat("Read: ", read, " addresses and printed: ", written); };
    const Path output = editRows(bench, input, bench.derivedPath("mcy"), [&](std::string_view row, LineWriter& out) {
        bench.progress(counts);
        ++read;
        lastPrefix = docPrefix(row);
        if (const auto address = shortenedAddress(row, notes)) {
            out.line(lastPrefix, *address);
            ++written;
        } else {
            notes.add({"I skipped this one:", row});
        }
    });
    bench.refreshFiles();
    bench.setBox(
        concat(counts(), ", last doc nr was: ", lastPrefix, " Now ", input, " has been converted to ", output));
    if (!notes.complete()) {
        bench.inform("The List is full, so it does not show all the skipped and replaced addresses.",
                     Icon::Information);
    }
}

}  // namespace corvilan::normalise
