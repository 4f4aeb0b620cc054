#include "common/rows.h"
#include "common/sorters.h"
#include "shell/commands.h"
#include "shell/panel_events.h"

namespace corvilan {
namespace {

/// Replaces The List by the selected file's first lines, and says whether that was all of it.
bool viewSelectedFile(Workbench& bench, std::size_t mostLines) {
    bench.list.clear();
    LineReader reader = bench.read(bench.useSelectedFile());
    while (bench.list.size() < mostLines && !reader.atEnd()) {
        const std::string_view line = *reader.next();
        if (line.find('\n') != npos) refuseLineFeeds();
        bench.list.add(line);
    }
    return reader.atEnd();
}

}  // namespace

/// View file
void cmdViewData_Click(Workbench& bench) { viewSelectedFile(bench, 1001); }

/// View whole file
void ViewWholeFile_Click(Workbench& bench) {
    if (!viewSelectedFile(bench, TheList::capacity)) {
        bench.inform(concat("The file is too big! Can not take more than:", bench.list.size(), " rows"));
    }
}

/// Close
void cmdCloseView_Click(Workbench& bench) { bench.list.clear(); }

/// Add
void Command3_Click(Workbench& bench) { bench.list.add(bench.box()); }

/// Clear
void Command5_Click(Workbench& bench) { bench.list.clear(); }

/// Copy
void Command6_Click(Workbench& bench) {
    bench.describe(
        "Copies only selected rows from The List to clipboard!\r"
        "You may then switch to Excel or Word and paste there!");
    bench.setTrapText(concat("Well, the clipboard couldn't take more than:", bench.list.size(),
                             " rows\rYou may restart copy from the first line shown in The List!"));
    std::string text;
    for (const std::string_view row : bench.list.markedRows()) appendTo(text, row, '\r');
    bench.host().setClipboard(text);
}

/// Paste
void Command7_Click(Workbench& bench) {
    const std::string text = replaceText(bench.host().clipboard(), "\r\n", "\r");
    forEachPiece(dropLast(text, text.ends_with('\r') ? 1 : 0), "\r",
                 [&](std::string_view row) { bench.list.add(row); });
}

/// Search
void Command8_Click(Workbench& bench) {
    if (bench.box().empty()) bench.describe("Searches word in the Box in the List - Put a word in there!");
    const TheList& list = bench.list;
    for (std::size_t row = list.current() ? *list.current() + 1 : 0; row < list.size(); ++row) {
        if (!list[row].empty() && containsText(list[row], trim(bench.box()))) return List1_Click(bench, row);
    }
}

/// Delete 1st column
void Command9_Click(Workbench& bench) { bench.list.removeFirstColumn(); }

/// Keeps the values of the rows that have the current row's first column.
void KeyValuesToList(Workbench& bench) {
    TheList& list = bench.list;
    const std::string_view key = list.current() ? docPrefix(list[*list.current()]) : "";
    std::vector<std::string_view> values;
    for (const std::string_view row : list.rows()) {
        if (!row.empty() && startsWithText(row, key)) values.push_back(afterFirstTab(row));
    }
    list.replace(values);
}

void ViewSortedBySecond(Workbench& bench) {
    const Path input = bench.useSelectedFile();
    LineReader reader = bench.read(input);
    reader.requireLines();
    Rows rows = reader.readAll();
    inFile(input, [&] { Bubble(rows); });
    for (const std::string_view row : rows) bench.list.add(row);
}

void cmdManual_Click(Workbench& bench) {
    bench.list.clear();
    bench.read(bench.inDataFolder("manual.txt")).forEach([&](std::string_view line) { bench.list.add(line); });
}

void keepMarkedRowsViaClipboard(Workbench& bench) {
    for (const Handler button : {Command6_Click, Command5_Click, Command7_Click}) {
        if (bench.call(button) == Outcome::Failed) throw Cancelled{};
    }
}

}  // namespace corvilan
