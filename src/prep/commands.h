#pragma once

#include "shell/command.h"

namespace corvilan::prep {

std::span<const Command> commands();

}  // namespace corvilan::prep
