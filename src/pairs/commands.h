/*
 * Declares the handlers of the pair commands, which all work on the Workbench they are given, and
 * the function that lists them as a table.
 */
#pragma once

#include "shell/command.h"

namespace corvilan::pairs {

std::span<const Command> commands();

// unit_selection.cpp
void SelectUnits_Click(Workbench& bench);
void SelFromFile_Click(Workbench& bench);

// cooccurrence.cpp
void Makepairs_Click(Workbench& bench);
// Takes every row of the file, where Makepairs_Click keeps only those with a unit of The List.
void MakePairsFile_Click(Workbench& bench);
void PairsNoFreq_Click(Workbench& bench);
void CocoPairs_Click(Workbench& bench);

// exclusive.cpp
void DecompressExclusive_Click(Workbench& bench);
void MakeExclusive_Click(Workbench& bench);

// coupling.cpp
void SharedFast_Click(Workbench& bench);

// cluster_files.cpp
void DorrentPartyI_Click(Workbench& bench);
// Reads the pe3- and pe4-files that DorrentPartyI_Click writes, so that one must have run before.
void JoinClusters_Click(Workbench& bench);

// pair_lists.cpp
void StrongestLinks_Click(Workbench& bench);
void SelectPairs_Click(Workbench& bench);
void ListUnitsPairs_Click(Workbench& bench);

// matrices.cpp
void MakeAMatrix_Click(Workbench& bench);
void MakepairswithZero_Click(Workbench& bench);
void MakePairList_Click(Workbench& bench);

}  // namespace corvilan::pairs
