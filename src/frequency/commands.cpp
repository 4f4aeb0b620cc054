/*
 * Hands out the table of this namespace's commands, in the order in which the header declares
 * them. A function that is declared there but is no command, such as writeRanked, has no entry.
 */
#include "frequency/commands.h"

namespace corvilan::frequency {

std::span<const Command> commands() {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(Command2_Click),
        CORVILAN_COMMAND(NewFrequencies),
        CORVILAN_COMMAND(NewFrequencies2),
        CORVILAN_COMMAND(CitationDistribution),
        CORVILAN_COMMAND(InsertCitationCounts),
        CORVILAN_COMMAND(DataPreparation),
        CORVILAN_COMMAND(CitationListFromCounts),
        CORVILAN_COMMAND(SortAscendRef),
        CORVILAN_COMMAND(CitationDistributionStep1),
        CORVILAN_COMMAND(RunDosSort),
        CORVILAN_COMMAND(CitationDistributionReady),
        CORVILAN_COMMAND(OneClickCitedAuthors),
        CORVILAN_COMMAND(OneClickCitedReferences),
        CORVILAN_COMMAND(OneClickAuthors),
        CORVILAN_COMMAND(OneClickJournals),
        CORVILAN_COMMAND(OneClickIntroduction),
    };
    return table;
}

}  // namespace corvilan::frequency
