#pragma once

#include "shell/command.h"

namespace corvilan {

std::span<const Command> shellCommands();

// list_tools.cpp
void cmdViewData_Click(Workbench& bench);
void ViewWholeFile_Click(Workbench& bench);
void cmdCloseView_Click(Workbench& bench);
void Command3_Click(Workbench& bench);
void Command5_Click(Workbench& bench);
void Command6_Click(Workbench& bench);
void Command7_Click(Workbench& bench);
void Command8_Click(Workbench& bench);
void Command9_Click(Workbench& bench);
void KeyValuesToList(Workbench& bench);
void ViewSortedBySecond(Workbench& bench);
void cmdManual_Click(Workbench& bench);

/// Runs Copy, Clear and Paste, so that The List keeps its marked rows. After Cancel at Copy's box it gets whatever the
/// clipboard held. A button that fails ends the calling command too.
void keepMarkedRowsViaClipboard(Workbench& bench);

// file_menu.cpp
void CopyAFile_Click(Workbench& bench);
void NewNameFile_Click(Workbench& bench);
void DeleteFile_Click(Workbench& bench);
void NewDirectory_Click(Workbench& bench);
void RemoveDirectory_Click(Workbench& bench);
void AppendFiles_Click(Workbench& bench);
void AppendFilesAll_Click(Workbench& bench);
void SaveList_Click(Workbench& bench);
void ExitProgram_Click(Workbench& bench);

// file_utilities.cpp
void SplitFileInTo_Click(Workbench& bench);
void DeleteSecondColumn(Workbench& bench);
void DocNumberList(Workbench& bench);
void NewFileFromRow(Workbench& bench);

/// Looks the key up in rows that are sorted by unit. A hit is counted, shown in The Box, and written as the docnr of
/// the record line and that of the row found.
void BinarySearch(Workbench& bench, std::span<const std::string_view> rows, std::string_view key,
                  std::string_view recordLine, LineWriter& links, std::int64_t& hits);

// commands.cpp
void Help_Click(Workbench& bench);
void IntroductionBox(Workbench& bench);
void MedBox(Workbench& bench);

}  // namespace corvilan
