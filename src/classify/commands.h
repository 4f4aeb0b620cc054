#pragma once

#include "shell/command.h"

namespace corvilan::classify {

std::span<const Command> commands();

}  // namespace corvilan::classify
