#pragma once

// Text is bytes, read as Windows-1252. Every function here that compares, searches or hashes ignores letter case.

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/locale.h"

namespace corvilan {

inline constexpr std::size_t npos = std::string_view::npos;

// Characters

constexpr std::uint8_t codeOf(char c) { return static_cast<std::uint8_t>(c); }

namespace detail {

struct CaseTables {
    std::array<char, 256> lower{}, upper{};

    constexpr CaseTables() {
        for (int code = 0; code < 256; ++code) lower[code] = upper[code] = static_cast<char>(code);
        for (int capital = 'A'; capital <= 'Z'; ++capital) pair(capital, capital + 0x20);
        for (int capital = 0xC0; capital <= 0xDE; ++capital) {
            if (capital != 0xD7) pair(capital, capital + 0x20);
        }
        for (const int capital : {0x8A, 0x8C, 0x8E}) pair(capital, capital + 0x10);
        pair(0x9F, 0xFF);
    }

    constexpr void pair(int capital, int small) {
        lower[capital] = static_cast<char>(small);
        upper[small] = static_cast<char>(capital);
    }
};

inline constexpr CaseTables caseTables;

}  // namespace detail

/// These two see one byte. To change the case of text that may hold UTF-8, use toLower, toUpper or ask
/// insideUtf8Sequence first.
constexpr char lowerChar(char c) { return detail::caseTables.lower[codeOf(c)]; }
constexpr char upperChar(char c) { return detail::caseTables.upper[codeOf(c)]; }

constexpr bool equalChar(char a, char b) { return lowerChar(a) == lowerChar(b); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiLetter(char c) { return lowerChar(c) >= 'a' && lowerChar(c) <= 'z'; }
constexpr bool isAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

/// The character's place in the locale's order.
inline int rankOf(char c) { return currentLocale().ranks[codeOf(c)]; }
inline bool isBetween(char c, char first, char last) { return rankOf(c) >= rankOf(first) && rankOf(c) <= rankOf(last); }
inline bool isLetter(char c) { return rankOf(c) >= rankOf('a'); }

// Comparing

/// Negative, zero or positive. A text comes before every longer text that it begins.
int compareText(std::string_view a, std::string_view b);
inline bool lessText(std::string_view a, std::string_view b) { return compareText(a, b) < 0; }

inline bool equalText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 8) return a == b || compareText(a, b) == 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!equalChar(a[i], b[i])) return false;
    }
    return true;
}

std::uint64_t hashText(std::string_view text);

// Searching. Where the sought text has no letter, std::string_view's own members do the same faster.

inline bool startsWithText(std::string_view text, std::string_view start) {
    return equalText(text.substr(0, start.size()), start);
}
inline bool endsWithText(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && equalText(text.substr(text.size() - end.size()), end);
}

/// Like std::string_view::find and rfind, so an empty `sought` is found everywhere.
std::size_t findText(std::string_view text, std::string_view sought, std::size_t from = 0);
std::size_t findLastText(std::string_view text, std::string_view sought);
inline bool containsText(std::string_view text, std::string_view sought) { return findText(text, sought) != npos; }

/// The first `mark` that no letter follows, letter case aside: ", V" is found in "X, V12" and at the end of "X, V", but
/// not in "X, VIRUS".
std::size_t findMark(std::string_view text, std::string_view mark);

/// Replaces the occurrences from left to right, in one pass. An empty `sought` changes nothing.
std::string replaceText(std::string_view text, std::string_view sought, std::string_view replacement);

/// Replaces the first occurrence, in place, and tells whether there was one.
bool replaceFirstText(std::string& text, std::string_view sought, std::string_view replacement);

// Letter case. Valid multi-byte UTF-8 sequences stay as they are.

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

// Cutting. Only blanks are trimmed, never TABs. Asking for more than there is gives what there is.

constexpr std::string_view trimLeft(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    return text;
}
constexpr std::string_view trimRight(std::string_view text) {
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}
constexpr std::string_view trim(std::string_view text) { return trimRight(trimLeft(text)); }

/// Records of some indexes end their lines with a TAB, which would make "Peru" and "Peru" and a TAB two units.
constexpr std::string_view withoutFinalBlanksAndTabs(std::string_view text) {
    while (text.ends_with(' ') || text.ends_with('\t')) text.remove_suffix(1);
    return text;
}

constexpr std::string_view dropFirst(std::string_view text, std::size_t count) {
    return text.substr(count < text.size() ? count : text.size());
}
constexpr std::string_view dropLast(std::string_view text, std::size_t count) {
    return text.substr(0, count < text.size() ? text.size() - count : 0);
}
constexpr std::string_view takeLast(std::string_view text, std::size_t count) {
    return text.substr(count < text.size() ? text.size() - count : 0);
}

/// Visits the pieces between the separators, empty ones too; there is always one. The separator is matched exactly.
template <class Visit>
void forEachPiece(std::string_view text, std::string_view separator, Visit visit) {
    for (std::size_t end; (end = text.find(separator)) != npos; text.remove_prefix(end + separator.size())) {
        visit(text.substr(0, end));
    }
    visit(text);
}

/// Visits the units of a list joined by `separator` ("; " as a rule): the pieces between the separators, empty ones
/// too, each without the blanks around it. So "Univ A ; Univ B" gives "Univ A" and "Univ B", and "A; " gives "A" and
/// an empty unit.
template <class Visit>
void forEachUnit(std::string_view list, std::string_view separator, Visit visit) {
    forEachPiece(list, separator, [&](std::string_view piece) { visit(trim(piece)); });
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator);

/// The same into a vector that a loop reuses.
void split(std::string_view text, std::string_view separator, std::vector<std::string_view>& pieces);

// Building. The parts are texts, characters and whole numbers.

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>;

namespace detail {
inline void appendPart(std::string& text, std::string_view part) { text += part; }
void appendPart(std::string& text, std::same_as<char> auto part) { text += part; }
void appendPart(std::string& text, WholeNumber auto part) {
    char digits[20];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, part).ptr - digits);
}
}  // namespace detail

void appendTo(std::string& text, const auto&... parts) { (detail::appendPart(text, parts), ...); }

std::string concat(const auto&... parts) {
    std::string text;
    appendTo(text, parts...);
    return text;
}

std::string join(const auto& parts, std::string_view separator) {
    std::string text;
    std::string_view before;
    for (const auto& part : parts) {
        appendTo(text, before, part);
        before = separator;
    }
    return text;
}

/// The text in double quotes for an error message, shortened if it is long.
std::string inQuotes(std::string_view text);

// Editing

/// replaceText, for a text that mostly lacks `sought`.
inline void replaceIn(std::string& text, std::string_view sought, std::string_view replacement) {
    if (containsText(text, sought)) text = replaceText(text, sought, replacement);
}

inline std::string_view withoutFinal(std::string_view text, std::string_view end) {
    return text.ends_with(end) ? dropLast(text, end.size()) : text;
}

inline void dropFinalBlanks(std::string& text) { text.resize(trimRight(text).size()); }

inline bool isIndented(std::string_view line, std::size_t blanks) {
    return line.size() >= blanks && trimLeft(line.substr(0, blanks)).empty();
}

}  // namespace corvilan
