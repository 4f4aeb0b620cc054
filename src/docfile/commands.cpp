#include "docfile/commands.h"

namespace corvilan::docfile {

std::span<const Command> commands() {
    static constexpr Command table[] = {
        CORVILAN_COMMAND(DeleteFields_Click),      CORVILAN_COMMAND(RenameFieldTag_Click),
        CORVILAN_COMMAND(DuplicateRecords_Click),  CORVILAN_COMMAND(RemoveDuplicates_Click),
        CORVILAN_COMMAND(RemoveDocsViaList_Click), CORVILAN_COMMAND(SelectDocumentNumbers_Click),
        CORVILAN_COMMAND(SelDocOutFile_Click),     CORVILAN_COMMAND(SelectTags_Click),
        CORVILAN_COMMAND(SelectFields_Click),      CORVILAN_COMMAND(SherpaISSN_Click),
        CORVILAN_COMMAND(SherpaTitle_Click),
    };
    return table;
}

}  // namespace corvilan::docfile
