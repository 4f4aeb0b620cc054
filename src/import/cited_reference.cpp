#include "import/cited_reference.h"

#include <algorithm>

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

}  // namespace

bool beginsWithYear(std::string_view part) {
    constexpr std::size_t yearLength = 4;
    part = trimLeft(part);
    return part.size() >= yearLength && std::all_of(part.begin(), part.begin() + yearLength, isDigit) &&
           (part.size() == yearLength || !isDigit(part[yearLength]));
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
    const auto separatorAfter = [&](std::size_t separator) {
        return separator == npos ? npos : separatorFrom(reference, separator + 2);
    };
    const std::size_t afterAuthor = separatorFrom(reference, 0);
    const std::size_t afterYear = separatorAfter(afterAuthor);
    const std::size_t afterWork = separatorAfter(afterYear);
    if (afterWork == npos || !beginsWithYear(reference.substr(afterAuthor + 1, afterYear - afterAuthor - 1))) {
        return appendTo(field, reference);
    }
    const std::string_view work = dropFirst(reference.substr(0, afterWork), afterYear + 2);
    if (isVolumePart(trimLeft(work)) || isPagePart(trimLeft(work))) return appendTo(field, reference);
    // Moved last, the work ends the reference: "CONFERENCE,, P168" gives "P168, CONFERENCE".
    appendTo(field, reference.substr(0, afterYear), reference.substr(afterWork), ", ", withoutFinalComma(work));
}

void appendDownloadedReference(std::string& field, std::string_view reference) {
    const std::size_t doi = std::min(findText(reference, doiMark), reference.size());
    std::string_view parts = trimRight(reference.substr(0, doi));
    if (parts.ends_with('.')) parts.remove_suffix(1);
    appendCitedReference(field, parts);
    field += reference.substr(doi);
}

}  // namespace corvilan::importing
