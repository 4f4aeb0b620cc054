#include "mapping/commands.h"

namespace corvilan::mapping {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::mapping
