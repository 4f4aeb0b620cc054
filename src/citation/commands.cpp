/*
 * Lists this module's commands in one table, which callers see through a span.
 */
#include "citation/commands.h"

namespace corvilan::citation {

std::span<const Command> commands() {
    // The span that is returned only points at the table, so the table has to be static to outlive
    // the call. Each entry takes its function through the macro, so a new command has to be
    // declared in the header and listed here. The entries stand in the order of the declarations
    // in the header.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(AuthorFractions_Click),
        CORVILAN_COMMAND(hindex_Click),
        CORVILAN_COMMAND(Sortforhindex),
        CORVILAN_COMMAND(HindexDynamic_Click),
        CORVILAN_COMMAND(HirschFromPairs_Click),
        CORVILAN_COMMAND(MervostykeSmooth_Click),
        CORVILAN_COMMAND(NormLags_Click),
        CORVILAN_COMMAND(MakeLinksNew_Click),
        CORVILAN_COMMAND(LinksDOI_Click),
        CORVILAN_COMMAND(DDCextract_Click),
        CORVILAN_COMMAND(MakeLinks_Click),
        CORVILAN_COMMAND(OldSearchKeys),
        CORVILAN_COMMAND(FirstAuthorList),
        CORVILAN_COMMAND(PapersInPatentsB),
        CORVILAN_COMMAND(PapersInPatentsYear),
        CORVILAN_COMMAND(Saltoncosine_Click),
        CORVILAN_COMMAND(Jaccard_Click),
        CORVILAN_COMMAND(VladutzCook_Click),
        CORVILAN_COMMAND(AddFrequencies_Click),
        CORVILAN_COMMAND(MeanValue_Click),
        CORVILAN_COMMAND(Percentiles_Click),
        CORVILAN_COMMAND(UnitRec_Click),
        CORVILAN_COMMAND(DocnrUnit_Click),
        CORVILAN_COMMAND(DocnrUnitNoZero_Click),
        CORVILAN_COMMAND(WDC_Click),
        CORVILAN_COMMAND(YearLagCitingCited_Click),
        CORVILAN_COMMAND(YearLags_Click),
    };
    return table;
}

}  // namespace corvilan::citation
