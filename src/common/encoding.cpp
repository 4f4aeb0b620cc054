/*
 * Tells UTF-8 from Windows-1252 and converts between them. The strict sequence check underlies
 * validation, detection and conversion: bytes that fail it are taken as Windows-1252 or kept as
 * they are. Conversions go through single Unicode values, with one table for the range where the
 * two character sets differ.
 */
#include "common/encoding.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/text.h"

namespace corvilan {
namespace {

/// Bytes 80 to 9F, the only ones where Windows-1252 and Unicode differ.
constexpr std::u32string_view windowsRange = U"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(windowsRange.size() == 32);

/// Leaves out a multi-byte sequence that the end of the text cuts short.
std::string_view withoutCutSequence(std::string_view text) {
    // Steps back over at most three continuation bytes, the most that a sequence can have, and
    // stops just after the byte that may lead them.
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 3 && isUtf8ContinuationByte(text[lead - 1])) --lead;
    if (lead-- == 0) return text;
    // With "caf" and a lone C3, one byte is there but two are claimed, so "caf" is left. A
    // complete sequence stays.
    return text.size() - lead < claimedUtf8Length(text[lead]) ? text.substr(0, lead) : text;
}

}  // namespace

std::size_t detail::multiByteUtf8Length(std::string_view text, std::size_t position) {
    const unsigned lead = codeOf(text[position]);
    // C0 and C1 could only begin overlong forms of ASCII, and bytes above F4 only values beyond
    // U+10FFFF. So the overlong test below needs no case for two bytes.
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t length = claimedUtf8Length(text[position]);
    if (length > text.size() - position) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isUtf8ContinuationByte(text[position + i])) return 0;
    }
    const char32_t unicode = decodeUtf8(text.substr(position, length));
    // E0 80 AF, for example, decodes to 2F, which is below 800 and so has a shorter form.
    const bool overlong = (length == 3 && unicode < 0x800) || (length == 4 && unicode < 0x10000);
    const bool surrogate = unicode >= 0xD800 && unicode <= 0xDFFF;
    return overlong || surrogate || unicode > 0x10FFFF ? 0 : length;
}

bool insideUtf8Sequence(std::string_view text, std::size_t position) {
    std::size_t start = position;
    while (start > 0 && position - start < 3 && isUtf8ContinuationByte(text[start])) --start;
    // The sequence must reach as far as the position: in C3 A9 80 the last byte leads back to C3,
    // but a length of 2 is not above the distance of 2. The position must lie within the text.
    return utf8SequenceLength(text, start) > position - start;
}

std::string_view leadingCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    // A byte that begins no valid sequence counts as one character, which also keeps the loop
    // moving.
    for (; count > 0 && end < text.size(); --count) end += std::max<std::size_t>(1, utf8SequenceLength(text, end));
    return text.substr(0, end);
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (std::uint64_t word = 0; text.size() - i >= sizeof word) {
            std::memcpy(&word, text.data() + i, sizeof word);
            // Eight ASCII bytes are passed in one step. A word with any other byte is checked one
            // character at a time.
            if (isAsciiWord(word)) {
                i += sizeof word;
                continue;
            }
        }
        const std::size_t length = isBeyondAscii(text[i]) ? utf8SequenceLength(text, i) : 1;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

/// Below U+0300, where the leading byte is below CC, each character takes one place.
std::size_t placesOfUtf8(std::string_view utf8) {
    if (isAscii(utf8)) return utf8.size();
    std::size_t places = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (codeOf(utf8[i]) < 0xCC) {
            places += !isUtf8ContinuationByte(utf8[i]);
            ++i;
            continue;
        }
        // The claimed length is used unchecked, so the text must be valid UTF-8.
        const std::size_t length = claimedUtf8Length(utf8[i]);
        places += placesOf(decodeUtf8(utf8.substr(i, length)));
        i += length;
    }
    return places;
}

bool isAscii(std::string_view text) {
    // A high bit set in any byte survives the joining, so one test at the end is enough.
    std::uint64_t bits = 0;
    for (std::uint64_t word; text.size() >= sizeof word; text.remove_prefix(sizeof word)) {
        std::memcpy(&word, text.data(), sizeof word);
        bits |= word;
    }
    for (const char c : text) bits |= codeOf(c);
    return isAsciiWord(bits);
}

std::optional<Encoding> encodingShownBy(std::string_view part, bool mayBeCut) {
    if (part.starts_with(byteOrderMark)) return Encoding::Utf8;
    const auto beyondAscii = std::ranges::find_if(part, isBeyondAscii);
    // Pure ASCII reads the same in both encodings and so shows neither.
    if (beyondAscii == part.end()) return std::nullopt;
    part.remove_prefix(beyondAscii - part.begin());
    // Otherwise a character split at the end of the part would make good UTF-8 look like
    // Windows-1252. If nothing else is left, the question stays open.
    if (mayBeCut) part = withoutCutSequence(part);
    if (part.empty()) return std::nullopt;
    return isValidUtf8(part) ? Encoding::Utf8 : Encoding::Windows1252;
}

std::string typedIn(Encoding encoding, std::string_view typed) {
    return encoding == Encoding::Utf8 ? std::string(typed) : windows1252FromUtf8(typed);
}

bool TypedText::encodeIn(Encoding encoding) {
    // ASCII text has the same bytes in either encoding. The result tells whether the held bytes
    // changed.
    if (!isBeyondAscii()) return false;
    std::string bytes = typedIn(encoding, utf8_);
    if (bytes == bytes_) return false;
    bytes_ = std::move(bytes);
    return true;
}

char32_t unicodeOf(char windows1252) {
    const unsigned code = codeOf(windows1252);
    return code >= 0x80 && code < 0xA0 ? windowsRange[code - 0x80] : code;
}

std::optional<char> windows1252Of(char32_t unicode) {
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF)) return static_cast<char>(unicode);
    // The codes that Windows-1252 leaves undefined stand in the table as themselves, so U+0081
    // gives byte 81, while U+0080 is not found.
    const std::size_t position = windowsRange.find(unicode);
    if (position == npos) return std::nullopt;
    return static_cast<char>(0x80 + position);
}

std::string utf8FromWindows1252(std::string_view text) {
    std::string utf8;
    const auto add = [&](char32_t byte) { utf8 += static_cast<char>(byte); };
    for (const char c : text) {
        const char32_t unicode = unicodeOf(c);
        if (unicode < 0x80) {
            add(unicode);
            continue;
        }
        if (unicode < 0x800) {
            add(0xC0 | unicode >> 6);
        } else {
            // Three bytes suffice, as every value in the table is below U+10000. Byte 80 becomes
            // U+20AC and is written as E2 82 AC.
            add(0xE0 | unicode >> 12);
            add(0x80 | (unicode >> 6 & 0x3F));
        }
        add(0x80 | (unicode & 0x3F));
    }
    return utf8;
}

std::string windows1252FromUtf8(std::string_view text) {
    std::string converted;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        const auto single = length == 0 ? std::nullopt : windows1252Of(decodeUtf8(text.substr(i, length)));
        // A character without a Windows-1252 code keeps its UTF-8 bytes, one on each turn, so
        // nothing is lost.
        converted += single.value_or(text[i]);
        i += single ? length : 1;
    }
    return converted;
}

// The text is judged as a whole: a single invalid byte makes all of it be read as Windows-1252.
std::string asUtf8(std::string_view text) { return isValidUtf8(text) ? std::string(text) : utf8FromWindows1252(text); }

std::string percentEncoded(std::string_view text) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string encoded;
    // Escapes are made from UTF-8 bytes, so a Windows-1252 E9 on its own gives "%C3%A9".
    for (const char c : asUtf8(text)) {
        if (isAsciiLetter(c) || isDigit(c) || std::string_view("-._~").find(c) != npos) {
            encoded += c;
        } else {
            appendTo(encoded, '%', hexDigits[codeOf(c) >> 4], hexDigits[codeOf(c) & 15]);
        }
    }
    return encoded;
}

}  // namespace corvilan
