#include "prep/commands.h"

namespace corvilan::prep {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::prep
