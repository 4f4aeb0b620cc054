/*
 * Lists the shell's commands by name in one table and defines the few handlers that merely show a
 * message or open the user guide. The other handlers in the table are only declared in the
 * included headers. A caller gets the table as a span from shellCommands and reaches a handler
 * through its entry.
 */
#include "shell/commands.h"

#include "shell/panel_events.h"

namespace corvilan {
namespace {

/// Opening the Analyze or Edit out-files menu frees the work arrays. Each command frees its own, so none are left.
void EraseArrays(Workbench&) {}

}  // namespace

/// Help: the user guide, in the desktop's viewer.
void Help_Click(Workbench& bench) {
    // The address goes into The Box and the message before the viewer is called, so the user can
    // still read it there if the guide does not open.
    const std::string address = bench.setting("help.url");
    bench.setBox("The Corvilan user guide: " + address);
    bench.inform(
        "Provided that you have corvilan.hpl  - Press F1 to get help\r"
        "Or get the user guide, whose first chapter shows how to use the program: " +
            address,
        Icon::Information);
    bench.host().openInViewer(address);
}

// The adjacent literals form one string, so a piece that ends in mid-sentence needs its own
// closing blank; "\r" starts a new line of the message. The tags quoted in it count four
// characters with their blank, the same form as the prefixes that the parsers in prep use.
void IntroductionBox(Workbench& bench) {
    bench.inform(
        "Corvilan is a tool-box for preparing data that can be used by other programs. Many of the files made by "
        "Corvilan can be imported to Excel for further analysis.\r"
        "There is no help-file available (but a manual). You simply have to rely on your intuition.\r"
        "Note that Corvilan uses ISI-records in the Dialog-format, in which each field starts with a tag in the "
        "fourth first colummns (AU- ,TI- ). A field must end with a spike '|', and the end of the record has two "
        "spikes '||'. Ideally, be sure that all records have the same fields, so run the Edit file/File check "
        "first.\r"
        "Start by selecting a doc-file with your downloaded data!\r\r"
        "G o o d  l u c k!",
        Icon::Information);
}

// Nothing follows the box, so Yes and No have the same effect here.
void MedBox(Workbench& bench) {
    bench.show({"Meddelande' Define message.", Buttons::YesNo, Icon::Critical, "BIG FILE", Answer::No});
}

std::span<const Command> shellCommands() {
    // The table must be static, because the returned span only points to it. CORVILAN_COMMAND
    // makes the name out of the function's identifier, so renaming a handler also renames its
    // command, and whatever looks it up by the old name must follow. The last two entries are
    // written out since they share one handler under names that are not its own.
    static constexpr Command table[] = {
        CORVILAN_COMMAND(cmdViewData_Click),     CORVILAN_COMMAND(ViewWholeFile_Click),
        CORVILAN_COMMAND(cmdCloseView_Click),    CORVILAN_COMMAND(Command3_Click),
        CORVILAN_COMMAND(Command5_Click),        CORVILAN_COMMAND(Command6_Click),
        CORVILAN_COMMAND(Command7_Click),        CORVILAN_COMMAND(Command8_Click),
        CORVILAN_COMMAND(Command9_Click),        CORVILAN_COMMAND(KeyValuesToList),
        CORVILAN_COMMAND(ViewSortedBySecond),    CORVILAN_COMMAND(cmdManual_Click),
        CORVILAN_COMMAND(CopyAFile_Click),       CORVILAN_COMMAND(NewNameFile_Click),
        CORVILAN_COMMAND(DeleteFile_Click),      CORVILAN_COMMAND(NewDirectory_Click),
        CORVILAN_COMMAND(RemoveDirectory_Click), CORVILAN_COMMAND(AppendFiles_Click),
        CORVILAN_COMMAND(AppendFilesAll_Click),  CORVILAN_COMMAND(SaveList_Click),
        CORVILAN_COMMAND(ExitProgram_Click),     CORVILAN_COMMAND(SplitFileInTo_Click),
        CORVILAN_COMMAND(DeleteSecondColumn),    CORVILAN_COMMAND(DocNumberList),
        CORVILAN_COMMAND(NewFileFromRow),        CORVILAN_COMMAND(Help_Click),
        CORVILAN_COMMAND(IntroductionBox),       CORVILAN_COMMAND(MedBox),
        CORVILAN_COMMAND(File1_DblClick),        CORVILAN_COMMAND(List4_DblClick),
        CORVILAN_COMMAND(DirPath_DblClick),      CORVILAN_COMMAND(Form_KeyDown),
        {"Analyze_Click", EraseArrays},          {"EditOut_Click", EraseArrays},
    };
    return table;
}

}  // namespace corvilan
