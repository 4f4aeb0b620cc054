#include "import/commands.h"

namespace corvilan::importing {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::importing
