// Prep and Start in one go, on the selected doc-file.

#include <algorithm>
#include <initializer_list>

#include "common/text.h"
#include "frequency/commands.h"
#include "frequency/unit_type_names.h"
#include "prep/commands.h"
#include "prep/field_kinds.h"

namespace corvilan::frequency {
namespace {

/// The presets type this name with a capital R, and the panel keeps it so; the look-up ignores letter case.
constexpr std::string_view citedReferenceAsTyped = "Cited Reference";
static_assert(std::ranges::equal(citedReferenceAsTyped, unitType::citedReference, equalChar));

/// The options are ticked as by clicks, so one may untick another.
void prepareAndStart(Workbench& bench, std::string_view fieldKind, std::string_view unitType,
                     std::initializer_list<Option> options) {
    bench.setFieldKind(fieldKind);
    bench.setUnitType(unitType);
    for (const Option option : options) bench.setTicked(option, true);
    // A doc-file under the name of Prep's out-file or of the count is refused before Prep starts.
    const Path count = bench.derivedPath(bench.isTicked(Option::MakeNewOutFile) ? "oux" : "cit");
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("out"), count});
    // As measured on 20,000 records.
    LongWork::Stages stages(bench.work(), {{"prep", 78}, {"start", 22}});
    stages.start("prep");
    bench.call(prep::cmdPrepare_Click);
    bench.state.CurrentFile = bench.derivedPath("out");
    stages.start("start");
    bench.call(Command2_Click);
    bench.setTicked(Option::SortDescending, false);
    bench.setTicked(Option::RemoveDuplicates, false);
}

}  // namespace

void OneClickCitedAuthors(Workbench& bench) {
    prepareAndStart(bench, prep::fieldKind::citedReferences, unitType::citedAuthor,
                    {Option::SortDescending, Option::RemoveDuplicates});
}

void OneClickCitedReferences(Workbench& bench) {
    prepareAndStart(bench, prep::fieldKind::citedReferences, citedReferenceAsTyped, {Option::SortDescending});
}

void OneClickAuthors(Workbench& bench) {
    bench.setOldTag("AU");
    prepareAndStart(bench, prep::fieldKind::separatedField, citedReferenceAsTyped, {Option::SortDescending});
}

void OneClickJournals(Workbench& bench) { prepareAndStart(bench, prep::fieldKind::journal, citedReferenceAsTyped, {}); }

void OneClickIntroduction(Workbench& bench) {
    bench.inform(
        "This is not the most effective way of doing things, but it will give you some idea of how the program "
        "works.\r\rSelect a file with your documents using the file lists to the left!\r"
        "...and then go back to this menu and chose the analysis you prefer!",
        Icon::Information);
}

}  // namespace corvilan::frequency
