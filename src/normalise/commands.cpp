/*
 * Gathers the click handlers declared in the header into one constant table and hands it out as a
 * read-only view.
 */
#include "normalise/commands.h"

namespace corvilan::normalise {

// A new handler needs an entry here as well as its declaration, or the span lacks it.
std::span<const Command> commands() {
    // Static, because the span only points at the array and would dangle after the return if this
    // were an ordinary local.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(AuthorAddress_Click),      CORVILAN_COMMAND(ExtractBrackets_Click),
        CORVILAN_COMMAND(RemoveRPAU_Click),         CORVILAN_COMMAND(CleanAddress_Click),
        CORVILAN_COMMAND(ConvertAddress_Click),     CORVILAN_COMMAND(CityCountryTruncate_Click),
        CORVILAN_COMMAND(Authorinitial_Click),      CORVILAN_COMMAND(UpLowAuthor_Click),
        CORVILAN_COMMAND(Standardize_Click),        CORVILAN_COMMAND(StadardizeCitedAuthor_Click),
        CORVILAN_COMMAND(Capitalfirst_Click),       CORVILAN_COMMAND(UpLowCR_Click),
        CORVILAN_COMMAND(CitaMagicShow_Click),      CORVILAN_COMMAND(CitedDoctype_Click),
        CORVILAN_COMMAND(ExtractPY_Click),          CORVILAN_COMMAND(RemoveDOI_Click),
        CORVILAN_COMMAND(ScopusExtract_Click),      CORVILAN_COMMAND(ExtractyearfromScopus_Click),
        CORVILAN_COMMAND(ScopusAuthorsYears_Click), CORVILAN_COMMAND(ScopusAllParts_Click),
        CORVILAN_COMMAND(Levenshtein_Click),        CORVILAN_COMMAND(StemmerEnglish_Click),
        CORVILAN_COMMAND(MainCitPostnr_Click),      CORVILAN_COMMAND(UTFtoAsccii_Click),
    };
    // The span takes its length from the array type, so no count has to follow a change of
    // entries.
    return table;
}

}  // namespace corvilan::normalise
