#pragma once

// What the formats with field lines such as "AU  - Smith J." share: RIS, Scopus RIS and MEDLINE.

#include <string>
#include <string_view>

#include "common/line_writer.h"

namespace corvilan::importing {

/// Between tag and value.
inline constexpr std::string_view risMarker = "  - ";

/// Whether the marker follows a tag of two characters. Without a value it may lack its last blank.
inline bool hasMarker(std::string_view line, std::string_view marker) {
    const std::string_view afterTag = dropFirst(line, 2);
    return afterTag.starts_with(marker) || afterTag == trimRight(marker);
}

inline std::string_view risValue(std::string_view line) { return dropFirst(line, 2 + risMarker.size()); }

/// A date of the form "2021/06//" gives its four-digit year, and the blanks before it; any other value stays whole.
std::string_view yearOfDate(std::string_view value);

/// The value of a publication year (PY) line, and any other value as it stands.
inline std::string_view risFieldValue(std::string_view tag, std::string_view value) {
    return equalText(tag, "PY") ? yearOfDate(value) : value;
}

/// Appends a wrapped line, with a blank between unless the seam has one.
void appendWrapped(std::string& text, std::string_view line);

/// Gathers a field of a Scopus or MEDLINE export, and writes it when the next one starts.
class FieldGatherer {
public:
    explicit FieldGatherer(LineWriter& writer) : writer_(writer) {}

    /// A further value of the field under way if that has the same tag; otherwise a new field.
    void add(std::string_view tag, std::string_view value);
    void start(std::string_view tag, std::string_view value);
    void finish();

    bool hasTag(std::string_view tag) const { return startsWithText(field_, tag); }

    /// The field under way, with its prefix.
    std::string& text() { return field_; }

private:
    LineWriter& writer_;
    std::string field_;
};

}  // namespace corvilan::importing
