// Thinning a pair file, and listing its units.

#include <optional>

#include "common/rows.h"
#include "common/sorting.h"
#include "pairs/choices.h"
#include "pairs/commands.h"

namespace corvilan::pairs {
namespace {

/// Takes links as they come, the strongest first. Without a limit on the degree it takes those that bring a new unit.
class SparseNetwork {
public:
    // Links must come strongest first, since a link once taken is never given up for a later one.
    explicit SparseNetwork(std::optional<std::int64_t> maxDegree) : maxDegree_(maxDegree) {}

    bool take(std::string_view left, std::string_view right) {
        // Both degrees are read before either is changed, so a new unit that is paired with itself
        // goes from 0 to 1, not to 2.
        const std::int64_t leftDegree = degreeOf(left);
        const std::int64_t rightDegree = degreeOf(right);
        // Without a limit, A-B is taken, then B-C because C is new; A-C is refused, since both
        // ends have links by then. Groups that have grown apart are never joined: after A-B and
        // C-D, B-C is refused. With a limit, both ends must have room.
        const bool taken =
            maxDegree_ ? hasRoom(leftDegree) && hasRoom(rightDegree) : leftDegree == 0 || rightDegree == 0;
        if (taken) {
            // Only a taken link counts. A refused one leaves both degrees as they were, so a
            // weaker link further down can still use the room.
            degrees_[left] = leftDegree + 1;
            setRightDegree(right, rightDegree + 1);
        }
        return taken;
    }

private:
    std::int64_t degreeOf(std::string_view unit) const {
        const std::optional<std::int64_t>* degree = degrees_.find(unit);
        if (!degree) return 0;
        // An entry without a number is not the same as no entry: the unit has been seen, but its
        // degree cannot be told, so the row fails rather than count as new.
        if (!*degree) throw RowError(concat(inQuotes(unit), " stands in an earlier row with more than three columns"));
        return **degree;
    }

    /// A right unit with further columns is new every time. If they hold any text, the bare unit's degree is unknown.
    void setRightDegree(std::string_view right, std::int64_t degree) {
        const std::string_view unit = firstColumn(right);
        // Trailing tabs and blanks are no text. After a right unit "B", TAB, "x", the entry for B
        // has no number, and a later row with a plain B ends in the error of degreeOf.
        const bool hasFurtherText = right.find_first_not_of("\t ", unit.size()) != npos;
        degrees_[unit] = hasFurtherText ? std::nullopt : std::optional(degree);
    }

    /// A new unit has room whatever the limit.
    bool hasRoom(std::int64_t degree) const { return degree == 0 || degree < *maxDegree_; }

    // Empty means no limit. hasRoom reads the value unchecked, so take may call it only when there
    // is one.
    std::optional<std::int64_t> maxDegree_;
    TextMap<std::optional<std::int64_t>> degrees_;
};

}  // namespace

/// Analyze > Select strongest links
void StrongestLinks_Click(Workbench& bench) {
    bench.describe(
        "Provided you have sorted pairs descending by strength I will select strongest links! The result will be in "
        "filename.gth");
    LineReader reader = bench.read(bench.currentFile());
    const Path output = bench.derivedPath("gth");
    bench.checkFilesFirst({}, {output});
    const bool limitsDegree = offer(bench,
                                    "Shall I  limit the total number of links at a node (max degree) to the number "
                                    "you have indicated in the Max number box?");
    const bool strengthAsOne = offer(bench, "If you wish I can print the strenght as 1, could be nice in some cases.");
    LineWriter& out = bench.write(output);
    // Without a limit this number goes unused. As a limit, 0 and 1 give the same network, because
    // a new unit has room anyway: each unit gets one link at most.
    const std::int64_t maxDegree = bench.maxNumber().orDefault("1").integer();

    SparseNetwork network(limitsDegree ? std::optional(maxDegree) : std::nullopt);
    reader.forEach([&](std::string_view row) {
        const auto [value, left, right] = splitPairRow(row);
        if (network.take(left, right)) out.row(strengthAsOne ? "1" : value, left, right);
    });
    bench.showResult(out.path(), lookAt(out.path()));
}

/// Analyze > Select pairs from pairlist
void SelectPairs_Click(Workbench& bench) {
    bench.describe(
        "This procedure selects pairs, from the file of your choice, containing at least two units from the in 'The "
        "List'. No tabs in the list - just the units one below the other! Remember to type in the new file name!");
    if (bench.typedPath().empty()) throw Refusal{"You must have a filename in Type new file name here!"};
    bench.setTrapText("You did something wrong!");
    LineReader reader = bench.read(bench.selectedFile());
    LineWriter& out = bench.writeTyped();
    // This changes The List itself, and it must come before the index is built, so that the index
    // holds the bare units.
    bench.list.removeFirstColumn();
    const TextIndex listed(bench.work(), bench.list.rows());

    std::int64_t found = 0;
    // Holds `found` by reference, so each call gives the count of that moment.
    const auto foundText = [&] { return concat("Found: ", found); };
    try {
        reader.forEach([&](std::string_view row) {
            if (const PairRow pair = splitPairRow(row); listed.contains(pair.left) && listed.contains(pair.right)) {
                out.line(row);
                ++found;
            }
            bench.progress(foundText);
        });
    } catch (const Error&) {
        // A failure past the first line still shows how many pairs were found up to there; the
        // error then goes on to the caller.
        if (reader.lineNumber() > 1) bench.setBox(foundText());
        throw;
    }
    bench.refreshAndSelectFirst(out.path());
    bench.setBox(concat(foundText(), "...when read: ", reader.lineNumber(), " Your new file is: ", bench.typedPath()));
}

/// Analyze > List units in pairs
void ListUnitsPairs_Click(Workbench& bench) {
    bench.describe(
        "To be sure that a matrix only contains units with co-occurrences run this procedure. Select the "
        "filename.coc.");
    LineReader reader = bench.read(bench.currentFile());
    LineWriter& out = bench.write(withEnding(reader.path(), "ccc"));
    reader.requireLines();
    TextMap<std::int64_t> counts;
    reader.forEach([&](std::string_view row) {
        const PairRow pair = splitPairRow(row);
        // Counts the rows a unit stands in, whatever the strength of the pair. A unit that is
        // paired with itself gets 2 for that row.
        ++counts[pair.left];
        ++counts[pair.right];
    });
    // The order is a list of indexes, which hold for the keys and the values alike.
    for (const std::uint32_t unit : textOrder(out.work(), counts.keys()))
        out.row(counts.values()[unit], counts.keys()[unit]);
    bench.showResult(out.path(), lookAt(out.path()));
}

}  // namespace corvilan::pairs
