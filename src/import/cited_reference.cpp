#include "import/cited_reference.h"

#include <algorithm>
#include <cstdint>

#include "common/bit_masks.h"
#include "common/text.h"

namespace corvilan::importing {
namespace {

/// Where the square bracket at `open` closes, or npos if it never does.
std::size_t closingBracket(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; (i = text.find_first_of("[]", i)) != npos; ++i) {
        if (text[i] == '[') {
            ++depth;
        } else if (--depth == 0) {
            return i;
        }
    }
    return npos;
}

/// The first ", " from `from` on that stands outside square brackets.
std::size_t separatorFrom(std::string_view reference, std::size_t from) {
    const std::size_t separator = reference.find(", ", from);
    const std::size_t open = reference.substr(0, separator).find('[', from);
    if (open == npos) return separator;
    const std::size_t closing = closingBracket(reference, open);
    return separatorFrom(reference, closing == npos ? open + 1 : closing + 1);
}

/// "gerenciales," and "gerenciales ," are "gerenciales".
std::string_view withoutFinalComma(std::string_view text) {
    const std::string_view trimmed = trimRight(text);
    return trimmed.ends_with(',') ? trimRight(dropLast(trimmed, 1)) : text;
}

/// Where the first three parts of a reference end: at the ", " after its author, year and work, or npos.
struct FirstSeparators {
    explicit FirstSeparators(std::string_view reference)
        : afterAuthor(separatorFrom(reference, 0)),
          afterYear(afterAuthor == npos ? npos : separatorFrom(reference, afterAuthor + 2)),
          afterWork(afterYear == npos ? npos : separatorFrom(reference, afterYear + 2)) {}

    std::size_t afterAuthor;
    std::size_t afterYear;
    std::size_t afterWork;
};

/// Whether a part of the reference ends in a comma, as SciELO writes one before the comma that cuts: "V1,, P168".
/// The three separators found are looked at, and the rest of the reference, which is short, is searched.
bool hasPartEndingInComma(std::string_view reference, const FirstSeparators& at) {
    const auto followsComma = [&](std::size_t separator) {
        return separator != npos && separator > 0 && reference[separator - 1] == ',';
    };
    return followsComma(at.afterAuthor) || followsComma(at.afterYear) || followsComma(at.afterWork) ||
           (at.afterWork != npos && reference.find(",, ", at.afterWork + 2) != npos);
}

/// Appends the reference, its work moved last where it has one.
void appendReordered(std::string& field, std::string_view reference, const FirstSeparators& at) {
    if (at.afterWork == npos ||
        !beginsWithYear(reference.substr(at.afterAuthor + 1, at.afterYear - at.afterAuthor - 1))) {
        return appendTo(field, reference);
    }
    const std::string_view work = dropFirst(reference.substr(0, at.afterWork), at.afterYear + 2);
    if (isVolumePart(trimLeft(work)) || isPagePart(trimLeft(work))) return appendTo(field, reference);
    appendTo(field, reference.substr(0, at.afterYear), reference.substr(at.afterWork), ", ", work);
}

/// The same for the rare reference with a part that ends in a comma, which is dropped: "V1,, P168" is "V1, P168".
void appendWithoutCommasEndingParts(std::string& field, std::string_view reference) {
    std::string parts;
    std::size_t part = 0;  // with the ", " before it
    for (std::size_t separator = separatorFrom(reference, 0); separator != npos;
         separator = separatorFrom(reference, separator + 2)) {
        parts += withoutFinalComma(reference.substr(part, separator - part));
        part = separator;
    }
    parts += reference.substr(part);
    appendReordered(field, parts, FirstSeparators(parts));
}

/// The first "10." from `from` on, found by its full stop, which references hold far more rarely than digits.
std::size_t findDoiPrefix(std::string_view text, std::size_t from) {
    for (std::size_t dot = from + 2; (dot = text.find('.', dot)) != npos; ++dot) {
        if (text[dot - 2] == '1' && text[dot - 1] == '0') return dot - 2;
    }
    return npos;
}

/// The DOI that begins at `start` of the text, or nothing.
std::string_view doiAt(std::string_view text, std::size_t start) {
    if (start > 0 && isDigit(text[start - 1])) return {};  // "110.1234/5" is none
    const std::size_t digits = start + std::string_view("10.").size();
    std::size_t end = digits;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end - digits < 4 || end - digits > 9 || end == text.size() || text[end] != '/') return {};
    const std::size_t suffix = ++end;
    const auto isBreak = [&](std::size_t at) {
        return at == text.size() || text[at] == ' ' || text[at] == ',' || text[at] == ';';
    };
    for (int open = 0; end < text.size(); ++end) {
        const char c = text[end];
        if (c == ' ' || c == ',' || (c == ';' && isBreak(end + 1))) break;  // "3.0.CO;2-V" goes on
        if (c == '(' || c == '[') ++open;
        if (c == ')' || c == ']') {
            if (open == 0) break;
            --open;
        }
    }
    while (end > suffix && text[end - 1] == '.') --end;
    return end > suffix ? text.substr(start, end - start) : std::string_view();
}

}  // namespace

std::string_view yearThatBegins(std::string_view part) {
    constexpr std::size_t yearLength = 4;
    part = trimLeft(part);
    const bool isYear = part.size() >= yearLength && (part[0] == '1' || part[0] == '2') &&
                        std::all_of(part.begin() + 1, part.begin() + yearLength, isDigit) &&
                        (part.size() == yearLength || !isDigit(part[yearLength]));
    return isYear ? part.substr(0, yearLength) : std::string_view();
}

bool hasScopusForm(std::string_view reference) {
    constexpr std::string_view separator = ", ";
    if (const std::size_t author = reference.find(separator);
        author != npos && beginsWithYear(reference.substr(author + separator.size()))) {
        return false;
    }
    for (std::size_t open = reference.find('('); open != npos; open = reference.find('(', open + 1)) {
        const std::string_view year = reference.substr(open + 1, 5);
        if (year.size() == 5 && year[4] == ')' && std::all_of(year.begin(), year.end() - 1, isDigit)) return true;
    }
    return false;
}

bool isPagePart(std::string_view part) {
    return startsWithText(part, "P") && part.find(' ') == npos && std::ranges::any_of(part, isDigit);
}

bool isVolumePart(std::string_view part) { return startsWithText(part, "V") && part.size() > 1 && isDigit(part[1]); }

void appendCitedReference(std::string& field, std::string_view reference) {
    reference = withoutFinalComma(reference);
    const FirstSeparators at(reference);
    if (hasPartEndingInComma(reference, at)) return appendWithoutCommasEndingParts(field, reference);
    appendReordered(field, reference, at);
}

std::size_t doiStart(std::string_view reference) { return findText(reference, doiMark); }

std::size_t looseDoiStart(std::string_view reference) { return findMark(reference, trimRight(doiMark)); }

std::size_t lastDoiWord(std::string_view text) {
    constexpr std::size_t width = 16;
    constexpr std::size_t reach = width + 3;  // the bytes that the words at sixteen places take
    if (text.size() < reach) return findLastText(text, " DOI");
    // The first sixteen places come last, and may overlap places already tried, which hold no word.
    for (std::size_t end = text.size();; end = std::max(end - width, reach)) {
        const std::size_t start = end - reach;
        // The sixteen bytes `offset` after the places.
        const auto bytesAfter = [&](std::size_t offset) {
            return ByteBlock<width>(std::string_view(text.data() + start + offset, width));
        };
        const auto letterAfter = [&](std::size_t offset, char letter) {
            return bytesAfter(offset).placesOfEither(lowerChar(letter), upperChar(letter));
        };
        const std::uint64_t places =
            bytesAfter(0).placesOf(' ') & letterAfter(1, 'D') & letterAfter(2, 'O') & letterAfter(3, 'I');
        if (places != 0) return start + highestPlace(places);
        if (end == reach) return npos;
    }
}

void appendDownloadedReference(std::string& field, std::string_view reference) {
    const std::size_t doi = std::min(doiStart(reference), reference.size());
    std::string_view parts = trimRight(reference.substr(0, doi));
    if (parts.ends_with('.')) parts.remove_suffix(1);
    appendCitedReference(field, parts);
    field += reference.substr(doi);
}

std::string_view firstDoiIn(std::string_view text, std::size_t from) {
    for (std::size_t at = from; (at = findDoiPrefix(text, at)) != npos; ++at) {
        if (const std::string_view doi = doiAt(text, at); !doi.empty()) return doi;
    }
    return {};
}

bool semicolonIsWithinDoi(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size() || text[at + 1] == ' ') return false;
    for (std::string_view doi = firstDoiIn(text); !doi.empty();) {
        const std::size_t start = static_cast<std::size_t>(doi.data() - text.data());
        if (start > at) return false;
        if (at < start + doi.size()) return true;
        doi = firstDoiIn(text, start + doi.size());
    }
    return false;
}

}  // namespace corvilan::importing
