/*
 * Cuts dates to their year, joins wrapped lines, and gathers values of one tag into one output
 * field. Starting another field writes the one under way, so the last needs a closing call to
 * finish.
 */
#include "import/ris_field.h"

#include <algorithm>

#include "import/doc_file.h"

namespace corvilan::importing {

std::string_view yearOfDate(std::string_view value) {
    // Leading blanks count: " 2021/06//" gives 5, the place of the first slash.
    const std::size_t end = value.size() - trimLeft(value).size() + 4;
    const bool isDate =
        value.size() > end && value[end] == '/' && std::ranges::all_of(value.substr(end - 4, 4), isDigit);
    return isDate ? value.substr(0, end) : value;
}

void appendWrapped(std::string& text, std::string_view line) {
    if (!line.empty() && !line.starts_with(' ') && !text.ends_with(' ')) text += ' ';
    text += line;
}

void FieldGatherer::add(std::string_view tag, std::string_view value) {
    if (!hasTag(tag)) return start(tag, value);
    if (!trim(value).empty()) appendTo(field_, "; ", value);
}

void FieldGatherer::start(std::string_view tag, std::string_view value) {
    finish();
    appendTo(field_, tag, "- ", value);
}

void FieldGatherer::finish() {
    if (field_.empty()) return;
    replaceIn(field_, ";;", ";");
    dropFinalBlanks(field_);
    if (hasTag("ER")) {
        writer_.line(field_, " ||");
    } else {
        // Renamed only now, as add compares further T1 values with the tag still in field_.
        if (hasTag("T1")) field_.replace(0, 2, "TI");
        if (field_.ends_with(';')) field_.pop_back();
        replaceIn(field_, ";|", "|");
        replaceIn(field_, "///", "");
        writeField(writer_, field_);
    }
    field_.clear();
}

}  // namespace corvilan::importing
