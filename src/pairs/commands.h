#pragma once

#include "shell/command.h"

namespace corvilan::pairs {

std::span<const Command> commands();

}  // namespace corvilan::pairs
