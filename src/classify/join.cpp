// Joining two files that are sorted on their first columns.

#include "classify/commands.h"
#include "classify/frame.h"
#include "common/numbers.h"

namespace corvilan::classify {
namespace {

// Both key types offer the same two functions, so joinSorted works with either. The files must be
// sorted in the order that compare gives.
struct TextKeys {
    static std::string_view of(std::string_view row) { return splitAtTab(row).first; }
    static int compare(std::string_view a, std::string_view b) { return compareText(a, b); }
};

struct NumberKeys {
    static std::int64_t of(std::string_view row) { return toInteger(splitAtTab(row).first); }
    // Comparing instead of subtracting avoids overflow for numbers that lie far apart.
    static int compare(std::int64_t a, std::int64_t b) { return (a > b) - (a < b); }
};

/// The second file only moves forward, and stays at the first of its rows with one key.
template <class Keys>
void joinSorted(LineReader& first, LineReader& second, LineWriter& joined, LineWriter& unmatched) {
    // Guarantees the first line, which the next statement takes without a test.
    second.requireLines();
    std::string partner(*second.next());
    first.forEach([&](std::string_view row) {
        const auto key = Keys::of(row);
        const auto order = [&] { return Keys::compare(key, second.located([&] { return Keys::of(partner); })); };
        int lastOrder = order();
        // With first keys 2, 2, 5 and second keys 1, 2, 4, 5, the first row moves the partner from
        // 1 to 2, the second matches the same partner, and the third moves on to 5. Of several
        // partners with one key only the first is joined. At the end of the second file its last
        // row stays the partner, so larger keys go to the unmatched file.
        for (; lastOrder > 0 && !second.atEnd(); lastOrder = order()) partner = *second.next();
        lastOrder == 0 ? joined.row(row, partner) : unmatched.line(row);
    });
}

}  // namespace

/// Add data classify > Combine two files
void AddTwoOut_Click(Workbench& bench) {
    bench.describe(
        "This procedure combines two files, by comparing the first column of each file, and add the data from each if "
        "there is a match. Both files must be sorted ascending before you apply this routine. Select the first file "
        "and put the second file name in 'New file name'. The new file will be in filename.two! You could also use "
        "this routine to search units from one list in the other. If not found, look at the *.not file.");
    const Path current = bench.currentFile();
    const Path joinedPath = withEnding(current, "two");
    const Path unmatchedPath = withEnding(current, "not");
    bench.checkFilesFirst({current, bench.typedPath()}, {joinedPath, unmatchedPath});
    const bool alphabetical = bench.ask("Are data sorted alphabetically rather than numerically?");
    LineReader first = bench.read(current);
    // Both inputs are opened before the outputs, so an empty file box ends the command before
    // anything is written.
    LineReader second = readTypedFile(bench);
    auto [joined, unmatched] = bench.writeAll(joinedPath, unmatchedPath);
    (alphabetical ? joinSorted<TextKeys> : joinSorted<NumberKeys>)(first, second, joined, unmatched);
    bench.showResult(joinedPath,
                     concat(lookAt(joinedPath), "   and at: ", unmatchedPath, "  for those that were not found."));
}

}  // namespace corvilan::classify
