/*
 * Compares, hashes, searches, replaces, splits and quotes text; hashing and searching disregard
 * case. The forward searches and the replacements all rest on findText(), whose npos tells them to
 * stop. Comparing and hashing take eight bytes at a time: one to skip equal stretches, the other
 * to fold and mix whole words.
 */
#include "common/text.h"

#include <algorithm>
#include <cstring>

#include "common/encoding.h"

namespace corvilan {
namespace {

constexpr std::size_t wordSize = sizeof(std::uint64_t);
constexpr std::uint64_t inEveryByte = 0x0101010101010101;

// Reads eight bytes, which the caller must have checked to exist; memcpy allows any alignment.
std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, wordSize);
    return word;
}

/// The same word for all spellings of eight characters. Setting bit 5 is enough for ASCII.
std::uint64_t caseless(std::uint64_t word) {
    if (!isAsciiWord(word)) {
        std::uint64_t lowered = 0;
        for (int shift = 0; shift < 64; shift += 8) {
            lowered |= std::uint64_t{codeOf(lowerChar(static_cast<char>(word >> shift)))} << shift;
        }
        word = lowered;
    }
    // 'A' (0x41) becomes 'a' (0x61). Some other characters fall together too, such as '[' and '{',
    // so equal hashes don't prove equal texts.
    return word | 0x20 * inEveryByte;
}

std::uint64_t mixed(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ caseless(word)) * 0x9E3779B97F4A7C15;
    // Multiplying carries bits only upwards; the shift brings high ones back down.
    return hash ^ hash >> 29;
}

template <class Change>
std::string withCaseChanged(std::string_view text, Change change) {
    std::string changed(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of a multi-byte sequence are no characters of their own, so they are stepped over
        // unchanged.
        const std::size_t sequence = utf8SequenceLength(text, i);
        if (sequence == 0) {
            changed[i] = change(text[i]);
        } else {
            i += sequence - 1;
        }
    }
    return changed;
}

}  // namespace

int compareText(std::string_view a, std::string_view b) {
    const std::size_t shared = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + wordSize <= shared && wordAt(&a[i]) == wordAt(&b[i])) i += wordSize;
    // Differing bytes of equal rank decide nothing, so the loop goes on past them.
    for (; i < shared; ++i) {
        if (const int difference = rankOf(a[i]) - rankOf(b[i])) return difference;
    }
    // A text that begins the other comes first: "ab" against "abc" gives -1.
    return (a.size() > b.size()) - (a.size() < b.size());
}

std::uint64_t hashText(std::string_view text) {
    // The length must count: "a" and " a" pack into the same word, as caseless() turns zero bytes
    // into blanks.
    std::uint64_t hash = text.size() * 0xD6E8FEB86659FD93;
    std::uint64_t last = 0;
    if (text.size() < wordSize) {
        for (const char c : text) last = last << 8 | codeOf(c);
    } else {
        // The last eight bytes are left for `last`, which may overlap: 20 bytes give words at 0, 8
        // and 12.
        for (std::size_t i = 0; i + wordSize < text.size(); i += wordSize) hash = mixed(hash, wordAt(&text[i]));
        last = wordAt(&text[text.size() - wordSize]);
    }
    return mixed(mixed(hash, last), 0);
}

std::size_t findText(std::string_view text, std::string_view sought, std::size_t from) {
    // Testing `from` first keeps the subtraction from wrapping.
    if (from > text.size() || sought.size() > text.size() - from) return npos;
    if (sought.empty()) return from;
    const std::size_t lastStart = text.size() - sought.size();
    const bool startsCaseless = lowerChar(sought[0]) == upperChar(sought[0]);
    for (std::size_t i = from; i <= lastStart; ++i) {
        // A first character without case allows a plain byte search; its npos exceeds lastStart
        // too.
        if (startsCaseless && (i = text.find(sought[0], i)) > lastStart) break;
        if (equalChar(text[i], sought[0]) && equalChar(text[i + sought.size() - 1], sought.back()) &&
            equalText(text.substr(i, sought.size()), sought)) {
            return i;
        }
    }
    return npos;
}

std::size_t findLastText(std::string_view text, std::string_view sought) {
    if (sought.size() > text.size()) return npos;
    if (sought.empty()) return text.size();
    // Starts one too high, as i is lowered before use; so 0 is still tried.
    for (std::size_t i = text.size() - sought.size() + 1; i-- > 0;) {
        if (equalChar(text[i], sought[0]) && startsWithText(text.substr(i), sought)) return i;
    }
    return npos;
}

std::size_t findMark(std::string_view text, std::string_view mark) {
    for (std::size_t at = 0; (at = findText(text, mark, at)) != npos; ++at) {
        const std::size_t next = at + mark.size();
        // In "pp. 5" the mark "p" is found at 1, since a letter follows the first.
        if (next == text.size() || !isLetter(text[next])) return at;
    }
    return npos;
}

std::string replaceText(std::string_view text, std::string_view sought, std::string_view replacement) {
    std::string replaced;
    // An empty sought text would be found at 0 forever. Replacements aren't searched again, as
    // only the rest of the text is.
    for (std::size_t at; !sought.empty() && (at = findText(text, sought)) != npos;) {
        appendTo(replaced, text.substr(0, at), replacement);
        text.remove_prefix(at + sought.size());
    }
    replaced += text;
    return replaced;
}

bool replaceFirstText(std::string& text, std::string_view sought, std::string_view replacement) {
    const std::size_t at = findText(text, sought);
    if (at != npos) text.replace(at, sought.size(), replacement);
    return at != npos;
}

std::string toLower(std::string_view text) {
    return withCaseChanged(text, [](char c) { return lowerChar(c); });
}

std::string toUpper(std::string_view text) {
    return withCaseChanged(text, [](char c) { return upperChar(c); });
}

// The pieces are views, so the text must outlive them.
void split(std::string_view text, std::string_view separator, std::vector<std::string_view>& pieces) {
    pieces.clear();
    forEachPiece(text, separator, [&](std::string_view piece) { pieces.push_back(piece); });
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    split(text, separator, pieces);
    return pieces;
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t longest = 60;
    // 60 bytes are shown whole; of 61, the first 60 and the dots.
    return concat('"', text.substr(0, longest), text.size() > longest ? "..." : "", '"');
}

}  // namespace corvilan
