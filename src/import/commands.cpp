/*
 * Gathers the import commands into one fixed table and hands it out as a span, so that a caller
 * can go through them without naming a function. Each entry is made by CORVILAN_COMMAND from a
 * function that import/commands.h declares, and the entries keep the order of those declarations.
 * A new command therefore needs both its declaration and its entry here.
 */
#include "import/commands.h"

namespace corvilan::importing {

std::span<const Command> commands() {
    // Static, because the returned span only points to the array, which must outlive the call.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(CountryJournalYear),
        CORVILAN_COMMAND(MarkFactbookFields),
        CORVILAN_COMMAND(FactbookCountryData),
        CORVILAN_COMMAND(DecompressOpusII_Click),
        CORVILAN_COMMAND(DIVATabbed_Click),
        CORVILAN_COMMAND(DecompressOpus_Click),
        CORVILAN_COMMAND(Addfieldtags_Click),
        CORVILAN_COMMAND(ListAllTags),
        CORVILAN_COMMAND(ReadAllRecords),
        CORVILAN_COMMAND(ConvertHelecon),
        CORVILAN_COMMAND(ConvEI_Click),
        CORVILAN_COMMAND(ConvertEndNote_Click),
        CORVILAN_COMMAND(ConvertWinSpirs_Click),
        CORVILAN_COMMAND(InsertCR_Click),
        CORVILAN_COMMAND(CRtoLf_Click),
        CORVILAN_COMMAND(ConvertEudoraMail),
        CORVILAN_COMMAND(CheckDocFile),
        CORVILAN_COMMAND(FillMissingFields),
        CORVILAN_COMMAND(ConvertMedline_Click),
        CORVILAN_COMMAND(ConvertPatentFrontPagesOld),
        CORVILAN_COMMAND(ConvertPatentFrontPages),
        CORVILAN_COMMAND(PatentAbstracts),
        CORVILAN_COMMAND(ConvDivaRis_Click),
        CORVILAN_COMMAND(ConcUVR_Click),
        CORVILAN_COMMAND(Scopuscitedauthors_Click),
        CORVILAN_COMMAND(SearchKeysMedline),
        CORVILAN_COMMAND(SearchKeysBiologicalAbstracts),
        CORVILAN_COMMAND(SearchKeys),
        CORVILAN_COMMAND(InsertVyxNumbers_Click),
        CORVILAN_COMMAND(ListNounPhrase_Click),
        CORVILAN_COMMAND(ConvertWebofScienceII_Click),
        CORVILAN_COMMAND(ConvertTabbed_Click),
        CORVILAN_COMMAND(ConvertXML_Click),
        CORVILAN_COMMAND(ConvLFtoCR_Click),
        CORVILAN_COMMAND(XMLtags_Click),
        CORVILAN_COMMAND(SelectXML_Click),
    };
    // The span takes its length from the array, so there is no count to keep in step.
    return table;
}

}  // namespace corvilan::importing
