#include "citation/commands.h"

namespace corvilan::citation {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::citation
