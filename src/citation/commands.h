/*
 * Declares the module's commands, which share one signature so that a single table can hold them
 * all. Each takes the workbench, through which it reaches its files, questions and results.
 */
#pragma once

#include "shell/command.h"

namespace corvilan::citation {

// The commands declared below, in the same order. The span stays valid for the whole run. A
// command may also start another: hindex_Click runs Sortforhindex through the workbench when the
// user asks for sorting.
std::span<const Command> commands();

// fractions.cpp
void AuthorFractions_Click(Workbench& bench);

// h_index.cpp
void hindex_Click(Workbench& bench);
void Sortforhindex(Workbench& bench);
void HindexDynamic_Click(Workbench& bench);
void HirschFromPairs_Click(Workbench& bench);

// lag_classes.cpp
void MervostykeSmooth_Click(Workbench& bench);
void NormLags_Click(Workbench& bench);

// links.cpp
void MakeLinksNew_Click(Workbench& bench);
void LinksDOI_Click(Workbench& bench);
void DDCextract_Click(Workbench& bench);

// old_format_links.cpp
void MakeLinks_Click(Workbench& bench);
void OldSearchKeys(Workbench& bench);
void FirstAuthorList(Workbench& bench);

// patent_links.cpp
void PapersInPatentsB(Workbench& bench);
void PapersInPatentsYear(Workbench& bench);

// similarity.cpp
void Saltoncosine_Click(Workbench& bench);
void Jaccard_Click(Workbench& bench);
void VladutzCook_Click(Workbench& bench);

// statistics.cpp
void AddFrequencies_Click(Workbench& bench);
void MeanValue_Click(Workbench& bench);
void Percentiles_Click(Workbench& bench);
void UnitRec_Click(Workbench& bench);

// unit_matrix.cpp
void DocnrUnit_Click(Workbench& bench);
void DocnrUnitNoZero_Click(Workbench& bench);

// weighted_links.cpp
void WDC_Click(Workbench& bench);

// year_lags.cpp
void YearLagCitingCited_Click(Workbench& bench);
void YearLags_Click(Workbench& bench);

}  // namespace corvilan::citation
