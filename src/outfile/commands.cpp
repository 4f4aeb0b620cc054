/*
 * Gathers the handlers of the out-file commands in one fixed table and hands it out as a read-only
 * span, so that a caller can go through them without naming each one.
 */
#include "outfile/commands.h"

namespace corvilan::outfile {

std::span<const Command> commands() {
    // Must be static: the returned span only points at the array, and an ordinary local one would
    // be gone when the function returns. Being constexpr, it is built at compile time, so no call
    // has to set it up first.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(SelectColumns_Click),
        CORVILAN_COMMAND(SwapTwo_Click),
        CORVILAN_COMMAND(Swapxwithy_Click),
        CORVILAN_COMMAND(ComposeMultiOut_Click),
        CORVILAN_COMMAND(Decompress_Click),
        CORVILAN_COMMAND(DecompressExtra_Click),
        CORVILAN_COMMAND(DeCompressExtraII_Click),
        CORVILAN_COMMAND(ReplaceTabs_Click),
        CORVILAN_COMMAND(InsertSemicolon_Click),
        CORVILAN_COMMAND(OneRowFileld_Click),
        CORVILAN_COMMAND(LongShortDoc_Click),
        CORVILAN_COMMAND(LongShort_Click),
        CORVILAN_COMMAND(FillInLeftofString_Click),
        CORVILAN_COMMAND(ReplaceWith1_Click),
        CORVILAN_COMMAND(RemoveBrackets_Click),
        CORVILAN_COMMAND(Removeexclamation_Click),
        CORVILAN_COMMAND(KeepAZ_Click),
        CORVILAN_COMMAND(DeleteHigh_Click),
        CORVILAN_COMMAND(SharedUnits_Click),
        CORVILAN_COMMAND(SlectRowsMinMax_Click),
        CORVILAN_COMMAND(RemoveDupSort_Click),
        CORVILAN_COMMAND(RemoveRowsViaList_Click),
        CORVILAN_COMMAND(SelRowsFile_Click),
        CORVILAN_COMMAND(RandomSample_Click),
        CORVILAN_COMMAND(SortNumAscen_Click),
        CORVILAN_COMMAND(SortNumDesc_Click),
        CORVILAN_COMMAND(SortRowsAsc_Click),
        CORVILAN_COMMAND(SortRowDesc_Click),
        CORVILAN_COMMAND(SortSecColAsc_Click),
        CORVILAN_COMMAND(SortSecColDesc_Click),
        CORVILAN_COMMAND(SortUnitsWithinDocs_Click),
        CORVILAN_COMMAND(KeepChar_Click),
        CORVILAN_COMMAND(TruncateRight_Click),
        CORVILAN_COMMAND(Decompressblank_Click),
        CORVILAN_COMMAND(DecompBlank_Click),
    };
    // The span takes its length from the array, so a new entry needs no count to be adjusted.
    return table;
}

}  // namespace corvilan::outfile
