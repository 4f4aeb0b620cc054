#include "frequency/unit_types.h"

#include <algorithm>
#include <array>

#include "common/errors.h"

namespace corvilan::frequency {
namespace {

using enum DistinctUnits;
using enum Expects;

constexpr UnitType unitTypes[] = {
    {"Whole string", Getscitedreference},
    {"Cited reference", Getscitedreference},
    {"Cited author", Getscitedauthor, InInputOrder, CitedReferences},
    {"Cited year", Getscitedyear, Sorted, CitedReferences},
    {"Cited work", Getscitedwork, Sorted, CitedReferences},
    {"Cited journal", Getscitedjournal, Sorted, CitedReferences},
    {"Cited journal whole string", Getscitedjournalstring, Sorted, CitedReferences},
    {"Cited non-journal", Getscitednonjournal, Sorted, CitedReferences},
    {"Cited author+year", Getscitedauthoryear, InInputOrder, CitedReferences},
    {"Cited author+year truncated", Getscitedauthoryeartruncated, InInputOrder, CitedReferences},
    {"Cited author+year+vol", Getnameyearvol, Sorted, CitedReferences},
    {"Cited author+year+vol+page", Getnameyearvolpage, Sorted, CitedReferences},
    {"Cited author+initial+year+vol", Getnameoneinitialyearvol, Sorted, CitedReferences},
    {"Cited author+initial+year+vol+page", Getnameoneinitialyearvolpage, Sorted, CitedReferences},
    {"Cited work+year", Getscitedworkyear, Sorted, CitedReferences},
    {"Cited journal+year", Getscitedjournalyear, Sorted, CitedReferences},
    {"Cited non-journal+year", Getscitednonjournalyear, Sorted, CitedReferences},
    {"Author", Getscitedreference, InInputOrder},
    {"Address", Getscitedreference, InInputOrder},
    {"Country", Countries},
    {"City country", Addresscity},
    {"Main organization", Addressmain},
    {"Main and department", MainDepartment},
};

/// Taken when typed, and not listed.
constexpr UnitType descriptors = {"Descriptors", Getscitedreference, InInputOrder};

constexpr auto unitTypeNames = [] {
    std::array<std::string_view, std::size(unitTypes)> names{};
    std::ranges::transform(unitTypes, names.begin(), &UnitType::name);
    return names;
}();

constexpr std::string_view basicTypes[] = {
    "Cited author",
    "Cited author+year",
    "Cited year",
    "Cited work",
    "Cited work+year",
    "Cited journal",
    "Cited journal+year",
    "Cited non-journal",
    "Cited non-journal+year",
    "Main organization",
    "Main and department",
    "City country",
    "Country",
};

constexpr std::string_view wholeFixedColumnTypes[] = {"Cited reference", "Author", "Address", "Descriptors"};

bool isAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::any_of(names, [&](std::string_view listed) { return equalText(listed, name); });
}

UnitType wholeUnits(std::string_view name) { return {name, Getscitedreference, InInputOrder}; }

}  // namespace

UnitType unitTypeNamed(std::string_view name) {
    if (equalText(name, "Cited reference special")) {
        throw Error(inQuotes(name) + " needs citing years and a citation age, for which the panel has no boxes.");
    }
    for (const UnitType& type : unitTypes) {
        if (equalText(type.name, name)) return type;
    }
    return equalText(descriptors.name, name) ? descriptors : UnitType{name, nullptr};
}

std::span<const std::string_view> unitTypeChoices() { return unitTypeNames; }

UnitType basicUnitTypeNamed(std::string_view name) {
    return isAmong(basicTypes, name) ? unitTypeNamed(name) : wholeUnits(name);
}

UnitType fixedColumnUnitTypeNamed(std::string_view name) {
    if (isAmong(wholeFixedColumnTypes, name)) return wholeUnits(name);
    const UnitType type = unitTypeNamed(name);
    if (isAmong(basicTypes, name) && type.extract != MainDepartment) return type;
    throw Error(inQuotes(name) + " is not a type of unit for fixed-column files.");
}

}  // namespace corvilan::frequency
