/*
 * Hands out the pair commands as one constant table, which pairs/commands.h declares along with
 * the handlers. A handler that has no entry here is not reached through commands().
 */
#include "pairs/commands.h"

namespace corvilan::pairs {

std::span<const Command> commands() {
    // The table is static because the returned span points into it after the call ends.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(SelectUnits_Click),         CORVILAN_COMMAND(SelFromFile_Click),
        CORVILAN_COMMAND(Makepairs_Click),           CORVILAN_COMMAND(MakePairsFile_Click),
        CORVILAN_COMMAND(PairsNoFreq_Click),         CORVILAN_COMMAND(CocoPairs_Click),
        CORVILAN_COMMAND(DecompressExclusive_Click), CORVILAN_COMMAND(MakeExclusive_Click),
        CORVILAN_COMMAND(SharedFast_Click),          CORVILAN_COMMAND(DorrentPartyI_Click),
        CORVILAN_COMMAND(JoinClusters_Click),        CORVILAN_COMMAND(StrongestLinks_Click),
        CORVILAN_COMMAND(SelectPairs_Click),         CORVILAN_COMMAND(ListUnitsPairs_Click),
        CORVILAN_COMMAND(MakeAMatrix_Click),         CORVILAN_COMMAND(MakepairswithZero_Click),
        CORVILAN_COMMAND(MakePairList_Click),
    };
    return table;
}

}  // namespace corvilan::pairs
