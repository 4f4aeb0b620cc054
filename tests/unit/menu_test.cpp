/*
 * Checks the menu against the table of commands, so that an entry without a handler or a repeated
 * name is noticed.
 */
#include <gmock/gmock.h>

#include <set>

#include "commands/menu_tree.h"
#include "commands/registry.h"

namespace corvilan {
namespace {

TEST(Menu, EveryItemReachesItsCommandButForFourHiddenOnes) {
    const auto tree = menuTree();
    std::vector<std::string_view> withoutCommand;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        // The tree is a flat list in which children follow their parent one level deeper, so a
        // look at the next entry tells a submenu, which needs no handler.
        const bool hasSubmenu = i + 1 < tree.size() && tree[i + 1].level > tree[i].level;
        if (hasSubmenu || findHandler(tree[i].handlerName())) continue;
        withoutCommand.push_back(tree[i].name);
        EXPECT_TRUE(tree[i].hidden) << tree[i].name;
    }
    EXPECT_THAT(withoutCommand, ::testing::ElementsAre("SelectRowsMinMax", "FrequencyOut", "ShowMap", "GetAnything"));
}

TEST(Menu, NoTwoCommandsShareAName) {
    std::set<std::string_view> names;
    for (const Command& command : allCommands()) EXPECT_TRUE(names.insert(command.name).second) << command.name;
}

}  // namespace
}  // namespace corvilan
