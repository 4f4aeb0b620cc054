#pragma once

#include "shell/command.h"

namespace corvilan::mapping {

std::span<const Command> commands();

}  // namespace corvilan::mapping
