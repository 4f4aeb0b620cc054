/*
 * Gathers the classifying commands into one constant table and hands it out as a span. Each entry
 * names a function that commands.h declares, and a command left out of the table cannot be reached
 * through this span.
 */
#include "classify/commands.h"

namespace corvilan::classify {

std::span<const Command> commands() {
    // Static storage lets the returned span outlive the call.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(AddClass_Click),
        CORVILAN_COMMAND(AddPairFile_Click),
        CORVILAN_COMMAND(BinSearch_Click),
        CORVILAN_COMMAND(MultiClassify),
        CORVILAN_COMMAND(AddClassSubstring_Click),
        CORVILAN_COMMAND(AddSubstart_Click),
        CORVILAN_COMMAND(SearchStringString_Click),
        CORVILAN_COMMAND(SubsubstringMatch_Click),
        CORVILAN_COMMAND(Codewordsearch_Click),
        CORVILAN_COMMAND(AddLevenshtein_Click),
        CORVILAN_COMMAND(MatchAbbrFull_Click),
        CORVILAN_COMMAND(MatchWordsInTitle_Click),
        CORVILAN_COMMAND(CompareSimilarStrings_Click),
        CORVILAN_COMMAND(AddTwoOut_Click),
        CORVILAN_COMMAND(AddDataToLink_Click),
        CORVILAN_COMMAND(AddLabDocPair_Click),
        CORVILAN_COMMAND(MorePairs_Click),
    };
    return table;
}

}  // namespace corvilan::classify
