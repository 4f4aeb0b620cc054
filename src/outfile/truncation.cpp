// Cutting units at a length or at a substring.

#include "common/rows.h"
#include "outfile/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::outfile {
namespace {

/// A cut at the n-th occurrence of a substring, or at the farthest one if there are fewer.
struct Truncation {
    bool countFromLeft;
    bool keepLeft;
    std::int64_t occurrence;
    std::string substring;

    /// npos if the substring does not occur. Occurrences may overlap from the left, but not from the right.
    std::size_t cutIn(std::string_view unit) const {
        std::size_t cut = countFromLeft ? findText(unit, substring) : findLastText(unit, substring);
        for (std::int64_t found = 1; cut != npos && found < occurrence; ++found) {
            const std::size_t next =
                countFromLeft ? findText(unit, substring, cut + 1) : findLastText(unit.substr(0, cut), substring);
            if (next == npos) break;
            cut = next;
        }
        return cut;
    }

    void operator()(std::string_view row, LineWriter& out) const {
        const std::string_view unit = trim(afterFirstTab(row));
        const std::size_t cut = cutIn(unit);
        if (cut == npos) return out.line(row);
        out.line(docPrefix(row), trim(keepLeft ? unit.substr(0, cut) : unit.substr(cut + substring.size())));
    }
};

}  // namespace

/// Edit out-files > Keep Min/ Max number of characters
void KeepChar_Click(Workbench& bench) {
    bench.describe(
        "Makes a new out-file leaving strings no longer than the number indicated in Max Number box. (Default=1000)\r\r"
        "If you wish to skip strings with less than a given number of characters, indicate that in the Min number "
        "box.(Default=0)");
    bench.maxNumber().orDefault("1000");
    const std::int64_t shortest = bench.minNumber().orDefault("0").integer();
    const std::int64_t longest = bench.maxNumber().integer();
    if (longest < 0) bench.maxNumber().fail("a number of characters cannot be negative");
    const auto writeCutUnit = [&](std::string_view row, LineWriter& out) {
        const std::string_view prefix = docPrefix(row);
        const std::string_view unit = prefix.empty() ? row : row.substr(prefix.size(), longest);
        if (!row.empty() && std::ssize(unit) >= shortest) out.line(prefix, unit);
    };
    const Path output = editRows(bench, bench.useSelectedFile(), bench.derivedPath("chr"), writeCutUnit);
    bench.showResult(output, lookAtWithBlankFirst(output));
}

/// Edit out-files > Truncate from right or left
void TruncateRight_Click(Workbench& bench) {
    bench.describe(
        "Makes a truncated string defined by:\r"
        "(1) the number of occurences indicated in 'Min number' box (default=1)\r"
        "(2) a substring indicated in  'Max number' box (default=,)");
    const Path input = bench.useSelectedFile();
    const Path output = bench.derivedPath("tru");
    bench.checkFilesFirst({input}, {output});
    const Truncation truncation{
        .countFromLeft = bench.ask("Do you wish to truncate from left rather than from right"),
        .keepLeft = bench.ask("Do you wish to print from left rather than from right"),
        .occurrence = bench.minNumber().orDefault("1").integer(),
        .substring = bench.maxNumber().orDefault(",").text(),
    };
    editRows(bench, input, output, truncation);
    bench.showEvenIfHidden(output, lookAtWithBlankFirst(output));
}

}  // namespace corvilan::outfile
