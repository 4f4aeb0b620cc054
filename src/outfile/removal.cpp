// Removing brackets, a given text or unwanted characters from each row.

#include "common/encoding.h"
#include "common/rows.h"
#include "outfile/character_filter.h"
#include "outfile/commands.h"
#include "outfile/row_frame.h"

namespace corvilan::outfile {
namespace {

/// A "[" is closed by the next "]", so brackets do not nest. What follows a pair is trimmed.
void writeWithoutBrackets(std::string_view row, LineWriter& out) {
    for (std::size_t open, close; (open = row.find('[')) != npos && (close = row.find(']', open)) != npos;) {
        out.write(row.substr(0, open));
        row = trim(row.substr(close + 1));
    }
    out.line(row);
}

/// Keeps the letters from a to z of the locale's order, in lower case, with blanks, TABs and perhaps digits.
class PlainText {
public:
    explicit PlainText(bool keepDigits) : filter_([=](char c) { return resultOf(c, keepDigits); }) {}

    /// The view is valid until the next call.
    std::string_view operator()(std::string_view text) {
        const std::string_view kept = trim(filter_(text));
        if (isAscii(kept)) return kept;
        return lowered_ = toLower(kept);
    }

private:
    /// Only ASCII letters are lowered here: any other byte may be part of a UTF-8 sequence.
    static char resultOf(char c, bool keepDigits) {
        if (c == '-') return ' ';
        if (isAsciiLetter(c)) return lowerChar(c);
        const bool kept = c == ' ' || c == '\t' || isBetween(c, 'a', 'z') || (keepDigits && isBetween(c, '0', '9'));
        return kept ? c : CharacterFilter::dropped;
    }

    CharacterFilter filter_;
    std::string lowered_;
};

}  // namespace

/// Edit out-files > Remove [..] from whole field
void RemoveBrackets_Click(Workbench& bench) {
    bench.describe(
        "This procedure removes [brackets content] from an out-file made using 'Whole field intact' and puts the "
        "result in filename.wcm");
    const Path output = bench.derivedPath("wcm");
    bench.checkFilesFirst({bench.currentFile()}, {output});
    bench.ask("I will remove bracket contents");  // Yes and No both go on.
    editRows(bench, bench.currentFile(), output, writeWithoutBrackets);
    bench.showResult(output, lookAt(output));
}

/// Edit out-files > Remove what's in the Box from file (also with replace)
void Removeexclamation_Click(Workbench& bench) {
    bench.describe(
        "This procedure deletes a string that's in 'The Box' from the selected file and puts data in filename.wcm! "
        "Can also replace!");
    const Path output = bench.derivedPath("wcm");
    const bool replace = bench.ask("Do you wish to replace with what's in 'Type new file name here'?");
    const std::string replacement = replace ? bench.typedText() : "";
    const std::string sought = bench.box();
    const Workbench::PassingPhase removing(bench, "Removing the text");
    LineReader reader = bench.read(bench.currentFile());
    LineWriter& out = bench.writeOrRewrite(output);
    reader.forEach([&](std::string_view row) { out.line(replaceText(row, sought, replacement)); });
    bench.showEvenIfHidden(output, lookAt(output));
}

/// Edit out-files > Keep only 0-9 and A-Z characters
void KeepAZ_Click(Workbench& bench) {
    bench.describe("Makes a new text file leaving only 0-9, A-Z characters, blanks and tabs.");
    const Path input = bench.useSelectedFile();
    const Path output = bench.derivedPath("atz");
    bench.checkFilesFirst({input}, {output});
    const bool keepDigits = !bench.ask("Do wish to exclude 0-9 characters?");
    PlainText plainTextOf(keepDigits);
    const auto writePlainText = [&](std::string_view row, LineWriter& out) {
        const std::size_t untouched = keepDigits ? 0 : firstTab(row) + 1;
        out.line(row.substr(0, untouched), plainTextOf(row.substr(untouched)));
    };
    editRows(bench, input, output, writePlainText);
    bench.showResult(output, lookAtWithBlankFirst(output));
}

}  // namespace corvilan::outfile
