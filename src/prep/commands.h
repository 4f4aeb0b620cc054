#pragma once

#include "shell/command.h"

namespace corvilan::prep {

std::span<const Command> commands();

// prepare.cpp

/// Cuts the current file into the out-file of the selected name. Only a run that completes has written the rows: one
/// that is refused or cancelled may still leave the out-file empty and selected.
void cmdPrepare_Click(Workbench& bench);

// select_via_list.cpp
void cmdStartSelect_Click(Workbench& bench);
void Command4_Click(Workbench& bench);

// add_fields.cpp
void Command1_Click(Workbench& bench);
void Command22_Click(Workbench& bench);

// standardise_references.cpp
void StandReference(Workbench& bench);
void StandReference2(Workbench& bench);

// address_coding.cpp
void GeographicLocation(Workbench& bench);
void Typeoforganization(Workbench& bench);
void CodeSector(Workbench& bench);

}  // namespace corvilan::prep
