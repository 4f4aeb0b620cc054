#pragma once

#include "shell/command.h"

namespace corvilan::frequency {

std::span<const Command> commands();

}  // namespace corvilan::frequency
