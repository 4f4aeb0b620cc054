#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvilan {

/// How the bytes of a file's text stand for characters.
enum class Encoding { Windows1252, Utf8 };

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// Without a UTF-8 byte-order mark at its start.
constexpr std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text;
}

/// Whether a byte lies beyond ASCII: in UTF-8 it belongs to a sequence of several bytes, in Windows-1252 it is a
/// character of its own.
constexpr bool isBeyondAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

constexpr bool isUtf8ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// The length that a UTF-8 sequence claims by its first byte: 1 for ASCII, and for a byte that would continue one.
constexpr std::size_t claimedUtf8Length(char lead) {
    const unsigned code = static_cast<unsigned char>(lead);
    return code < 0xC0 ? 1 : code < 0xE0 ? 2 : code < 0xF0 ? 3 : 4;
}

/// The character of one valid UTF-8 sequence.
constexpr char32_t decodeUtf8(std::string_view sequence) {
    const unsigned lead = static_cast<unsigned char>(sequence[0]);
    char32_t character = sequence.size() == 1 ? lead : lead & (0x7F >> sequence.size());
    for (const char c : sequence.substr(1)) character = character << 6 | (static_cast<unsigned char>(c) & 0x3F);
    return character;
}

/// Visits each character of valid UTF-8 text.
template <class Visit>
void forEachCharacter(std::string_view utf8, Visit visit) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = claimedUtf8Length(utf8[i]);
        visit(decodeUtf8(utf8.substr(i, length)));
        i += length;
    }
}

/// Whether none of the eight bytes of a word, as read from a text, is beyond ASCII.
constexpr bool isAsciiWord(std::uint64_t eightBytes) { return (eightBytes & 0x8080808080808080) == 0; }

/// Whether the character is a non-spacing mark of Unicode 14 (general category Mn), which combines with the character
/// before it. What the window draws and what it measures both go by this, whatever Unicode the toolkit knows.
bool isCombiningMark(char32_t character);

/// The same by the plain search of the table of marks, without the filter that spares most characters the search.
bool isCombiningMarkBySearch(char32_t character);

/// The places that a character takes in a font of fixed pitch: none for a mark that combines with the character
/// before it, two for the wide characters of East Asian scripts, and one for any other. The window measures a cell
/// and draws each of its characters by this, also where the toolkit cannot print the character and draws a stand-in,
/// so that what follows keeps to the grid whatever Unicode the toolkit knows.
std::size_t placesOf(char32_t character);

/// The places that valid UTF-8 text takes.
std::size_t placesOfUtf8(std::string_view utf8);

namespace detail {
std::size_t multiByteUtf8Length(std::string_view text, std::size_t position);
}

/// The length of the valid multi-byte UTF-8 sequence that starts at `position`, or 0 if none does. An ASCII byte, by
/// far the most common, is answered without a call, so that a loop over the bytes of a text may ask at each.
inline std::size_t utf8SequenceLength(std::string_view text, std::size_t position) {
    return isBeyondAscii(text[position]) ? detail::multiByteUtf8Length(text, position) : 0;
}

/// Whether the byte at `position` is any byte of a valid multi-byte UTF-8 sequence.
bool insideUtf8Sequence(std::string_view text, std::size_t position);

/// The first `count` characters of a text. A valid UTF-8 sequence is one character and any other byte another, so
/// "Gräfe" begins with "Grä" in UTF-8 as in Windows-1252, and no sequence is cut in two.
std::string_view leadingCharacters(std::string_view text, std::size_t count);

bool isValidUtf8(std::string_view text);
bool isAscii(std::string_view text);

/// A line that holds a character beyond ASCII and is valid UTF-8 is shown as UTF-8, any other as Windows-1252.
inline bool showsAsUtf8(std::string_view line) { return !isAscii(line) && isValidUtf8(line); }

/// What a text, or the first part of one, tells of its encoding: UTF-8 after a byte-order mark, or where its bytes
/// beyond ASCII are all valid UTF-8; nothing where it is ASCII. A sequence that the end of a first part cuts short is
/// left out.
std::optional<Encoding> encodingShownBy(std::string_view text, bool mayBeCut = false);

/// Typed text, which is UTF-8, as the bytes of a file in that encoding.
std::string typedIn(Encoding encoding, std::string_view typed);

/// What the user typed or pasted, which is Unicode, and the bytes that stand for it now: each command gets it anew in
/// the encoding of the file that it reads, and the screen shows it as typed.
class TypedText {
public:
    /// Its bytes are its UTF-8 until it is encoded.
    explicit TypedText(std::string_view utf8) : TypedText(utf8, utf8) {}
    TypedText(std::string_view utf8, std::string_view bytes) : utf8_(utf8), bytes_(bytes) {}

    const std::string& utf8() const { return utf8_; }
    const std::string& bytes() const { return bytes_; }

    bool isBeyondAscii() const { return !isAscii(utf8_); }

    /// Says whether the bytes changed. Text in ASCII stands for itself in either encoding.
    bool encodeIn(Encoding encoding);

    bool operator==(const TypedText&) const = default;

private:
    std::string utf8_;
    std::string bytes_;
};

/// One to one: the five bytes that Windows-1252 leaves undefined stand for the control characters of their codes.
char32_t unicodeOf(char windows1252);
std::optional<char> windows1252Of(char32_t unicode);

std::string utf8FromWindows1252(std::string_view text);

/// A character that Windows-1252 lacks keeps its UTF-8 bytes.
std::string windows1252FromUtf8(std::string_view text);

/// Valid UTF-8 stays as it is; any other text is read as Windows-1252.
std::string asUtf8(std::string_view text);

/// A query value: the text as UTF-8, with every byte but letters, digits and "-._~" written as %XX.
std::string percentEncoded(std::string_view text);

}  // namespace corvilan
