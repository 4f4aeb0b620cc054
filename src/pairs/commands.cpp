#include "pairs/commands.h"

namespace corvilan::pairs {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::pairs
