/*
 * Declares the table of import commands and the functions behind it, grouped by the source file
 * that defines them. Each function takes the Workbench, through which it finds its input, its
 * output paths and the list, and returns nothing. Some work in pairs through that shared state, so
 * their order matters to the user.
 */
#pragma once

#include "shell/command.h"

namespace corvilan::importing {

std::span<const Command> commands();

// countries.cpp
void CountryJournalYear(Workbench& bench);
// Leaves the chosen field labels in the bench's list, where FactbookCountryData looks for them, so
// it has to run first.
void MarkFactbookFields(Workbench& bench);
void FactbookCountryData(Workbench& bench);

// diva.cpp
void DecompressOpusII_Click(Workbench& bench);
void DIVATabbed_Click(Workbench& bench);
// Writes to the same "ops" path as the two above, but without fractions, department codes or
// duplicate flags.
void DecompressOpus_Click(Workbench& bench);

// doc_tags.cpp
void Addfieldtags_Click(Workbench& bench);
void ListAllTags(Workbench& bench);
void ReadAllRecords(Workbench& bench);

// helecon.cpp
void ConvertHelecon(Workbench& bench);

// labelled.cpp
void ConvEI_Click(Workbench& bench);
void ConvertEndNote_Click(Workbench& bench);
void ConvertWinSpirs_Click(Workbench& bench);

// line_ends.cpp
void InsertCR_Click(Workbench& bench);
void CRtoLf_Click(Workbench& bench);

// mailbox.cpp
void ConvertEudoraMail(Workbench& bench);

// master_record.cpp
void CheckDocFile(Workbench& bench);
void FillMissingFields(Workbench& bench);

// medline.cpp
void ConvertMedline_Click(Workbench& bench);

// patents.cpp
void ConvertPatentFrontPagesOld(Workbench& bench);
void ConvertPatentFrontPages(Workbench& bench);
void PatentAbstracts(Workbench& bench);

// ris.cpp
void ConvDivaRis_Click(Workbench& bench);

// scopus.cpp
void ConcUVR_Click(Workbench& bench);
void Scopuscitedauthors_Click(Workbench& bench);

// search_keys.cpp
void SearchKeysMedline(Workbench& bench);
void SearchKeysBiologicalAbstracts(Workbench& bench);
void SearchKeys(Workbench& bench);

// tagger.cpp
void InsertVyxNumbers_Click(Workbench& bench);
void ListNounPhrase_Click(Workbench& bench);

// wos_plain.cpp
void ConvertWebofScienceII_Click(Workbench& bench);

// wos_tabbed.cpp
void ConvertTabbed_Click(Workbench& bench);

// xml_records.cpp
void ConvertXML_Click(Workbench& bench);

// xml_rows.cpp
void ConvLFtoCR_Click(Workbench& bench);
void XMLtags_Click(Workbench& bench);
void SelectXML_Click(Workbench& bench);

}  // namespace corvilan::importing
