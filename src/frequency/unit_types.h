#pragma once

#include <span>
#include <string_view>

#include "frequency/extractors.h"
#include "frequency/unit_type_names.h"

namespace corvilan::frequency {

/// How a document's units are left by Remove duplicates.
enum class DistinctUnits { InInputOrder, Sorted };

/// What the type expects of the units: any text, or cited references of the doc-file's form.
enum class Expects { AnyUnit, CitedReferences };

struct UnitType {
    std::string_view name;
    Extractor extract;  ///< null if the name is no unit type
    DistinctUnits distinctUnits = DistinctUnits::Sorted;
    Expects expects = Expects::AnyUnit;
};

// The name is compared whole, ignoring letter case. A known type that the panel cannot run is an Error.

UnitType unitTypeNamed(std::string_view name);

/// The items of Combo1: every unit type in order, but those that are taken only when typed.
std::span<const std::string_view> unitTypeChoices();

/// Fewer types, and any other name means whole units.
UnitType basicUnitTypeNamed(std::string_view name);

/// The types of the fixed-column frequency list.
UnitType fixedColumnUnitTypeNamed(std::string_view name);

}  // namespace corvilan::frequency
