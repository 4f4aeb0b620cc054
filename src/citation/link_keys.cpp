#include "citation/link_keys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "citation/years.h"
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

// The letters of " DOI" share their case with no other character, so one bit tells their two cases apart.
constexpr bool foldsByOneBit(char capital) {
    for (int code = 0; code < 256; ++code) {
        if (equalChar(static_cast<char>(code), capital) != ((code | 0x20) == (codeOf(capital) | 0x20))) return false;
    }
    return true;
}
static_assert(foldsByOneBit('D') && foldsByOneBit('O') && foldsByOneBit('I'));

using SixteenBytes = std::uint8_t __attribute__((vector_size(16)));

SixteenBytes sixteenAt(const char* start) {
    SixteenBytes bytes;
    std::memcpy(&bytes, start, sizeof bytes);
    return bytes;
}

/// findLastText(text, " DOI"), trying sixteen places at a time from the end, where most references name their DOI.
std::size_t lastDoiWord(std::string_view text) {
    constexpr std::size_t width = 16;
    constexpr std::size_t reach = width + 3;  // the bytes that the words at sixteen places take
    if (text.size() < reach) return findLastText(text, " DOI");
    // The first sixteen places come last, and may overlap places already tried, which hold no word.
    for (std::size_t end = text.size();; end = std::max(end - width, reach)) {
        const char* const start = text.data() + end - reach;
        const auto found = (sixteenAt(start) == ' ') & ((sixteenAt(start + 1) | 0x20) == 'd') &
                           ((sixteenAt(start + 2) | 0x20) == 'o') & ((sixteenAt(start + 3) | 0x20) == 'i');
        std::uint64_t halves[2];
        std::memcpy(halves, &found, sizeof halves);
        if ((halves[0] | halves[1]) != 0) {
            for (std::size_t i = width; i-- > 0;) {
                if (found[i] != 0) return end - reach + i;
            }
        }
        if (end == reach) return npos;
    }
}

/// Of sixteen bytes that are each all ones or all zeros, the first as bit 0 and so on.
std::uint64_t bitsOf(SixteenBytes bytes) {
#if defined(__SSE2__)
    // The processor gathers the bytes' top bits in one step.
    __m128i packed;
    std::memcpy(&packed, &bytes, sizeof packed);
    return static_cast<std::uint16_t>(_mm_movemask_epi8(packed));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &bytes, sizeof halves);
    std::uint64_t bits = 0;
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t ones = halves[half];
        if constexpr (std::endian::native == std::endian::big) ones = __builtin_bswap64(ones);
        // Byte k holds bit 8k, which the product moves to bit 56 + k, beside the others without carries.
        bits |= ((ones & 0x0101'0101'0101'0101) * 0x0102'0408'1020'4080 >> 56) << 8 * half;
    }
    return bits;
#endif
}

/// The places of the first four ", " of a reference, npos for those that it lacks. They usually lie within its first
/// 64 bytes, which are tried together: sixteen places at a time, without branches to guess. The reference's last
/// sixteen places are read where they stand, so that no byte beyond it is read and none needs to be copied.
std::array<std::size_t, 4> separatorsOf(std::string_view reference) {
    constexpr std::size_t window = 64;
    constexpr std::size_t reach = 17;  // the bytes that sixteen places take
    const char* const head = reference.data();
    const std::size_t size = reference.size();
    const auto placesFrom = [head](std::size_t start) {
        return bitsOf((sixteenAt(head + start) == ',') & (sixteenAt(head + start + 1) == ' ')) << start;
    };
    std::uint64_t places = 0;  // bit i: a separator at i
    std::size_t tried = 0;     // the places before it are in `places`
    if (size >= reach) {
        for (; tried < window && tried + reach <= size; tried += 16) places |= placesFrom(tried);
        // The last sixteen places overlap those tried, and end with the reference.
        if (tried < window) {
            places |= placesFrom(size - reach);
            tried = window;
        }
    }
    // Beyond these places, and in a reference too short for sixteen, the search goes a byte at a time.
    std::array<std::size_t, 4> separators;
    separators.fill(npos);
    std::size_t found = 0;
    for (; found < separators.size() && places != 0; ++found, places &= places - 1) {
        separators[found] = static_cast<std::size_t>(std::countr_zero(places));
    }
    for (std::size_t at = tried; found < separators.size() && at + 1 < size; ++at) {
        if (reference[at] == ',' && reference[at + 1] == ' ') separators[found++] = at;
    }
    return separators;
}

/// Of the places of a text, bit i for place i, below 64.
struct CharacterBits {
    std::uint64_t blanks = 0, hyphens = 0, digits = 0;
};

/// Of 16 to 64 bytes, each sixteen at a time; the last sixteen end with them, so that no byte beyond is read.
CharacterBits characterBitsOf(const char* head, std::size_t size) {
    CharacterBits bits;
    const auto add = [&](std::size_t start) {
        const SixteenBytes bytes = sixteenAt(head + start);
        bits.blanks |= bitsOf(bytes == ' ') << start;
        bits.hyphens |= bitsOf(bytes == '-') << start;
        bits.digits |= bitsOf((bytes >= '0') & (bytes <= '9')) << start;
    };
    std::size_t start = 0;
    for (; start + 16 <= size; start += 16) add(start);
    if (start < size) add(size - 16);
    return bits;
}

/// The bits of the places before `end`.
constexpr std::uint64_t placesBefore(std::size_t end) {
    return end >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
}

/// CitedArticle::searchKeyIsKey() for parts of any length: a surname before the only blank, volume and page as they
/// stand in both, and a page that is "P" and digits.
bool searchKeyIsKeyByteByByte(const CitedArticle& article) {
    const std::string_view author = article.author, volume = article.volume, fourth = article.fourth;
    std::size_t i = 0;
    for (; i < author.size() && author[i] != ' '; ++i) {
        if (author[i] == '-') return false;
    }
    for (++i; i < author.size(); ++i) {
        if (author[i] == ' ') return false;
    }
    for (const char c : volume) {
        if (c == '-') return false;
    }
    if (fourth.empty() || !equalChar(fourth[0], 'P')) return false;
    return std::all_of(fourth.begin() + 1, fourth.end(), isDigit);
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
    // The parts stand together from the author to the end of the page: in most references, at most 64 bytes.
    const std::size_t size = static_cast<std::size_t>(fourth.data() + fourth.size() - author.data());
    if (size < 16 || size > 64 || fourth.empty()) return searchKeyIsKeyByteByByte(*this);
    const CharacterBits bits = characterBitsOf(author.data(), size);
    const std::size_t volumeStart = static_cast<std::size_t>(volume.data() - author.data());
    const std::size_t pageStart = static_cast<std::size_t>(fourth.data() - author.data());
    const std::uint64_t authorBlanks = bits.blanks & placesBefore(author.size());
    const std::size_t firstBlank = authorBlanks == 0 ? author.size() : std::countr_zero(authorBlanks);
    const std::uint64_t unhyphenated =
        placesBefore(firstBlank) | (placesBefore(volumeStart + volume.size()) & ~placesBefore(volumeStart));
    const std::uint64_t pageDigits = placesBefore(size) & ~placesBefore(pageStart + 1);
    return std::popcount(authorBlanks) <= 1 && (bits.hyphens & unhyphenated) == 0 && equalChar(fourth[0], 'P') &&
           (bits.digits & pageDigits) == pageDigits;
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
    constexpr std::string_view label = ", DOI ";
    if (const std::size_t start = reference.ends_with(']') ? findText(reference, label) : npos; start != npos) {
        if (const std::string_view list = reference.substr(start + label.size()); list.starts_with('[')) {
            forEachPiece(list.substr(1, list.size() - 2), ", ", [&](std::string_view item) {
                addDistinct(startsWithText(item, "DOI ") ? item.substr(4) : item);
            });
            return found_;
        }
    }
    // Most references that name a DOI end with it, so the search for the word starts from the end.
    constexpr std::string_view word = " DOI ";
    // The word with a blank after it may stand anywhere; the DOI is read after the last " DOI" all the same.
    const std::size_t lastWord = lastDoiWord(reference);
    const bool hasWord =
        lastWord != npos && (reference.substr(lastWord + 4).starts_with(' ') || containsText(reference, word));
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
