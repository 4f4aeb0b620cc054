#include "frequency/commands.h"

namespace corvilan::frequency {

std::span<const Command> commands() {
    static constexpr Command table[] = {
        CORVILAN_COMMAND(Command2_Click),
        CORVILAN_COMMAND(NewFrequencies),
        CORVILAN_COMMAND(NewFrequencies2),
    };
    return table;
}

}  // namespace corvilan::frequency
