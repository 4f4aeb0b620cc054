#pragma once

#include "shell/command.h"

namespace corvilan {

std::span<const Command> allCommands();

/// Null if no command has that name.
Handler findHandler(std::string_view name);

}  // namespace corvilan
