/*
 * Describes the panel's controls in one constant table and finds the entry that a widget belongs
 * to. The table is the common ground of the code that makes, binds and explains the controls:
 * names tie an entry to its widget, and the remaining fields say how it looks and what help it
 * gives. While compiling, the table is checked against the workbench's own list of text controls,
 * so a renamed or mistyped entry stops the build instead of failing at run time. Entries are
 * handed out as pointers into static storage and never change.
 */
#include "window/controls.h"

#include <algorithm>

#include <QWidget>

#include "shell/panel.h"
#include "window/screen_text.h"

namespace corvilan {
namespace {

/// Whether a control of this kind shows a text control of the panel of that kind.
constexpr bool shows(ControlKind control, BoxKind box) {
    using enum ControlKind;
    // Both enumerations have a Label and a Choice. The bare names here are those of ControlKind,
    // which is why the cases spell out BoxKind.
    switch (box) {
        // A Heading does not count, although it is a label too: a text control listed as a Heading
        // in the table would stop the build.
        case BoxKind::Label: return control == Label || control == Readout;
        case BoxKind::Text:
        // PathName shares the rule of Text, so an entry such as DirPath has to stay a TextBox. As
        // a LineBox it would no longer match.
        case BoxKind::PathName: return control == TextBox;
        case BoxKind::Number:
        // Numbers and tags go in one-line fields: Text2 and Text3 are entries of that kind.
        case BoxKind::Tag: return control == LineBox;
        case BoxKind::Choice: return control == Choice;
    }
    // Reached only by a kind without a case above. No control shows it, so a text control of a new
    // kind fails the static_assert in panelControls() until a case is added here.
    return false;
}

// Name and kind must match in the same entry. An entry with the right name and the wrong kind is
// no match, and names are compared exactly, case included.
constexpr bool hasControlFor(std::span<const Control> controls, const PanelBox& box) {
    return std::ranges::any_of(
        controls, [&](const Control& control) { return control.name == box.name && shows(control.kind, box.kind); });
}

}  // namespace

// Values go by position: name, kind, caption, help context, tool tip, hint, occasion of the hint.
// A field in the middle that has nothing to say is filled with "" or 0 to reach a later one, as in
// Label1, whose 0 stands before its tool tip. Fields left off at the end take their defaults, so
// an entry of two values has help context 0 and no hint. Moving an entry changes the Tab order.
std::span<const Control> panelControls() {  // NOLINT(readability-function-size): a table
    using enum ControlKind;
    // Static, because the returned span only refers to the array and would dangle if the array
    // ended with the call; constexpr, because the check below reads it while compiling.
    static constexpr Control controls[] = {
        {"Label6", Heading, "Select file here"},
        {"Dir1", Folders, "", 40, "", "Double click to select directory! - Press F1 for more help"},
        {"Drive1", Drives, "", 40, "", "Click to select drive! - Press F1 for more help", HintOn::Focus},
        {"File1", Files, "", 40, "Click to select a file. Shift+Click to view file types"},
        {"List4", Patterns},
        {"Label1", Readout, "", 0, "The file you selected"},
        {"cmdViewData", Button, "View file", 40, "Click and file will show",
         "Select file, click 'View' and the file will show in 'The List'! - Press F1 for more help"},

        {"Frekvenser", Heading, "Frequency distribution"},
        {"Label12", Heading, "Select type of unit"},
        {"Combo1", Choice, "", 33, "Specify type of substring to be used"},
        {"Command2", MainButton, "Start", 33, "Calculates frequencies or makes new outfile",
         "Makes frequencies or builds a new out-file! - Press F1 for more help"},
        {"Check1", CheckBox, " Sort descending", 33, "",
         "Will sort frequencies in descending order! - Press F1 for more help"},
        {"Check2", CheckBox, " Remove duplicates", 33, "",
         "Takes away duplicate units in the same doc of the out-file! - Press F1 for more help"},
        {"Check4", CheckBox, " Make new out-file", 33, "",
         "Makes a new outfile as specified above - Press F1 for more help"},
        {"Check3", CheckBox, "Fractionalize", 33, "",
         "Units in a doc will be counted as fractions! - Press F1 for more help"},
        {"Label2", Label, minNumberCaption},
        {"Text2", LineBox, "", 33, "Type a number when asked for", "Type a number here - Press F1 for more help"},
        {"Label16", Label, maxNumberCaption},
        {"MaxNumber", LineBox, "", 0, "Type a number when asked for"},
        {"Label9", Label, anyNumberCaption, 0, "",
         "Use this frame for frequencies or new out-files! - Press F1 for more help", HintOn::MouseDown},
        {"AnyNum", LineBox},

        {"Label3", Heading, "Old Tag"},
        {"Text3", LineBox, "", 34, "Enter a two letter field tag (AU or CS etc)",
         "Type an existing field-tag here! - Press F1 for more help"},
        {"Command1", Button, "Add field to units", 34, "Will add field info to an out-file type",
         "Adds data from field indicated by 'Old Tag' to your out-file - Press F1 for more help"},
        {"Label5", Heading, "New Tag"},
        {"Text4", LineBox, "", 35, "Enter a two letter field tag (AU or CS etc)",
         "Type the new field-tag here! - Press F1 for more help"},
        {"Command22", Button, "Add new field to docs", 35, "Will insert a new field before field in Old Tag",
         "Adds a new field to your doc-file - Press F1 for more help"},

        {"Label7", Heading, "Select field to be analysed, view file to get info about which fields are available."},
        {"Combo3", Choice, "", 30},
        {"cmdPrepare", MainButton, "Prep", 30, "Will make an out-file for field selected in Old-tag",
         "Starts making the out-file for field indicated by you! - Press F1 for more help"},
        {"Label8", Heading, "Select documents"},
        {"cmdStartSelect", MainButton, "Start", 31,
         "Selects records using rows in the list from a file and puts in a new file",
         "Takes word from 'The list' and selects documents to new file! - Press F1 for more help"},
        {"Label13", Heading, "Select rows"},
        {"Command4", MainButton, "Start", 32, "Selects rows in the list from a file and puts in a new file",
         "Takes words from 'The List' and selects rows to new file! - Press F1 for more help"},
        {"Label14", Heading, "The Box"},
        {"Text1", TextBox, "", 41, "", "Messages will show here, you may also type here! - Press F1 for more help"},
        {"Label10", Heading, "Type new file name here"},
        {"DirPath", TextBox, "", 0, "Double Click will show current path/dir/file",
         "Type name of new file to be made! - Press F1 for more help"},

        {"Label11", Heading, "The List"},
        {"Command6", Button, "Copy", 41, "Copies selected rows from The List",
         "First select lines in the list above, then they are copied to clipboard! - Press F1 for more help"},
        {"Command7", Button, "Paste ", 41, "Paste to the List",
         "Paste from clipboard to the list above! - Press F1 for more help"},
        {"Command3", Button, "Add", 41, "Paste text from The Box to The List",
         "Adds text to 'The List' from 'The Box'! - Press F1 for more help"},
        {"Command5", Button, "Clear", 41, "Clears The List", "Will clear the list above - Press F1 for more help"},
        {"Command9", Button, "Delete 1st column"},
        {"List1", List, "", 41,
         "This is called \"The List\"  where files are shown and you may do a lot of things with it!",
         "Here files can be viewed! - Press F1 for more help"},
        {"Label15", Readout},
        {"Command8", Button, "Search", 0, "Searches for word from The Boxs in The List"},
        {"ViewWholeFile", Button, "View whole file", 0, "View whole file"},
        {"cmdCloseView", Button, "Close"},
        {"Label4", Readout},
    };
    // The window finds the widget of each of the workbench's text controls by its name, and binds it by its kind.
    static_assert(std::ranges::all_of(panelBoxes, [](const PanelBox& box) { return hasControlFor(controls, box); }));
    // The caller gets a view and not a copy, valid for as long as the program runs.
    return controls;
}

// The nearest match on the way up wins. For the viewport inside the DirPath editor, the viewport's
// own name matches nothing, its parent's does, and the result is the DirPath entry. The pointer is
// to the static table, so nobody has to free it.
const Control* controlOf(const QWidget* widget) {
    // A null widget skips the loop and gives null, so callers may pass on the result of childAt()
    // unchecked. The climb follows parents across window borders too, so a popup whose parent is a
    // control counts as a part of it.
    for (; widget; widget = widget->parentWidget()) {
        for (const Control& control : panelControls()) {
            // No entry has an empty name, so widgets that were never given an object name are
            // passed over.
            if (widget->objectName() == asQString(control.name)) return &control;
        }
    }
    // No widget up to the topmost parent has a name from the table.
    return nullptr;
}

}  // namespace corvilan
