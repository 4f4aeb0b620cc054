#include "normalise/commands.h"

namespace corvilan::normalise {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::normalise
