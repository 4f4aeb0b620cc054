#include "prep/commands.h"

namespace corvilan::prep {

std::span<const Command> commands() {
    static constexpr Command table[] = {
        CORVILAN_COMMAND(cmdPrepare_Click),   CORVILAN_COMMAND(cmdStartSelect_Click),
        CORVILAN_COMMAND(Command4_Click),     CORVILAN_COMMAND(Command1_Click),
        CORVILAN_COMMAND(Command22_Click),    CORVILAN_COMMAND(StandReference),
        CORVILAN_COMMAND(StandReference2),    CORVILAN_COMMAND(GeographicLocation),
        CORVILAN_COMMAND(Typeoforganization), CORVILAN_COMMAND(CodeSector),
    };
    return table;
}

}  // namespace corvilan::prep
