// A frequency list made by the user's own scripts, which exchange files with us in the data folder.

#include "frequency/commands.h"

namespace corvilan::frequency {
namespace {

/// Does not wait for it.
void startScript(Workbench& bench, std::string_view name) {
    const Path script = bench.inDataFolder(name);
    if (!FileExist(script)) throw Error(concat("The script ", script, " does not exist."));
    bench.host().startProgram({"/bin/sh", {script}, Path(folderOf(script)), ""});
}

// Matches by both ends of the name, so sortfil3.doc and sortfil6.doc go, along with whatever else
// the scripts left under that pattern.
void removeWorkFiles(const Path& folder) {
    for (const std::string& name : fileNamesIn(folder)) {
        if (startsWithText(name, "sortfil") && endsWithText(name, ".doc")) removeFile(joinPath(folder, name));
    }
}

}  // namespace

void CitationDistributionStep1(Workbench& bench) {
    InputFile outFile = bench.readBytes(bench.derivedPath("out"));
    LineWriter& forScript = bench.write(bench.inDataFolder("sortfil3.doc"));
    copyBytes(outFile, forScript);
    // The script runs as a process of its own, so the copy must be complete and closed before it
    // starts, or it could read only part of the rows.
    forScript.close();
    startScript(bench, "dossort3.bat");
    bench.setFileLabel("Now, click on Citation distribution - Step 2");
    bench.setBox("");
}

void RunDosSort(Workbench& bench) { startScript(bench, "dossort.bat"); }

void CitationDistributionReady(Workbench& bench) {
    InputFile list = bench.readBytes(bench.inDataFolder("sortfil6.doc"));
    LineWriter& citFile = bench.write(bench.derivedPath("cit"));
    copyBytes(list, citFile);
    citFile.close();
    // Comes after the cit-file is closed, since sortfil6.doc is the source of the copy: if copying
    // fails, the list is still there for another try.
    removeWorkFiles(Path(folderOf(list.path())));
    bench.setFileLabel("Now, the citation distribution is ready!");
    bench.setBox("Have a look at the file:" + citFile.path());
}

}  // namespace corvilan::frequency
