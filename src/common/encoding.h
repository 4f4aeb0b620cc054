#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvilan {

/// The length of the valid multi-byte UTF-8 sequence that starts at `position`, or 0 if none does.
std::size_t utf8SequenceLength(std::string_view text, std::size_t position);

/// Whether the byte at `position` is any byte of a valid multi-byte UTF-8 sequence.
bool insideUtf8Sequence(std::string_view text, std::size_t position);

bool isValidUtf8(std::string_view text);
bool isAscii(std::string_view text);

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
