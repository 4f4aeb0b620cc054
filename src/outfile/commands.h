#pragma once

#include "shell/command.h"

namespace corvilan::outfile {

std::span<const Command> commands();

// numbering.cpp
void FillInLeftofString_Click(Workbench& bench);
void ReplaceWith1_Click(Workbench& bench);

}  // namespace corvilan::outfile
