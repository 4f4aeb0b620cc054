#pragma once

#include "shell/command.h"

namespace corvilan::importing {

std::span<const Command> commands();

// line_ends.cpp
void InsertCR_Click(Workbench& bench);
void CRtoLf_Click(Workbench& bench);

// wos_plain.cpp
void ConvertWebofScienceII_Click(Workbench& bench);

}  // namespace corvilan::importing
