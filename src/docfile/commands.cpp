#include "docfile/commands.h"

namespace corvilan::docfile {

std::span<const Command> commands() { return {}; }

}  // namespace corvilan::docfile
