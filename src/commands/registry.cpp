/*
 * Joins the command tables of the program's areas into one list, which is built at the first call
 * and which the search by name then walks from the front.
 */
#include "commands/registry.h"

#include <vector>

#include "citation/commands.h"
#include "classify/commands.h"
#include "docfile/commands.h"
#include "frequency/commands.h"
#include "import/commands.h"
#include "mapping/commands.h"
#include "normalise/commands.h"
#include "outfile/commands.h"
#include "pairs/commands.h"
#include "prep/commands.h"
#include "shell/commands.h"

namespace corvilan {

std::span<const Command> allCommands() {
    // Built once and never changed afterwards, so the spans handed out stay valid until the
    // program ends.
    static const std::vector<Command> all = [] {
        std::vector<Command> joined;
        for (const auto table : {shellCommands(), importing::commands(), prep::commands(), frequency::commands(),
                                 pairs::commands(), citation::commands(), mapping::commands(), outfile::commands(),
                                 normalise::commands(), classify::commands(), docfile::commands()}) {
            joined.insert(joined.end(), table.begin(), table.end());
        }
        return joined;
    }();
    return all;
}

Handler findHandler(std::string_view name) {
    for (const Command& command : allCommands()) {
        // Names must agree in letter case too. If two tables share a name, the one joined first
        // wins.
        if (command.name == name) return command.handler;
    }
    return nullptr;
}

}  // namespace corvilan
