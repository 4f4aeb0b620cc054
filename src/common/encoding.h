#pragma once

#include <cstddef>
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

/// The length of the valid multi-byte UTF-8 sequence that starts at `position`, or 0 if none does.
std::size_t utf8SequenceLength(std::string_view text, std::size_t position);

/// Whether the byte at `position` is any byte of a valid multi-byte UTF-8 sequence.
bool insideUtf8Sequence(std::string_view text, std::size_t position);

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
