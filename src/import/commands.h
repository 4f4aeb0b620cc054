#pragma once

#include "shell/command.h"

namespace corvilan::importing {

std::span<const Command> commands();

}  // namespace corvilan::importing
