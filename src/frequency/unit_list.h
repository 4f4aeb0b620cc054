#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/line_reader.h"
#include "frequency/unit_types.h"

namespace corvilan::frequency {

/// Weights are whole thousandths, so that their sums are exact and agree with the fractions as written.
using Weight = std::int64_t;
inline constexpr Weight wholeWeight = 1000;

struct UnitRow {
    std::string_view docPart;  ///< the docnr and its TAB; empty if the input row has no TAB
    std::string_view unit;
    Weight weight = wholeWeight;
};

struct UnitTally {
    std::int64_t rowCount = 0;
    std::int64_t lineWithoutTab = 0;  ///< where documents matter, the first line with a unit but no docnr; otherwise 0
    std::int64_t withoutYear = 0;     ///< references that a unit type with a year left out for want of one
    std::int64_t references = 0;      ///< of a type that expects cited references, the rows looked at for their form
    std::int64_t fromScopus = 0;      ///< those of them that have Scopus's form

    bool mostlyFromScopus() const { return 2 * fromScopus > references; }
};

/// For an end text: how many references were left out for want of a year, if any were.
std::string withoutYearText(const UnitTally& tally);

/// For an end text: that the references are Scopus's, if most of them are, and which commands fit them.
std::string fromScopusText(const UnitTally& tally);

/// The rows that a unit type makes of an out-file. They are streamed: at most one document is held at a time.
struct UnitList {
    UnitType type;
    bool removeDuplicates = false;  ///< within each run of rows of one docnr
    bool fractionalize = false;     ///< the rows of such a run share the weight of one

    bool sortsUnits() const { return removeDuplicates && type.distinctUnits == DistinctUnits::Sorted; }

    /// Visits the rows. A file without a row is a Refusal that names it; it is an Error if there is nothing to copy
    /// whole, or nothing to sort.
    /// "Country" replaces `notes` by the addresses that need a look.
    UnitTally read(LineReader& reader, TheList& notes, const std::function<void(const UnitRow&)>& visit) const;

    /// Throws the Error that says why the file gave no rows, or the Refusal that names the commands for Scopus's
    /// references.
    [[noreturn]] void failEmpty(const LineReader& reader, const UnitTally& tally) const;
};

}  // namespace corvilan::frequency
