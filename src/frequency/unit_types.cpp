/*
 * Turns the name of a unit type into the extractor that cuts its units and the settings that go
 * with it. Three lookups differ in how they treat a name they do not know: unitTypeNamed returns
 * it with a null extractor, which the caller must test for, basicUnitTypeNamed takes it as whole
 * units, and fixedColumnUnitTypeNamed throws. The result may view the caller's name, so that text
 * must outlive it.
 */
#include "frequency/unit_types.h"

#include <algorithm>
#include <array>

#include "common/errors.h"

namespace corvilan::frequency {
namespace {

using enum DistinctUnits;
using enum Expects;

// A row that stops after its extractor takes the defaults of UnitType, so "Country" is Sorted and
// AnyUnit. The order of the rows is also the order of the choices.
constexpr UnitType unitTypes[] = {
    {unitType::wholeString, Getscitedreference},
    {unitType::citedReference, Getscitedreference},
    {unitType::citedAuthor, Getscitedauthor, InInputOrder, CitedReferences},
    {unitType::citedYear, Getscitedyear, Sorted, CitedReferences},
    {unitType::citedWork, Getscitedwork, Sorted, CitedReferences},
    {unitType::citedJournal, Getscitedjournal, Sorted, CitedReferences},
    {unitType::citedJournalWholeString, Getscitedjournalstring, Sorted, CitedReferences},
    {unitType::citedNonJournal, Getscitednonjournal, Sorted, CitedReferences},
    {unitType::citedAuthorYear, Getscitedauthoryear, InInputOrder, CitedReferences},
    {unitType::citedAuthorYearTruncated, Getscitedauthoryeartruncated, InInputOrder, CitedReferences},
    {unitType::citedAuthorYearVolume, Getnameyearvol, Sorted, CitedReferences},
    {unitType::citedAuthorYearVolumePage, Getnameyearvolpage, Sorted, CitedReferences},
    {unitType::citedAuthorInitialYearVolume, Getnameoneinitialyearvol, Sorted, CitedReferences},
    {unitType::citedAuthorInitialYearVolumePage, Getnameoneinitialyearvolpage, Sorted, CitedReferences},
    {unitType::citedWorkYear, Getscitedworkyear, Sorted, CitedReferences},
    {unitType::citedJournalYear, Getscitedjournalyear, Sorted, CitedReferences},
    {unitType::citedNonJournalYear, Getscitednonjournalyear, Sorted, CitedReferences},
    {unitType::author, Getscitedreference, InInputOrder},
    {unitType::address, Getscitedreference, InInputOrder},
    {unitType::country, Countries},
    {unitType::cityCountry, Addresscity},
    {unitType::mainOrganization, Addressmain},
    {unitType::mainAndDepartment, MainDepartment},
};

/// Taken when typed, and not listed.
constexpr UnitType descriptors = {unitType::descriptors, Getscitedreference, InInputOrder};

constexpr auto unitTypeNames = [] {
    std::array<std::string_view, std::size(unitTypes)> names{};
    std::ranges::transform(unitTypes, names.begin(), &UnitType::name);
    return names;
}();

// unitTypeNamed must find each of these, or basicUnitTypeNamed would hand out a null extractor;
// the static_assert below stops the build if one is not in the table.
constexpr std::string_view basicTypes[] = {
    unitType::citedAuthor,      unitType::citedAuthorYear,   unitType::citedYear,
    unitType::citedWork,        unitType::citedWorkYear,     unitType::citedJournal,
    unitType::citedJournalYear, unitType::citedNonJournal,   unitType::citedNonJournalYear,
    unitType::mainOrganization, unitType::mainAndDepartment, unitType::cityCountry,
    unitType::country,
};

constexpr bool isListed(std::string_view name) { return std::ranges::find(unitTypeNames, name) != unitTypeNames.end(); }

// Each basic type has its own extractor; any other name means whole units.
static_assert(std::ranges::all_of(basicTypes, isListed));

// These are tested before the table is read, so "Cited reference" keeps input order for fixed
// columns although its row in the table means Sorted.
constexpr std::string_view wholeFixedColumnTypes[] = {unitType::citedReference, unitType::author, unitType::address,
                                                      unitType::descriptors};

bool isAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::any_of(names, [&](std::string_view listed) { return equalText(listed, name); });
}

UnitType wholeUnits(std::string_view name) { return {name, Getscitedreference, InInputOrder}; }

}  // namespace

UnitType unitTypeNamed(std::string_view name) {
    // Tested first because the name has no row: it would otherwise come back as an unknown type,
    // without the reason.
    if (equalText(name, unitType::citedReferenceSpecial)) {
        throw Error(inQuotes(name) + " needs citing years and a citation age, for which the panel has no boxes.");
    }
    for (const UnitType& type : unitTypes) {
        if (equalText(type.name, name)) return type;
    }
    return equalText(descriptors.name, name) ? descriptors : UnitType{name, nullptr};
}

std::span<const std::string_view> unitTypeChoices() { return unitTypeNames; }

UnitType basicUnitTypeNamed(std::string_view name) {
    // "Cited reference special" is no basic type, so here it gives whole units and does not throw.
    return isAmong(basicTypes, name) ? unitTypeNamed(name) : wholeUnits(name);
}

UnitType fixedColumnUnitTypeNamed(std::string_view name) {
    if (isAmong(wholeFixedColumnTypes, name)) return wholeUnits(name);
    // An unknown name comes back with a null extractor, and the test of basicTypes then refuses
    // it; "Cited reference special" already throws its own Error here.
    const UnitType type = unitTypeNamed(name);
    if (isAmong(basicTypes, name) && type.extract != MainDepartment) return type;
    throw Error(inQuotes(name) + " is not a type of unit for fixed-column files.");
}

}  // namespace corvilan::frequency
