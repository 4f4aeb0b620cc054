#pragma once

#include "shell/command.h"

namespace corvilan::normalise {

std::span<const Command> commands();

}  // namespace corvilan::normalise
