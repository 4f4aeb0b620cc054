#pragma once

#include "shell/command.h"

namespace corvilan::docfile {

std::span<const Command> commands();

}  // namespace corvilan::docfile
