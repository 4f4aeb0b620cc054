#pragma once

#include "shell/command.h"

namespace corvilan::frequency {

std::span<const Command> commands();

// start.cpp
void Command2_Click(Workbench& bench);
void NewFrequencies(Workbench& bench);
void NewFrequencies2(Workbench& bench);

// fixed_columns.cpp
void CitationDistribution(Workbench& bench);
void InsertCitationCounts(Workbench& bench);
void DataPreparation(Workbench& bench);
void CitationListFromCounts(Workbench& bench);
void SortAscendRef(Workbench& bench);

/// The units in ascending order, equal ones as they came, each behind its position.
void writeRanked(std::span<const std::string_view> units, LineWriter& writer);

// outside_sorting.cpp
void CitationDistributionStep1(Workbench& bench);
void RunDosSort(Workbench& bench);
void CitationDistributionReady(Workbench& bench);

// presets.cpp
void OneClickCitedAuthors(Workbench& bench);
void OneClickCitedReferences(Workbench& bench);
void OneClickAuthors(Workbench& bench);
void OneClickJournals(Workbench& bench);
void OneClickIntroduction(Workbench& bench);

}  // namespace corvilan::frequency
