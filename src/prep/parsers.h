#pragma once

// The parsers of Prep. Each turns one record after another into out-file rows: the docnr, a TAB and a unit.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "import/doc_file.h"

namespace corvilan::prep {

/// Writes out-file rows and counts them. A unit of nothing but blanks gives no row.
class UnitWriter {
public:
    explicit UnitWriter(LineWriter& writer) : writer_(writer) {}

    LongWork& work() const { return writer_.work(); }

    /// The unit is the parts one after another.
    void add(const DocRecord& record, const auto&... parts) {
        if ((isBlank(parts) && ...)) return;
        writer_.line(record.docnr, '\t', parts...);
        ++count_;
    }

    std::int64_t count() const { return count_; }

private:
    static bool isBlank(std::string_view part) { return trimLeft(part).empty(); }
    static bool isBlank(char part) { return part == ' '; }

    LineWriter& writer_;
    std::int64_t count_ = 0;
};

using Parser = std::function<void(const DocRecord&, UnitWriter&)>;

/// Of the units of one field.
enum class UnitOrder { Ascending, AsInField };

/// The field's value as one unit.
Parser WholeField(const std::string& TagPrefix);

/// The items between the field's semicolons.
Parser OutAnySeparated(const std::string& TagPrefix, UnitOrder order);

/// The field's words without their punctuation, but for those in the blank-separated `StopWordList`.
Parser OutTitleWords(const std::string& TagPrefix, std::string_view StopWordList, UnitOrder order);

/// The lines of the "CR- " field.
Parser OutCRField();

/// The same, each after the year of its record's "PY- " field and a blank.
Parser CitedReferenceYear();

// From the "JN- " field.
Parser Journal();
Parser PublicationYear();

}  // namespace corvilan::prep
