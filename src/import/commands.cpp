#include "import/commands.h"

namespace corvilan::importing {

std::span<const Command> commands() {
    static constexpr Command table[] = {
        CORVILAN_COMMAND(InsertCR_Click),
        CORVILAN_COMMAND(CRtoLf_Click),
        CORVILAN_COMMAND(ConvertWebofScienceII_Click),
    };
    return table;
}

}  // namespace corvilan::importing
