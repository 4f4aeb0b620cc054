/*
 * Declares the command handlers of the mapping module and the function that lists them as a table.
 * Each handler takes the Workbench by reference and returns nothing, so a caller learns no outcome
 * from the call itself. The notes above the groups name the source file that defines them.
 */
#pragma once

#include "shell/command.h"

namespace corvilan::mapping {

// The view stays valid for the whole run, since the table behind it is static.
std::span<const Command> commands();

// net_files.cpp
void MakeNetPajek_Click(Workbench& bench);
void PajekVelFromVec_Click(Workbench& bench);
void PajekMerge_Click(Workbench& bench);

// vertex_values.cpp
void MakeVecPajek_Click(Workbench& bench);
void MakeCluPajek_Click(Workbench& bench);

// rewiring.cpp
void RandomRewiring_Click(Workbench& bench);

// geocoding.cpp
void GoogleGeo_Click(Workbench& bench);
void Yahoogeo_Click(Workbench& bench);

// places.cpp
void WaypointList_Click(Workbench& bench);
void TrackpointList_Click(Workbench& bench);
void HaversineDist_Click(Workbench& bench);

// scaling.cpp
void MakeMap_Click(Workbench& bench);
void MDSAlscal_Click(Workbench& bench);
void PCKNOTLO_Click(Workbench& bench);
void CopyMapCoordinates(Workbench& bench);
void SaveMapCoordinates(Workbench& bench);

// viewer.cpp
void Command18_Click(Workbench& bench);
void Command32_Click(Workbench& bench);
void Command35_Click(Workbench& bench);
void MapHelp1(Workbench& bench);
void MapHelp2(Workbench& bench);
void MapHelp3(Workbench& bench);
void MapHelp4(Workbench& bench);
void MapHelp5(Workbench& bench);
void MapHelp6(Workbench& bench);

}  // namespace corvilan::mapping
