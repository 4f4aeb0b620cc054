#include "frequency/commands.h"

namespace corvilan::frequency {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::frequency
