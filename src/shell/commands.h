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

// commands.cpp
void Help_Click(Workbench& bench);
void IntroductionBox(Workbench& bench);
void MedBox(Workbench& bench);

}  // namespace corvilan
