/*
 * Declares the handlers that edit out-files, grouped by the source file that defines them,
 * together with commands(), which hands out a read-only span of Command entries. Each handler
 * takes the Workbench by reference and returns nothing, so the choice of file, the number boxes,
 * The List and the final message are all reached through that one object.
 */
#pragma once

#include "shell/command.h"

namespace corvilan::outfile {

// The span does not own its entries, so the storage behind it must outlive every use.
std::span<const Command> commands();

// columns.cpp
void SelectColumns_Click(Workbench& bench);
void SwapTwo_Click(Workbench& bench);
void Swapxwithy_Click(Workbench& bench);

// composition.cpp
void ComposeMultiOut_Click(Workbench& bench);

// decompression.cpp
void Decompress_Click(Workbench& bench);
void DecompressExtra_Click(Workbench& bench);
void DeCompressExtraII_Click(Workbench& bench);
void ReplaceTabs_Click(Workbench& bench);
void InsertSemicolon_Click(Workbench& bench);

// documents.cpp
void OneRowFileld_Click(Workbench& bench);
void LongShortDoc_Click(Workbench& bench);
void LongShort_Click(Workbench& bench);

// numbering.cpp
void FillInLeftofString_Click(Workbench& bench);
void ReplaceWith1_Click(Workbench& bench);

// removal.cpp
void RemoveBrackets_Click(Workbench& bench);
void Removeexclamation_Click(Workbench& bench);
void KeepAZ_Click(Workbench& bench);

// row_filters.cpp
void DeleteHigh_Click(Workbench& bench);
// Keeps the rows whose first column is at least the Min number; DeleteHigh_Click is its
// counterpart for Max.
void SharedUnits_Click(Workbench& bench);
void SlectRowsMinMax_Click(Workbench& bench);
void RemoveDupSort_Click(Workbench& bench);

// row_selection.cpp
void RemoveRowsViaList_Click(Workbench& bench);
void SelRowsFile_Click(Workbench& bench);
void RandomSample_Click(Workbench& bench);

// sorts.cpp
void SortNumAscen_Click(Workbench& bench);
void SortNumDesc_Click(Workbench& bench);
void SortRowsAsc_Click(Workbench& bench);
void SortRowDesc_Click(Workbench& bench);
void SortSecColAsc_Click(Workbench& bench);
void SortSecColDesc_Click(Workbench& bench);
void SortUnitsWithinDocs_Click(Workbench& bench);

// truncation.cpp
void KeepChar_Click(Workbench& bench);
void TruncateRight_Click(Workbench& bench);

// words.cpp
void Decompressblank_Click(Workbench& bench);
void DecompBlank_Click(Workbench& bench);

}  // namespace corvilan::outfile
