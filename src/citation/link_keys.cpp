#include "citation/link_keys.h"

#include <algorithm>
#include <array>

#include "citation/years.h"
#include "common/letter_case.h"

namespace corvilan::citation {
namespace {

std::string_view before(std::string_view text, char end) { return text.substr(0, text.find(end)); }

template <class Keep>
void appendIf(std::string& key, std::string_view text, Keep keep) {
    for (const char c : text) {
        if (keep(c)) key += c;
    }
}

/// The name before its initials, without blanks and hyphens.
void appendSurname(std::string& key, std::string_view author) {
    appendIf(key, author.substr(0, author.rfind(' ')), [](char c) { return c != ' ' && c != '-'; });
}

/// Of a list in the form "Smith, John" this is the first word, with its comma.
std::string firstSurnameOf(std::string_view authors) {
    std::string surname;
    appendSurname(surname, before(authors, ';'));
    return surname.find(',') == npos ? capitalised(surname) : std::string(before(authors, ' '));
}

}  // namespace

std::string searchKeyOf(const DocRecord& record) {
    std::string_view authors, year, volume, articleNumber;
    std::optional<std::string_view> page;
    for (const std::string_view line : record.lines) {
        const std::string_view value = dropFirst(line, tagPrefixLength);
        if (isFieldLine(line, "AU- ")) authors = before(value, '|');
        if (isFieldLine(line, "PY- ")) year = value.substr(0, yearLength);
        if (isFieldLine(line, "VL- ")) volume = before(value, '|');
        if (isFieldLine(line, "BP- ")) page = before(value, '|');
        if (isFieldLine(line, "AR- ")) articleNumber = value;
    }
    std::string key = concat(firstSurnameOf(authors), ", ", year, ", V", volume, ", P");
    appendIf(key, page.value_or(articleNumber), isDigit);
    key = replaceText(key, ",,", ",");
    std::erase(key, '-');
    return key;
}

std::optional<CitedArticle> CitedArticle::parse(std::string_view reference) {
    std::array<std::string_view, 4> parts;
    for (std::string_view& part : parts) {
        const std::size_t end = reference.find(", ");
        if (end == npos) return std::nullopt;
        part = reference.substr(0, end);
        reference.remove_prefix(end + 2);
    }
    const auto [author, year, volume, page] = parts;
    if (!startsWithText(volume, "V") || (volume.size() > 1 && isLetter(volume[1]))) return std::nullopt;
    return CitedArticle{author, year, volume, page};
}

void CitedArticle::makeKey(std::string& key) const {
    key.clear();
    appendTo(key, before(author, ' '), ", ", year, ", ", volume, ", ", page);
}

bool CitedArticle::makeSearchKey(std::string& key) const {
    // A reference without a page has its journal here, and "PLOS ONE" or "P 5 INT C" must not pass for one.
    if (!startsWithText(page, "P") || page.find(' ') != npos || std::ranges::none_of(page, isDigit)) return false;
    key.clear();
    appendSurname(key, author);
    appendTo(key, ", ", year, ", ");
    appendIf(key, volume, [](char c) { return c != '-'; });
    key += ", P";
    appendIf(key, page, isDigit);
    return true;
}

std::optional<std::string> doiOf(const DocRecord& record) {
    const auto field = record.field("DI- ");
    if (!field) return std::nullopt;
    std::string doi(dropFirst(field->lines.front(), tagPrefixLength));
    std::erase(doi, '|');
    return doi;
}

std::span<const std::string_view> CitedDois::of(std::string_view reference) {
    constexpr std::string_view label = ", DOI ";
    if (const std::size_t start = reference.ends_with(']') ? findText(reference, label) : npos; start != npos) {
        if (const std::string_view list = reference.substr(start + label.size()); list.starts_with('[')) {
            listed_.clear();
            forEachPiece(list.substr(1, list.size() - 2), ", ", [&](std::string_view item) {
                listed_.insert(startsWithText(item, "DOI ") ? item.substr(4) : item);
            });
            return listed_.texts();
        }
    }
    constexpr std::string_view word = " DOI ";
    if (!containsText(reference, word)) return {};
    single_ = dropFirst(reference, findLastText(reference, " DOI") + word.size());
    return {&single_, 1};
}

}  // namespace corvilan::citation
