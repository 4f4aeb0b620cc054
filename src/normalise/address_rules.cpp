#include "normalise/address_rules.h"

#include <array>
#include <optional>

#include "common/encoding.h"
#include "common/rows.h"

namespace corvilan::normalise {
namespace {

/// The marks of a reprint author: those of the English interface, and "(通讯作者)" of the Chinese one, in UTF-8.
constexpr std::array authorMarks = {std::string_view("(reprint author)"), std::string_view("(corresponding author)"),
                                    std::string_view("(\xE9\x80\x9A\xE8\xAE\xAF\xE4\xBD\x9C\xE8\x80\x85)")};

/// A mark that is not ASCII is matched byte for byte, as the full-width comma is.
std::size_t findMark(std::string_view text, std::string_view mark, std::size_t from = 0) {
    return isAscii(mark) ? findText(text, mark, from) : text.find(mark, from);
}

/// "S.", "Ch." or "-P.": a capital, perhaps a small letter, and a full stop. A letter beyond ASCII counts as a capital.
std::size_t initialLength(std::string_view text) {
    std::size_t length = text.starts_with('-') ? 1 : 0;
    if (length < text.size() && isBeyondAscii(text[length])) {
        while (length < text.size() && isBeyondAscii(text[length])) ++length;
    } else if (length < text.size() && isAsciiCapital(text[length])) {
        ++length;
    } else {
        return 0;
    }
    if (length < text.size() && text[length] >= 'a' && text[length] <= 'z') ++length;
    return length < text.size() && text[length] == '.' ? length + 1 : 0;
}

/// A part that adds a postal code or a street number to another is that part: "OH 45056 USA" is "OH USA", and
/// "Schaffhausenstr 77" is "Schaffhausenstr". Numbers that both write stay: "Affiliated Hosp 1" is not "Affiliated
/// Hosp 2", nor "Minneapolis, MN 55455 USA" "St Paul, MN 55108 USA".
bool samePart(const ComparedPart& a, const ComparedPart& b) {
    return equalText(a.whole, b.whole) || equalText(a.unnumbered, b.whole) || equalText(a.whole, b.unnumbered);
}

/// None where the part is empty or only a postal code, "2601".
std::optional<ComparedPart> comparedPart(std::string_view part) {
    ComparedPart compared;
    bool numbered = false;
    forEachPiece(part, " ", [&](std::string_view word) {
        compared.whole += word;
        if (std::ranges::any_of(word, isDigit)) {
            numbered = true;
        } else {
            compared.unnumbered += word;
        }
    });
    std::erase(compared.whole, '.');
    std::erase(compared.unnumbered, '.');
    if (compared.unnumbered.empty()) return std::nullopt;
    if (!numbered) compared.unnumbered = compared.whole;
    return compared;
}

/// The parts by which addresses are compared, sorted, whatever their order, letter case, blanks and full stops:
/// "Univ A, Winnipeg, Manitoba" and "UNIV. A,Manitoba, Winnipeg" both give "Manitoba", "UnivA", "Winnipeg".
Parts comparedParts(std::string_view address) {
    Parts parts;
    forEachPiece(address, ",", [&](std::string_view part) {
        if (std::optional<ComparedPart> compared = comparedPart(part)) parts.push_back(std::move(*compared));
    });
    std::ranges::sort(parts, lessText, &ComparedPart::whole);
    return parts;
}

bool equalParts(const Parts& a, const Parts& b) {
    return std::ranges::equal(a, b, equalText, &ComparedPart::whole, &ComparedPart::whole);
}

/// Whether every part of `fewer` is among the parts of `more`. An address without parts is held by none but another
/// without parts, and holds none but those.
bool holdsAll(const Parts& more, const Parts& fewer) {
    return more.empty() == fewer.empty() && std::ranges::all_of(fewer, [&](const ComparedPart& part) {
               return std::ranges::any_of(more, [&](const ComparedPart& other) { return samePart(other, part); });
           });
}

/// Whether the address has the part that ends `address`, where its country stands.
bool hasLastPart(const Parts& parts, std::string_view address) {
    std::optional<ComparedPart> last;
    forEachPiece(address, ",", [&](std::string_view part) {
        if (std::optional<ComparedPart> compared = comparedPart(part)) last = std::move(compared);
    });
    return last && std::ranges::any_of(parts, [&](const ComparedPart& part) { return samePart(part, *last); });
}

}  // namespace

std::size_t authorMarkEnd(std::string_view text) {
    std::size_t end = npos;
    for (const std::string_view mark : authorMarks) {
        if (const std::size_t at = findMark(text, mark); at != npos) end = std::min(end, at + mark.size());
    }
    return end;
}

std::size_t lastAuthorMark(std::string_view text) {
    std::size_t last = npos;
    for (const std::string_view mark : authorMarks) {
        for (std::size_t at = findMark(text, mark); at != npos; at = findMark(text, mark, at + 1)) {
            last = last == npos ? at : std::max(last, at);
        }
    }
    return last;
}

std::string_view firstTwoParts(std::string_view unit) {
    const std::size_t first = unit.find(", ");
    const std::size_t second = first == npos ? npos : unit.find(", ", first + 2);
    return second == npos ? std::string_view() : unit.substr(0, second);
}

void RecordAuthors::add(std::string_view docnr, std::string_view authors) {
    forEachPiece(authors, ";", [&](std::string_view name) { names_.insert(key(docnr, trim(name))); });
}

void RecordAuthors::addUnmarked(const DocRecord& record, std::string& storage) {
    static const std::string reprintPrefix = tagPrefixOf("RP");
    bool unmarked = false;
    record.forEachField(reprintPrefix, [&](const DocField& field) {
        unmarked = unmarked || authorMarkEnd(field.value(storage)) == npos;
    });
    if (unmarked) addAll(record, storage);
}

void RecordAuthors::addAll(const DocRecord& record, std::string& storage) {
    static const std::string authorsPrefix = tagPrefixOf("AU");
    const std::string docnr = concat(record.docnr);
    record.forEachField(authorsPrefix, [&](const DocField& field) { add(docnr, field.value(storage)); });
}

std::string RecordAuthors::key(std::string_view docnr, std::string_view name) {
    const std::size_t comma = name.find(',');
    if (comma == npos) return concat(docnr, '\t', name);
    return concat(docnr, '\t', trimRight(name.substr(0, comma)), ' ', trimLeft(name.substr(comma + 1)));
}

std::string_view withoutEntryEmails(std::string_view row, std::string& storage) {
    if (!importing::holdsEmail(row)) return row;
    const std::string_view docnr = docPrefix(row);
    std::string entries(docnr);
    std::string entryStorage;
    std::string_view separator;
    forEachPiece(row.substr(docnr.size()), "; ", [&](std::string_view entry) {
        const std::string_view kept =
            startsWithText(trimLeft(entry), "email:") ? entry : importing::withoutEmails(entry, entryStorage);
        if (kept.size() < entry.size() && trim(kept).empty()) return;
        appendTo(entries, separator, kept);
        separator = "; ";
    });
    storage = std::move(entries);
    return storage;
}

bool isAuthorsInitials(std::string_view name) {
    std::string letters;
    for (name = trim(name); !name.empty(); name = trimLeft(name)) {
        const std::size_t length = initialLength(name);
        if (length == 0) return false;
        letters += name.substr(0, length);
        name.remove_prefix(length);
    }
    std::erase_if(letters, [](char c) { return c == '.' || c == '-'; });
    return !letters.empty() && !equalText(letters, "USA") && !equalText(letters, "US") && !equalText(letters, "UK");
}

bool isNoteAfterAddress(std::string_view note) {
    if (startsWithText(note, "GRID:") || startsWithText(note, "ISNI:") || startsWithText(note, "ROR:")) return true;
    bool initials = !note.empty();
    forEachPiece(note, ",", [&](std::string_view name) { initials = initials && isAuthorsInitials(name); });
    return initials;
}

std::string_view withoutNotesAfterAddress(std::string_view address) {
    for (std::string_view rest = address;;) {
        rest = trimRight(rest);
        while (rest.ends_with('.')) rest = trimRight(dropLast(rest, 1));
        const std::size_t open = rest.ends_with(')') ? rest.rfind('(') : npos;
        if (open == npos || !isNoteAfterAddress(rest.substr(open + 1, rest.size() - open - 2))) return address;
        rest = trimRight(rest.substr(0, open));
        if (rest.empty() || rest.ends_with(',') || rest.ends_with(';')) return address;
        address = rest;
        while (address.ends_with('.')) address = trimRight(dropLast(address, 1));
    }
}

void regularise(std::string_view text, std::string& regular) {
    const std::string commas =
        text.find(fullWidthComma) == npos ? std::string(text) : join(split(text, fullWidthComma), ",");
    regular = replaceText(replaceText(commas, ", ", ","), ",", ", ");
    std::erase(regular, '.');
}

void RecordAddresses::add(std::string_view docnr, std::string_view address) {
    Parts parts = comparedParts(address);
    std::string key = concat(docnr, '\t');
    std::string_view separator;
    for (const ComparedPart& part : parts) appendTo(key, std::exchange(separator, ","), part.whole);
    if (heldParts_.insert(key).isNew) {
        addressesOf_[docnr].push_back({std::move(parts), concat(docnr, '\t', address)});
    }
}

std::string_view RecordAddresses::addCorresponding(std::string_view docnr, std::string_view address,
                                                   std::string_view row) {
    Parts parts = comparedParts(address);
    std::vector<Known>& known = addressesOf_[docnr];
    const auto holder = std::ranges::find_if(known, [&](const Known& other) { return holdsAll(other.parts, parts); });
    if (holder != known.end()) return holder->row;
    // Of the addresses whose parts it holds all of, the one closest to it.
    Known* held = nullptr;
    for (Known& other : known) {
        if (holdsAll(parts, other.parts) && (held == nullptr || other.parts.size() > held->parts.size())) {
            held = &other;
        }
    }
    if (held == nullptr) {
        known.push_back({std::move(parts), std::string(row)});
    } else if (hasLastPart(held->parts, address)) {
        return held->row;
    } else {
        replaced_[docnr].push_back(std::exchange(held->parts, std::move(parts)));
        held->row = row;
    }
    return row;
}

bool RecordAddresses::isReplaced(std::string_view docnr, std::string_view address) const {
    const std::vector<Parts>* replaced = replaced_.find(docnr);
    if (replaced == nullptr) return false;
    const Parts parts = comparedParts(address);
    return std::ranges::any_of(*replaced, [&](const Parts& other) { return equalParts(other, parts); });
}

bool holdsAffiliations(std::string_view withNames, std::string_view field) {
    if (withNames.find('[') != npos) return false;
    const std::size_t last = field.rfind("; ");
    const std::string_view address = trimRight(last == npos ? field : field.substr(last + 2));
    return address.ends_with('.') || importing::holdsEmail(address);
}

}  // namespace corvilan::normalise
