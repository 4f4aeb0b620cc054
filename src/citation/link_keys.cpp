#include "citation/link_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "citation/years.h"
#include "common/bit_masks.h"
#include "common/letter_case.h"
#include "import/cited_reference.h"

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

/// The places of the first four ", " of a reference, npos for those that it lacks. They usually lie within its first
/// 64 bytes, whose commas are found together; beyond them the search goes a byte at a time.
std::array<std::size_t, 4> separatorsOf(std::string_view reference) {
    std::array<std::size_t, 4> separators;
    separators.fill(npos);
    std::size_t found = 0;
    const auto tryAt = [&](std::size_t at) {
        if (at + 1 < reference.size() && reference[at + 1] == ' ') separators[found++] = at;
    };
    const ByteBlock<64> head(reference);
    for (std::uint64_t commas = head.placesOf(','); found < separators.size() && commas != 0;
         commas = withoutLowestPlace(commas)) {
        tryAt(lowestPlace(commas));
    }
    for (std::size_t at = head.size(); found < separators.size() && at < reference.size(); ++at) {
        if (reference[at] == ',') tryAt(at);
    }
    return separators;
}

/// CitedArticle::searchKeyIsKey() by making both keys.
bool searchKeyIsKeyOnceMade(const CitedArticle& article) {
    std::string key, searchKey;
    return article.makeKey(key) && article.makeSearchKey(searchKey) && equalText(key, searchKey);
}

}  // namespace

SearchKey searchKeyOf(const DocRecord& record) {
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
    SearchKey key{concat(firstSurnameOf(authors), ", ", year, ", V", volume, ", P")};
    const std::size_t pageStart = key.text.size();
    appendIf(key.text, page.value_or(articleNumber), isDigit);
    key.byArticleNumber = !page && key.text.size() > pageStart;
    key.text = replaceText(key.text, ",,", ",");
    std::erase(key.text, '-');
    key.doi = doiOf(record).value_or("");
    return key;
}

std::optional<CitedArticle> CitedArticle::parse(std::string_view reference) {
    const auto [first, second, third, fourth] = separatorsOf(reference);
    if (second == npos) return std::nullopt;
    // The part after the last separator runs to the end; the parts after it are empty.
    const auto partFrom = [reference](std::size_t separator, std::size_t next) {
        return reference.substr(separator + 2, next == npos ? npos : next - separator - 2);
    };
    const std::string_view volume = partFrom(second, third);
    if (volume.empty() || !equalChar(volume[0], 'V')) return std::nullopt;
    return CitedArticle{.author = reference.substr(0, first),
                        .year = partFrom(first, second),
                        .volume = volume,
                        .fourth = third == npos ? std::string_view() : partFrom(third, fourth),
                        .hasFifth = fourth != npos};
}

bool CitedArticle::hasPage() const { return importing::isPagePart(fourth); }

bool CitedArticle::makeKey(std::string& key) const {
    if (!hasFifth || (volume.size() > 1 && isLetter(volume[1]))) return false;
    // The parts after the author stand together in the reference, with their separators.
    key.assign(before(author, ' '));
    key.append(author.data() + author.size(), fourth.data() + fourth.size());
    return true;
}

bool CitedArticle::makeSearchKey(std::string& key) const {
    if (!hasFifth || !hasPage()) return false;
    key.clear();
    appendSurname(key, author);
    appendTo(key, ", ", year, ", ");
    appendIf(key, volume, [](char c) { return c != '-'; });
    key += ", P";
    appendIf(key, fourth, isDigit);
    return true;
}

bool CitedArticle::searchKeyIsKey() const {
    // Both keys need a fifth part and a page, which here can only be "P" and digits; the key, a volume with a digit.
    if (!hasFifth || fourth.size() < 2 || (volume.size() > 1 && isLetter(volume[1]))) return false;
    // The parts stand together from the author to the end of the page: in most references, within 64 bytes.
    const auto placeOf = [this](std::string_view part) {
        return static_cast<std::size_t>(part.data() - author.data());
    };
    const std::size_t size = placeOf(fourth) + fourth.size();
    if (size > 64) return searchKeyIsKeyOnceMade(*this);
    // The key takes the author's first word, the search key all words but the last, without blanks and hyphens: the
    // same text when the first has no hyphen and only blanks and hyphens stand between the first and the last blank.
    const auto isKey = [&](const auto& parts) {
        const std::uint64_t blanks = parts.placesOf(' ') & placesBefore(author.size());
        const std::uint64_t hyphens = parts.placesOf('-');
        const std::size_t firstBlank = blanks == 0 ? author.size() : lowestPlace(blanks);
        const std::size_t lastBlank = blanks == 0 ? author.size() : highestPlace(blanks);
        const std::uint64_t betweenBlanks = placesBetween(firstBlank, lastBlank);
        const std::uint64_t unhyphenated =
            placesBefore(firstBlank) | placesBetween(placeOf(volume), placeOf(volume) + volume.size());
        const std::uint64_t pageDigits = placesBetween(placeOf(fourth) + 1, size);
        return ((blanks | hyphens) & betweenBlanks) == betweenBlanks && (hyphens & unhyphenated) == 0 &&
               equalChar(fourth[0], 'P') && (parts.placesOfRange('0', '9') & pageDigits) == pageDigits;
    };
    const std::string_view parts(author.data(), size);
    return size <= 32 ? isKey(ByteBlock<32>(parts)) : isKey(ByteBlock<64>(parts));
}

bool CitedArticle::makeUnpagedKeys(std::string& key, std::string& searchKey) const {
    if (hasPage() || volume.size() < 2 || !isDigit(volume[1])) return false;
    key.clear();
    appendTo(key, before(author, ' '), ", ", year, ", ", volume);
    searchKey.clear();
    appendSurname(searchKey, author);
    appendTo(searchKey, ", ", year, ", ");
    appendIf(searchKey, volume, [](char c) { return c != '-'; });
    return true;
}

std::optional<std::string> doiOf(const DocRecord& record) {
    auto field = record.field("DI- ");
    if (!field) field = record.field("DO- ");
    if (!field) return std::nullopt;
    std::string doi(withoutClosingBars(dropFirst(field->lines.front(), tagPrefixLength)));
    std::erase(doi, '|');
    return doi;
}

std::span<const std::string_view> CitedDois::of(std::string_view reference) {
    found_.clear();
    if (const std::size_t start = reference.ends_with(']') ? importing::doiStart(reference) : npos; start != npos) {
        if (const std::string_view list = reference.substr(start + importing::doiMark.size()); list.starts_with('[')) {
            forEachPiece(list.substr(1, list.size() - 2), ", ", [&](std::string_view item) {
                addDistinct(importing::isDoiPart(item) ? dropFirst(item, importing::doiPartStart.size()) : item);
            });
            return found_;
        }
    }
    // Most references that name a DOI end with it, so the search for the word starts from the end.
    constexpr std::string_view word = importing::doiWord;
    // The word with a blank after it may stand anywhere; the DOI is read after the last " DOI" all the same.
    const std::size_t lastWord = importing::lastDoiWord(reference);
    const bool hasWord =
        lastWord != npos && (startsWithText(dropFirst(reference, lastWord), word) || containsText(reference, word));
    if (hasWord) {
        std::string_view last = dropFirst(reference, lastWord + word.size());
        // A reference that names a DOI before it is one of another database, which may name several.
        if (last.find(", ") == npos && importing::firstDoiIn(reference.substr(0, lastWord)).empty()) {
            while (last.ends_with('.')) last.remove_suffix(1);  // the reference's full stop
            found_.push_back(last);
            return found_;
        }
    }
    const auto endOf = [&](std::string_view doi) {
        return static_cast<std::size_t>(doi.data() - reference.data()) + doi.size();
    };
    for (auto doi = importing::firstDoiIn(reference); !doi.empty();
         doi = importing::firstDoiIn(reference, endOf(doi))) {
        addDistinct(doi);
    }
    return found_;
}

void CitedDois::addDistinct(std::string_view doi) {
    if (std::ranges::none_of(found_, [&](std::string_view known) { return equalText(known, doi); })) {
        found_.push_back(doi);
    }
}

}  // namespace corvilan::citation
