#include "common/rows.h"
#include "common/sorters.h"
#include "shell/commands.h"
#include "shell/panel_events.h"

namespace corvilan {
namespace {

constexpr std::string_view notFound = "Not found: ";
constexpr std::string_view searchedMark = " (searched ";  ///< after the text that was not found

/// Where a search looked, counted from 1 as the row number is: "(searched rows 1 to 501 of 501)". It goes round The
/// List once, so it looked in every row; the user may not know that The List ends there.
std::string whereSearched(const TheList& list) {
    const std::size_t rows = list.size();
    if (rows == 0) return concat(searchedMark, "no row: The List is empty)");
    const std::string searched = rows == 1 ? std::string("row 1") : concat("rows 1 to ", rows);
    return concat(searchedMark, searched, " of ", rows, ')');
}

/// What Search looks for: The Box's text without the blanks around it, and without the "Not found: " and the place
/// that a search left there. Typed text is sought in the encoding of each row.
class SoughtText {
public:
    explicit SoughtText(const Panel& panel) : typed_(panel.typed(&Panel::Text1)) {
        std::string_view box = typed_ ? typed_->utf8() : panel.Text1;
        if (box.starts_with(notFound)) {
            box.remove_prefix(notFound.size());
            box = box.substr(0, box.rfind(searchedMark));
        }
        text_ = trim(box);
        if (typed_) inWindows1252_ = windows1252FromUtf8(text_);
    }

    bool isEmpty() const { return text_.empty(); }

    bool isIn(const TheList& list, std::size_t row) const {
        if (!typed_) return !list[row].empty() && containsText(list[row], text_);
        const std::string_view text = list.shown(row);
        const bool inUtf8 = list.typed(row) || showsAsUtf8(text);
        return !text.empty() && containsText(text, inUtf8 ? text_ : inWindows1252_);
    }

    void sayNotFound(Panel& panel, std::string_view where) const {
        std::string text = concat(notFound, text_, where);
        if (typed_) return panel.type(&Panel::Text1, text);
        panel.Text1 = std::move(text);
    }

private:
    const TypedText* typed_;
    std::string_view text_;
    std::string inWindows1252_;
};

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
void Command3_Click(Workbench& bench) {
    if (const TypedText* typed = bench.panel.typed(&Panel::Text1)) return bench.list.addTyped(*typed);
    bench.list.add(bench.box());
}

/// Clear
void Command5_Click(Workbench& bench) { bench.list.clear(); }

/// Copy
void Command6_Click(Workbench& bench) {
    bench.describe(
        "Copies only selected rows from The List to clipboard!\r"
        "You may then switch to Excel or Word and paste there!");
    bench.setTrapText(concat("Well, the clipboard couldn't take more than:", bench.list.size(),
                             " rows\rYou may restart copy from the first line shown in The List!"));
    const TheList& list = bench.list;
    std::string text;
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (list.isMarked(row)) appendTo(text, list.shown(row), '\r');
    }
    bench.host().setClipboard(text);
}

/// Paste
void Command7_Click(Workbench& bench) {
    const std::string text = replaceText(bench.host().clipboard(), "\r\n", "\r");
    forEachPiece(dropLast(text, text.ends_with('\r') ? 1 : 0), "\r", [&](std::string_view row) {
        TypedText typed(row);
        if (typed.isBeyondAscii()) typed.encodeIn(bench.typedTextEncoding());
        bench.list.addTyped(std::move(typed));
    });
}

/// Search
void Command8_Click(Workbench& bench) {
    if (bench.box().empty()) bench.describe("Searches word in the Box in the List - Put a word in there!");
    const SoughtText sought(bench.panel);
    if (sought.isEmpty()) return;  // no word finds no row, and the current row stays where it is
    const TheList& list = bench.list;
    // From the row after the current one to the last, then from the first row to the current one, as a list's Find
    // next goes round: so a text in the first row is found again whichever row is current.
    const std::size_t rows = list.size();
    const std::size_t first = list.current() ? *list.current() + 1 : 0;
    for (std::size_t step = 0; step < rows; ++step) {
        const std::size_t row = (first + step) % rows;
        if (sought.isIn(list, row)) return List1_Click(bench, row);
    }
    sought.sayNotFound(bench.panel, whereSearched(list));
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
    inFile(input, [&] { Bubble(bench.work(), rows); });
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
