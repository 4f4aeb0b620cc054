#pragma once

#include "shell/command.h"

namespace corvilan::citation {

std::span<const Command> commands();

}  // namespace corvilan::citation
