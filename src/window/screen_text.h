#pragma once

// The edge between the workbench's bytes and the screen. Text is Windows-1252 with lines that end at CR or CR LF;
// paths are UTF-8; the screen and the clipboard have Unicode and LF.

#include <string>
#include <string_view>

#include <QString>

namespace corvilan {

/// One character for each byte, but for the line breaks.
QString shownText(std::string_view text);

/// For a path, or a text that may hold one: valid UTF-8 sequences are decoded, and all else is as in shownText.
QString shownWithPaths(std::string_view text);

/// The reverse of shownText. A character that Windows-1252 lacks becomes its UTF-8 bytes.
std::string enteredText(const QString& text);

/// Line breaks are left out: an Enter or a pasted line end is never meant as a part of a file name.
std::string enteredPath(const QString& text);

/// For the program's own names and captions.
inline QString asQString(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

}  // namespace corvilan
