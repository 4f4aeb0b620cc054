// From phrases to words.

#include "common/rows.h"
#include "common/stop_words.h"
#include "outfile/character_filter.h"
#include "outfile/commands.h"

namespace corvilan::outfile {
namespace {

/// A unit of one word is written even if it is a stop word.
void writeBlankSeparatedWords(std::string_view row, const TextIndex& stopWords, LineWriter& out) {
    const SplitRow columns = splitAtTab(row);
    if (columns.rest.find(' ') == npos) return out.line(row);
    forEachPiece(columns.rest, " ", [&](std::string_view word) {
        if (!word.empty() && !stopWords.contains(word)) out.row(columns.first, word);
    });
}

/// A real word is a run of two or more of the letters A to Z.
void writeRealWords(std::string_view row, LineWriter& out) {
    const auto [docnr, unit] = splitAtTab(row);
    for (std::size_t start = 0, end = 0; start < unit.size(); start = ++end) {
        while (end < unit.size() && isAsciiLetter(unit[end])) ++end;
        if (end - start >= 2) out.row(docnr, unit.substr(start, end - start));
    }
}

char addressCharacter(char c) { return isAsciiCapital(c) || c == '/' || c == ' ' ? c : CharacterFilter::dropped; }

}  // namespace

/// Edit out-files > Decompress blank separated out-file
void Decompressblank_Click(Workbench& bench) {
    bench.describe(
        "This procedure takes an out-file-type that contain substrings separated with a blank, and put each substring "
        "in one row. You can also chose to use the stopword list.\r\r"
        "Please, before you continue using the result of this routine, consider first using 'Keep only atz "
        "characters' and the 'Word stemmer-English'.");
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("nnu")});
    const bool useStopWords = bench.askYesNo(concat("Do you wish to use these stopwords? \r", builtInStopWords));
    const TextIndex stopWords = stopWordsOf(useStopWords ? builtInStopWords : " ");
    const Workbench::PassingPhase splitting(bench, "Splitting into words");
    editIntoDerivedFile(bench, "nnu",
                        [&](std::string_view row, LineWriter& out) { writeBlankSeparatedWords(row, stopWords, out); });
}

/// Edit out-files > List only real words in out-file
void DecompBlank_Click(Workbench& bench) {
    bench.describe("This procedure takes an out-file-type and tries to find real words in it!");
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("nnz")});
    if (!bench.ask("Do you want to keep strings together as in addresses?")) {
        return editIntoDerivedFile(bench, "nnz", writeRealWords);
    }
    CharacterFilter capitalsOf(addressCharacter);
    editIntoDerivedFile(bench, "nnz", [&](std::string_view row, LineWriter& out) {
        const auto [docnr, unit] = splitAtTab(row);
        const std::string_view address = capitalsOf(unit);
        // An address that has only a ZIP code in the country's place is American.
        out.line(docnr, '\t', address, address.ends_with('/') ? "USA" : "");
    });
}

}  // namespace corvilan::outfile
