#pragma once

#include "shell/command.h"

namespace corvilan::frequency {

std::span<const Command> commands();

// start.cpp
void Command2_Click(Workbench& bench);
void NewFrequencies(Workbench& bench);
void NewFrequencies2(Workbench& bench);

}  // namespace corvilan::frequency
