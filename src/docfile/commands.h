#pragma once

#include "shell/command.h"

namespace corvilan::docfile {

std::span<const Command> commands();

// fields.cpp
void DeleteFields_Click(Workbench& bench);
void RenameFieldTag_Click(Workbench& bench);

// duplicates.cpp
void DuplicateRecords_Click(Workbench& bench);

// selection.cpp
void RemoveDuplicates_Click(Workbench& bench);
void RemoveDocsViaList_Click(Workbench& bench);
void SelectDocumentNumbers_Click(Workbench& bench);
void SelDocOutFile_Click(Workbench& bench);

// compose_records.cpp
void SelectTags_Click(Workbench& bench);
void SelectFields_Click(Workbench& bench);

// archiving_policy.cpp
void SherpaISSN_Click(Workbench& bench);
void SherpaTitle_Click(Workbench& bench);

}  // namespace corvilan::docfile
