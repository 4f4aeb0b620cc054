/*
 * Converts between the workbench's bytes and the text of the widgets. On the way to the screen
 * each line is judged by itself, so one text may mix encodings. On the way back line breaks are
 * unified first, and the result is encoded as UTF-8.
 */
#include "window/screen_text.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/text.h"

namespace corvilan {
namespace {

/// Qt's text boxes have two line breaks of their own.
QString withLineBreaks(const QString& text, const QString& lineBreak) {
    // CR LF must be replaced first, or it would count as two breaks. LF comes last, because the
    // others are turned into it.
    return QString(text)
        .replace("\r\n", "\n")
        .replace('\r', '\n')
        .replace(QChar::ParagraphSeparator, '\n')
        .replace(QChar::LineSeparator, '\n')
        .replace('\n', lineBreak);
}

QChar characterOf(char byte) { return QChar(unicodeOf(byte)); }

QString inWindows1252(std::string_view text) {
    QString shown(std::ssize(text), Qt::Uninitialized);
    std::ranges::transform(text, shown.begin(), characterOf);
    return shown;
}

/// Valid UTF-8 sequences are decoded, and every other byte is read as Windows-1252.
QString withUtf8Sequences(std::string_view text) {
    QString shown;
    // The bytes C3 A9 are taken together as one é, while a lone E9 becomes é through Windows-1252.
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = utf8SequenceLength(text, i)) {
            shown += asQString(text.substr(i, length));
            i += length;
        } else {
            shown += characterOf(text[i++]);
        }
    }
    return shown;
}

/// Each line by its own encoding, joined by LF.
template <class ShowOther>
QString lineByLine(std::string_view text, ShowOther showOther) {
    if (isAscii(text)) return withLineBreaks(QString::fromLatin1(text.data(), std::ssize(text)), "\n");
    QString shown;
    std::size_t start = 0;
    // A start equal to the size is allowed, so a text that ends in a break keeps its empty last
    // line.
    for (std::size_t end; start <= text.size(); start = end + 1) {
        end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = withoutByteOrderMark(text.substr(start, end - start));
        shown += showsAsUtf8(line) ? asQString(line) : showOther(line);
        if (end == text.size()) break;
        // Steps onto the LF, so that CR LF makes one break and the next line starts after both.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        shown += '\n';
    }
    return shown;
}

}  // namespace

QString shownLine(std::string_view line) {
    line = withoutByteOrderMark(line);
    if (isAscii(line)) return QString::fromLatin1(line.data(), std::ssize(line));
    return showsAsUtf8(line) ? asQString(line) : inWindows1252(line);
}

QString shownText(std::string_view text) { return lineByLine(text, inWindows1252); }

QString shownWithPaths(std::string_view text) { return lineByLine(text, withUtf8Sequences); }

std::string enteredText(const QString& text) { return withLineBreaks(text, "\r").toStdString(); }

std::string enteredPath(const QString& text) { return withLineBreaks(text, "").toStdString(); }

}  // namespace corvilan
