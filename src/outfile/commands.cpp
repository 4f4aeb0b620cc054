#include "outfile/commands.h"

namespace corvilan::outfile {

std::span<const Command> commands() {
    static constexpr Command table[] = {
        CORVILAN_COMMAND(FillInLeftofString_Click),
        CORVILAN_COMMAND(ReplaceWith1_Click),
    };
    return table;
}

}  // namespace corvilan::outfile
