#include "window/screen_text.h"

#include <algorithm>

#include "common/encoding.h"

namespace corvilan {
namespace {

QString withLineFeeds(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

/// Qt's text boxes have two line breaks of their own.
QString withLineBreaks(const QString& text, const QString& lineBreak) {
    return withLineFeeds(text)
        .replace(QChar::ParagraphSeparator, '\n')
        .replace(QChar::LineSeparator, '\n')
        .replace('\n', lineBreak);
}

QChar characterOf(char byte) { return QChar(unicodeOf(byte)); }

}  // namespace

QString shownText(std::string_view text) {
    QString shown(std::ssize(text), Qt::Uninitialized);
    std::ranges::transform(text, shown.begin(), characterOf);
    return withLineFeeds(std::move(shown));
}

QString shownWithPaths(std::string_view text) {
    QString shown;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = utf8SequenceLength(text, i)) {
            shown += asQString(text.substr(i, length));
            i += length;
        } else {
            shown += characterOf(text[i++]);
        }
    }
    return withLineFeeds(std::move(shown));
}

std::string enteredText(const QString& text) { return windows1252FromUtf8(withLineBreaks(text, "\r").toStdString()); }

std::string enteredPath(const QString& text) { return withLineBreaks(text, "").toStdString(); }

}  // namespace corvilan
