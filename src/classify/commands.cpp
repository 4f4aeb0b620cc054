#include "classify/commands.h"

namespace corvilan::classify {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::classify
