#pragma once

// Parsers outside Prep's list of field kinds. They cut at every separator, keep the order of the field and write no
// file. A doc-file that ends inside the field is an Error.

#include <string_view>
#include <vector>

#include "common/line_reader.h"
#include "common/text_store.h"

namespace corvilan::prep {

struct PreparedUnits {
    Rows PrepUnits;

    /// Element d is the number of units of the documents 1 to d together.
    std::vector<std::size_t> PrepRecordEnds{0};
};

/// The field of Old Tag, which is refused as Prep refuses it.
PreparedUnits Semiseparated(LineReader& docFile, std::string_view oldTag);

PreparedUnits Author(LineReader& docFile);
PreparedUnits Addresses(LineReader& docFile);
PreparedUnits Descriptors(LineReader& docFile);

/// Each author after the year of the record's "JN- " field and a blank.
PreparedUnits AuthorYear(LineReader& docFile);

/// With their punctuation, and by a shorter list of stop words than Prep's.
PreparedUnits TitleWords(LineReader& docFile);

}  // namespace corvilan::prep
