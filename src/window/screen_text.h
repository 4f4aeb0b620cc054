#pragma once

// The edge between the workbench's bytes and the screen. Text is bytes with lines that end at CR or CR LF: a line that
// is valid UTF-8 and holds a character beyond ASCII is shown as UTF-8, any other as Windows-1252, and a byte-order mark
// is not shown. Paths are UTF-8. What the user types enters as UTF-8. The screen and the clipboard have Unicode and LF.

#include <string>
#include <string_view>

#include <QString>

namespace corvilan {

/// One line, without its line end: each character as the line's encoding has it, and a leading byte-order mark left
/// out.
QString shownLine(std::string_view line);

/// Line by line.
QString shownText(std::string_view text);

/// For a path, or a text that may hold one: in a line that is not UTF-8 throughout, the valid UTF-8 sequences are
/// decoded all the same.
QString shownWithPaths(std::string_view text);

/// In UTF-8, with lines that end at CR.
std::string enteredText(const QString& text);

/// Line breaks are left out: an Enter or a pasted line end is never meant as a part of a file name.
std::string enteredPath(const QString& text);

/// For the program's own names and captions.
inline QString asQString(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

}  // namespace corvilan
