// The two Start buttons that select by the rows of The List.

#include <algorithm>

#include "common/multi_matcher.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "import/doc_file.h"
#include "prep/commands.h"

namespace corvilan::prep {
namespace {

// Copies the records or rows that match a string of The List from a chosen file into the one whose
// name is typed. Each handler's lookup is built from The List once, then the input streams past it
// and hits are written in input order. A Tally counts each tested item and supplies both the
// progress text and the closing message in The Box.
constexpr std::string_view howToFillTheList =
    " You may fill the list by typing strings in 'The Box' and then press 'Add to List'-button, or just by importing "
    "a text-file with the strings using the file-manager and 'View'-button. Remember to type in the new doc-file name!";

struct Tally {
    std::string_view caption;
    std::int64_t selected = 0;
    std::int64_t read = 0;

    /// Returns `isSelected`.
    bool count(bool isSelected) {
        ++read;
        selected += isSelected;
        return isSelected;
    }

    std::string text() const {
        // An input without rows would mean a division by zero, so it is reported as 0%. With 1 of
        // 4 selected, the text after the caption is "1...when read: 4 25%".
        const double percent = read == 0 ? 0 : 100 * static_cast<double>(selected) / static_cast<double>(read);
        return concat(caption, selected, "...when read: ", read, ' ', roundToInteger(percent), '%');
    }
};

template <class Matches>
Tally copyMatchingRows(Workbench& bench, Matches matches) {
    LineReader reader = bench.read(bench.selectedFile());
    LineWriter& writer = bench.writeTyped();
    Tally tally{"Found: "};
    reader.forEach([&](std::string_view row) {
        if (tally.count(matches(row))) writer.line(row);
        bench.progress([&] { return tally.text(); });
    });
    // Ends the writing before Command4_Click selects and previews the output.
    writer.close();
    return tally;
}

// Compares only the part after the first tab: in a row of 12, a tab and Smith, the listed "Smith"
// is a hit and "Smi" is not.
Tally copyRowsWithListedUnit(Workbench& bench) {
    const TextIndex units(bench.work(), bench.list.rows());
    return copyMatchingRows(bench, [&](std::string_view row) { return units.contains(afterFirstTab(row)); });
}

// Searches the whole row, so a listed "12" also selects that row by its number.
Tally copyRowsWithListedText(Workbench& bench) {
    const MultiMatcher matcher(bench.work(), bench.list.rows());
    return copyMatchingRows(bench, [&](std::string_view row) { return matcher.occursIn(row); });
}

}  // namespace

/// Panel > Select documents > Start
void cmdStartSelect_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure selects documents containing any of the strings in 'The List', from the file of your choice.",
        howToFillTheList));
    LineReader reader = bench.read(bench.currentFile());
    LineWriter& writer = bench.writeTyped();
    const MultiMatcher matcher(bench.work(), bench.list.rows());
    const auto matches = [&](std::string_view line) { return matcher.occursIn(line); };
    Tally tally{"Found docs: "};
    forEachRecord(reader, [&](const DocRecord& record) {
        // any_of stops at the first matching line, but the whole record is written. Lines are
        // searched one by one, so a string must lie within a single line to count.
        if (tally.count(std::ranges::any_of(record.lines, matches))) writer.lines(record.lines);
        bench.progress([&] { return tally.text(); });
    });
    bench.refreshAndSelectFirst(bench.typedPath());
    bench.setBox(concat(tally.text(), ". Your new file is: ", bench.typedPath()));
}

/// Panel > Select rows > Start
void Command4_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure selects rows, from the file of your choice, containing any of the strings in 'The List'.",
        howToFillTheList));
    bench.protect(bench.selectedFile());
    bench.checkTypedOutput();
    const bool exact = bench.ask("Do you wish to select by exact match rather than substring match?");
    const Path output = bench.typedPath();
    const Tally tally = exact ? copyRowsWithListedUnit(bench) : copyRowsWithListedText(bench);
    if (!bench.selectFile(output)) bench.refreshAndSelectFirst(output);
    bench.preview(output);
    bench.setBox(concat(tally.text(), "  Your new file is: ", output));
}

}  // namespace corvilan::prep
