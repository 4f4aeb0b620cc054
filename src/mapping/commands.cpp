/*
 * Gathers the handlers that commands.h declares into one constant table and hands it out as a
 * read-only view. The table has one entry for each handler declared there, in the same order, so a
 * new handler needs a line in both places.
 */
#include "mapping/commands.h"

namespace corvilan::mapping {

std::span<const Command> commands() {
    // Static, because the returned span only points at these entries; an automatic array would be
    // gone before the caller could read it.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(MakeNetPajek_Click),
        CORVILAN_COMMAND(PajekVelFromVec_Click),
        CORVILAN_COMMAND(PajekMerge_Click),
        CORVILAN_COMMAND(MakeVecPajek_Click),
        CORVILAN_COMMAND(MakeCluPajek_Click),
        CORVILAN_COMMAND(RandomRewiring_Click),
        CORVILAN_COMMAND(GoogleGeo_Click),
        CORVILAN_COMMAND(Yahoogeo_Click),
        CORVILAN_COMMAND(WaypointList_Click),
        CORVILAN_COMMAND(TrackpointList_Click),
        CORVILAN_COMMAND(HaversineDist_Click),
        CORVILAN_COMMAND(MakeMap_Click),
        CORVILAN_COMMAND(MDSAlscal_Click),
        CORVILAN_COMMAND(PCKNOTLO_Click),
        CORVILAN_COMMAND(CopyMapCoordinates),
        CORVILAN_COMMAND(SaveMapCoordinates),
        CORVILAN_COMMAND(Command18_Click),
        CORVILAN_COMMAND(Command32_Click),
        CORVILAN_COMMAND(Command35_Click),
        CORVILAN_COMMAND(MapHelp1),
        CORVILAN_COMMAND(MapHelp2),
        CORVILAN_COMMAND(MapHelp3),
        CORVILAN_COMMAND(MapHelp4),
        CORVILAN_COMMAND(MapHelp5),
        CORVILAN_COMMAND(MapHelp6),
    };
    return table;
}

}  // namespace corvilan::mapping
