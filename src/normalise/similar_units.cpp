// Pairs of lines whose units lie within some edit distance of each other.

#include <algorithm>
#include <vector>

#include "common/edit_distance.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "normalise/commands.h"

namespace corvilan::normalise {
namespace {

// Holds views only, so the text behind `row` must outlive the Line. That is why compareNeighbours
// copies the odd line and compareBlocks keeps `rows` beside `lines`.
struct Line {
    explicit Line(std::string_view row) : text(row), unit(afterFirstTab(row)) {}

    std::string_view text;
    std::string_view unit;
};

/// Whether `longer` begins with the first word of `shorter` and holds its other words in their order. A single word
/// must be all of it.
bool abbreviates(std::string_view shorter, std::string_view longer) {
    // "Univ Lund" against "University of Lund": the first word ends at 4, "Lund" is sought from
    // there and found at 14, and the position ends at 18, so the answer is yes.
    std::size_t position = shorter.find(' ');
    if (position == npos) return equalText(shorter, longer);
    if (!startsWithText(longer, shorter.substr(0, position))) return false;
    forEachPiece(shorter.substr(position + 1), " ", [&](std::string_view word) {
        position = findText(longer, word, position);
        // Moving behind the match keeps the words in order. npos must stay as it is, since adding
        // to it would wrap round to a small position that looks like a match.
        if (position != npos) position += word.size();
    });
    return position != npos;
}

/// Writes the pairs whose distance lies between the two bounds.
struct PairReport {
    // Inclusive: 0 lets pairs of equal units through, 1 leaves them out.
    std::int64_t lowest;
    std::int64_t highest;
    LineWriter& out;

    void compare(const Line& earlier, const Line& later) const {
        // A negative bound admits no pair, and the cast below would turn it into a huge one.
        if (highest < 0) return;
        std::string_view shorter = earlier.unit;
        std::string_view longer = later.unit;
        // From here on `longer` has at least the length of the other, which the divisor below and
        // abbreviates rely on.
        if (shorter.size() > longer.size()) std::swap(shorter, longer);
        const auto distance = distanceWithin(out.work(), shorter, longer, static_cast<std::size_t>(highest));
        // cmp_less compares by value. With a plain <, a lowest of -1 would become a huge unsigned
        // number and suppress the pairs.
        if (!distance || std::cmp_less(*distance, lowest)) return;
        // Distance 2 with a longer unit of 8 bytes gives 1 - 2/8 = 0.75. Two empty units count as
        // equal, which also avoids 0/0.
        const double similarity =
            longer.empty() ? 1 : 1 - static_cast<double>(*distance) / static_cast<double>(longer.size());
        out.row(earlier.text, later.text, *distance, formatNumber(similarity),
                abbreviates(shorter, longer) ? "Substring match" : "Not substring match");
    }
};

/// Lines 1 and 2, 3 and 4, and so on. Returns the summary.
std::string compareNeighbours(Workbench& bench, LineReader& reader, const PairReport& report) {
    std::int64_t compared = 0;
    const auto progress = [&] { return concat(compared, " lines compared."); };
    std::string earlier;
    reader.forEach([&](std::string_view row) {
        // An odd line only waits for its partner. A last line without one is not compared, so five
        // lines give a count of 4.
        if (reader.lineNumber() % 2 == 1) {
            earlier = row;
            return;
        }
        report.compare(Line(earlier), Line(row));
        compared += 2;
        bench.progress(progress);
    });
    return (compared > 0 ? progress() : bench.box()) + " I'm ready!";
}

/// Each line with those after it, as long as they begin like it. A shorter unit shortens the beginning that must
/// agree, for the lines after it too. Returns the summary.
std::string compareBlocks(Workbench& bench, LineReader& reader, std::size_t prefixLength, const PairReport& report) {
    // The summary at the end uses lines.size() - 1 as an index, which would wrap round if there
    // were no lines.
    reader.requireLines();
    const Rows rows = reader.readAll();
    const std::vector<Line> lines(rows.begin(), rows.end());
    const auto progress = [&](std::size_t index) { return concat(index + 1, " lines compared: ", lines[index].unit); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Starts afresh for each line. A length of 0 makes it empty, so that the line is compared
        // with all those after it.
        std::string_view prefix = lines[i].unit.substr(0, prefixLength);
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            bench.work().keepAlive();
            // Must come before the test, or a unit shorter than the prefix could never begin with
            // it. For "Alpha", "Alp", "Alpine" and length 5 the prefix shrinks to "Alp", so
            // "Alpha" is compared with "Alpine" too.
            prefix = prefix.substr(0, lines[j].unit.size());
            // The first mismatch ends the block, so lines that begin alike must stand together, as
            // they do in a sorted file.
            if (!startsWithText(lines[j].unit, prefix)) break;
            report.compare(lines[i], lines[j]);
        }
        bench.progress([&] { return progress(i); });
    }
    return progress(lines.size() - 1);
}

bool askForAllComparisons(Workbench& bench) {
    return bench.confirm({
        .text = "Levenshtein Distance (LD) between two strings (source and target) will be calculated on the basis of "
                "an alphabetically sorted out-file, as well as a normalized LD=1-LD/max(len(source), len(taget).\r\r"
                "First, remember to set min and max LD to be printed! (Default values set in Min number=0, and Max "
                "number=10).\r\r"
                "Answering NO will only compare closest rows in the out-file.\r\r"
                "Answering YES will make all possible comparisons and is extremely time consuming for long lists.\r"
                "To reduce workload, I will only compare strings with the same first characters as indicated in the "
                "Any number box (default=5).",
        .buttons = Buttons::YesNoCancel,
        .title = "Calculation of Levenshtein Distance between strings. Make your choice of workload!",
        .defaultAnswer = Answer::Yes,
    });
}

}  // namespace

/// Edit out-files > Levenshtein Distance calculation
void Levenshtein_Click(Workbench& bench) {
    LineReader reader = bench.read(bench.useSelectedFile());
    bench.checkFilesFirst({}, {bench.derivedPath("ouz")});
    const bool inBlocks = askForAllComparisons(bench);
    bench.minNumber().orDefault("0");
    bench.maxNumber().orDefault("10");
    bench.anyNumber().orDefault("5");
    const std::int64_t lowest = bench.minNumber().integer();
    const std::int64_t highest = bench.maxNumber().integer();
    const std::int64_t prefixLength = bench.anyNumber().integer();
    // Only compareBlocks uses this number. Cast to an unsigned size, a negative one would become
    // huge and demand agreement over the whole unit.
    if (inBlocks && prefixLength < 0) bench.anyNumber().fail("the number of characters cannot be negative");

    LineWriter& out = bench.write(bench.derivedPath("ouz"));
    const PairReport report{lowest, highest, out};
    const std::string summary = inBlocks ? compareBlocks(bench, reader, static_cast<std::size_t>(prefixLength), report)
                                         : compareNeighbours(bench, reader, report);
    bench.refreshFiles();
    bench.preview(out.path());
    bench.setBox(concat(summary, "  ", lookAt(out.path())));
}

}  // namespace corvilan::normalise
