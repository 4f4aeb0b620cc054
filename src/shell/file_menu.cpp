#include "common/encoding.h"
#include "shell/commands.h"
#include "shell/panel_events.h"

namespace corvilan {
namespace {

void checkNewNameOfCurrentFile(Workbench& bench) {
    if (endsWithSeparator(bench.typedPath())) throw Refusal{"You must type new file name!"};
    bench.protect(bench.currentFile());
    bench.checkTypedOutput();
}

/// The first appended line must not be glued to such a file's last line.
bool endsWithoutLineEnd(LongWork& work, const Path& path) {
    const std::uint64_t size = fileSize(path);
    if (size == 0) return false;
    InputFile file(work, path);
    file.seek(size - 1);
    char last = '\n';
    file.read({&last, 1});
    return last != '\n' && last != '\r';
}

/// Every source is checked before the first line is appended.
void appendToTypedFile(Workbench& bench, const std::vector<Path>& sources) {
    const Path target = bench.typedPath();
    for (const Path& source : sources) bench.protect(source);
    bench.checkTypedOutput();
    if (FileExist(target)) bench.describe("File " + target + " already exists - append to it?");
    for (const Path& source : sources) bench.read(source);

    const bool lastLineIsOpen = FileExist(target) && endsWithoutLineEnd(bench.work(), target);
    LineWriter& writer = bench.writeTyped(WriteMode::Append);
    if (lastLineIsOpen) writer.line();
    for (const Path& source : sources) {
        bench.state.CurrentFile = source;
        bench.read(source).forEach([&](std::string_view line) { writer.line(line); });
    }
    bench.refreshFiles();
    for (const Path& source : sources) bench.list.addPaths(concat(source, " appended to ", target));
}

}  // namespace

/// File > Copy file
void CopyAFile_Click(Workbench& bench) {
    bench.describe(
        "This procedure copies a file as indicated by you in the box 'Type new file name here'! Also remember to "
        "select the source file!");
    checkNewNameOfCurrentFile(bench);
    bench.confirmOverwrite(bench.typedPath());
    InputFile source = bench.readBytes(bench.currentFile());
    LineWriter& copy = bench.writeTyped(WriteMode::Replace);
    copyBytes(source, copy);
    bench.refreshFiles();
}

/// File > Rename file
void NewNameFile_Click(Workbench& bench) {
    bench.describe(
        "This procedure renames a file as indicated by you in the box 'Type new file name here'! Also remember to "
        "select the source file!");
    checkNewNameOfCurrentFile(bench);
    renameFile(bench.work(), bench.currentFile(), bench.typedPath());
    bench.refreshFiles();
}

/// File > Delete File
void DeleteFile_Click(Workbench& bench) {
    // Once the current file is gone, its name leads to any namesake in another case.
    const Path doomed = locate(bench.currentFile());
    bench.confirm({.text = "Sure that you want to delete: " + doomed + "?",
                   .buttons = Buttons::OkCancel,
                   .defaultAnswer = Answer::Cancel});
    removeFile(doomed);
    bench.refreshFiles();
}

/// File > Make new directory
void NewDirectory_Click(Workbench& bench) {
    // Asked at once: a Cancel puts back files, not folders.
    bench.confirm({"This procedure makes a new directory as indicated by you in the box 'Type new file name here!",
                   Buttons::OkCancel});
    const Path& folder = bench.typedPath();
    if (folder.empty() || !(isLetter(folder.back()) || insideUtf8Sequence(folder, folder.size() - 1))) {
        throw Refusal{"You must type new directory name here. For example: c:\\newdir"};
    }
    makeFolder(folder);
    bench.refreshFiles();
}

/// File > Remove directory
void RemoveDirectory_Click(Workbench& bench) {
    bench.confirm({"This procedure removes a directory provided there are no files in it", Buttons::OkCancel});
    removeEmptyFolder(bench.files.folder());
    Dir1_Change(bench, Path(folderOf(bench.files.folder())));
}

/// File > Append one file to another
void AppendFiles_Click(Workbench& bench) {
    bench.describe(
        "This procedure appends a file to a file as typed in 'Type new file name here'! Also remember to select the "
        "source file!");
    appendToTypedFile(bench, {bench.currentFile()});
}

/// File > Append all selected files to another
void AppendFilesAll_Click(Workbench& bench) {
    bench.describe(
        "This procedure appends selcted files to a file as typed in 'Type new file name here'! Also remember to "
        "select the source file!");
    bench.protect(bench.state.CurrentFile);
    appendToTypedFile(bench, bench.selectedFiles());
}

/// File > Save The List to a file
void SaveList_Click(Workbench& bench) {
    const Path saved = bench.state.CurrentFile = bench.inFolder("thelist.txt");
    bench.write(saved).lines(bench.list.rows());
    bench.selectFile(saved);
    bench.preview(saved);
}

/// File > Exit
void ExitProgram_Click(Workbench& bench) { bench.host().closeWindow(); }

}  // namespace corvilan
