/*
 * Turns what the user does to the panel into changes of the workbench's state. Folder changes from
 * the folder and drive controls meet in one handler, which keeps the file browser, the label and
 * the current file in step. File clicks go through the browser's selection first, and the current
 * file is then taken from it. Keys in The List start commands through the workbench instead of
 * calling them.
 */
#include "shell/panel_events.h"

#include <filesystem>

#include "shell/commands.h"

namespace corvilan {

void Form_Load(Workbench& bench) {
    std::error_code folderIsGone;
    bench.state.StartFolder = std::filesystem::current_path(folderIsGone);
    // The error_code form does not throw when the working folder is gone; browsing then begins at
    // the root and StartFolder stays empty.
    bench.files.setFolder(folderIsGone ? "/" : bench.state.StartFolder);
}

void Form_KeyDown(Workbench& bench) {
    bench.files.refresh();
    bench.setBox("File list refreshed!");
}

void Dir1_Change(Workbench& bench, const Path& folder) {
    // No file of the folder left behind is worked on by mistake: the user clicks one of the new folder first.
    if (folder != bench.files.folder()) bench.state.CurrentFile.clear();
    // Has to follow the comparison above, which needs the folder being left.
    bench.files.setFolder(folder);
    bench.panel.Label1 = folder;
}

void File1_Click(Workbench& bench, const std::vector<std::string>& names) {
    bench.files.select(names);
    // Clearing the selection leaves the label and the current file as they were.
    if (names.empty()) return;
    bench.panel.Label1 = bench.selectedName();
    bench.useSelectedFile();
}

void File1_DblClick(Workbench& bench) {
    bench.files.closePatternList();
    bench.files.setPattern(FileBrowser::allFiles);
    // The file in focus is clicked again as the sole selection, so the label and the current file
    // follow it.
    if (!bench.files.focusedName().empty()) File1_Click(bench, {bench.selectedName()});
}

void File1_KeyDown(Workbench& bench) { bench.files.refresh(); }

void File1_MouseDown(Workbench& bench) { bench.files.openPatternList(); }

void List4_Click(Workbench& bench, std::string_view pattern) { bench.files.setPattern(pattern); }

void List4_DblClick(Workbench& bench) { bench.files.closePatternList(); }

void DirPath_DblClick(Workbench& bench) {
    // With nothing selected, the current file that the label names stands for the selected one.
    const std::string& name = bench.files.focusedName();
    const Path& current = bench.state.CurrentFile;
    bench.panel.DirPath = name.empty() && !current.empty() ? current : joinPath(bench.files.folder(), name);
}

void List1_Click(Workbench& bench, std::optional<std::size_t> row) {
    bench.list.setCurrent(row);
    // Rows count from 0 but the label from 1: row 4 shows "Row no: 5", and no current row shows 0.
    bench.panel.Label15 = concat("Row no: ", row ? *row + 1 : 0);
}

void Drive1_Change(Workbench& bench, const Path& root) {
    std::error_code unreadable;
    // Opening the folder is the test of the drive; on failure the panel stays in its present
    // folder.
    const std::filesystem::directory_iterator probe(root, unreadable);
    if (unreadable) return bench.inform("Insert diskette!");
    Dir1_Change(bench, root);
}

void List1_KeyPress(Workbench& bench, int character) {
    const TheList& list = bench.list;
    // The empty case is tested first because size() - 1 would wrap round at 0. With five rows and
    // row 4 current, The Box gets "5".
    if (list.empty() || list.current() == list.size() - 1) bench.setBox(concat(list.size()));
    if (character == controlC) bench.start(Command6_Click);
    if (character == controlV) bench.start(Command7_Click);
}

}  // namespace corvilan
