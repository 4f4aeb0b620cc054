// Finding the full forms that abbreviated units stand for.

#include <algorithm>

#include "classify/cla_file.h"
#include "classify/commands.h"
#include "classify/frame.h"
#include "classify/substring_index.h"
#include "classify/unit_cache.h"
#include "classify/wildcard_pattern.h"

namespace corvilan::classify {
namespace {

/// The words come with a blank before them, and so does the title.
bool wordsBeginInOrder(std::span<const std::string> words, std::string_view title) {
    // The blank before each word ties a match to the beginning of a title word. In " journal
    // chemistry", " j" is found at 0 and " ch" then at 8.
    std::size_t from = 0;
    for (const std::string& word : words) {
        const std::size_t at = findText(title, word, from);
        if (at == npos) return false;
        // One step past the blank is enough to keep the next word from matching at the same title
        // word again.
        from = at + 1;
    }
    return true;
}

/// Finds the journal title of which an abbreviation's words begin words, in their order.
class TitleFinder {
public:
    // The finder keeps a reference to `cla`, which must outlive it. The titles are indexed with a
    // blank in front, so that their first word can be found like the others.
    explicit TitleFinder(const ClaFile& cla)
        : cla_(cla),
          letters_(cla, FirstLetterIndex::Unlisted::AtFirstRow),
          titles_(cla.work(), cla.firstColumns(), " ") {}

    // A unit of one word takes the first title that begins with it; a unit of several words takes
    // the shortest title that fits. Misses are cached as well, as an empty row number.
    std::optional<std::size_t> rowFor(std::string_view unit) {
        if (const auto* known = cache_.find(unit)) return *known;
        const Reach reach = reachOf(unit.substr(0, 1));
        const bool isOneWord = unit.find(' ') == npos;
        const auto row = isOneWord ? firstBeginningWith(unit, reach) : shortestWithWords(unit, reach);
        // A one-word search stops at its hit, while the others look through the whole reach. Only
        // these fail if the reach was cut short by a row without a key; a reach that ended at a
        // later initial is no error.
        const bool comesToEnd = !row || !isOneWord;
        if (comesToEnd && reach.end < cla_.size() && !cla_.hasKey(reach.end)) cla_.failWithoutKey(reach.end);
        return cache_.keep(unit, row);
    }

private:
    // Limits units of several words only: a title of 999 characters can still be found, a longer
    // one cannot.
    static constexpr std::size_t longestTitle = 999;

    /// The rows that are looked at for one initial.
    struct Reach {
        // Half-open: `end` is the first row not looked at.
        std::size_t begin = 0;
        std::size_t end = 0;

        bool contains(std::size_t row) const { return row >= begin && row < end; }
    };

    /// Up to the first title with a later initial. Alphabets differ on V and W, so these two reach all rows.
    Reach reachOf(std::string_view initial) {
        if (const Reach* known = reaches_.find(initial)) return *known;
        const bool reachesAll = equalText(initial, "v") || equalText(initial, "w");
        // Relies on the titles being sorted by initial: a title that stands after one with a later
        // initial is not reached. Rows with an earlier initial do not end the reach, so the start
        // may lie before the first fitting title.
        const std::size_t begin = reachesAll ? 0 : letters_.startFor(initial);
        std::size_t end = begin;
        while (end < cla_.size() && cla_.hasKey(end) &&
               (reachesAll || !lessText(initial, cla_.key(end).substr(0, 1)))) {
            cla_.work().keepAlive();
            ++end;
        }
        // Kept for each initial, so that the rows are walked once and not for every unit.
        return reaches_[initial] = {begin, end};
    }

    std::optional<std::size_t> firstBeginningWith(std::string_view word, Reach reach) {
        // The blank follows the line start because the indexed titles begin with one. The key
        // itself has none, so the check below compares it with the bare word.
        const std::string beginning[] = {concat(SubstringIndex::lineStart, ' ', word)};
        for (const std::size_t row : titles_.candidatesFor(beginning)) {
            if (reach.contains(row) && startsWithText(cla_.key(row), word)) return row;
        }
        return std::nullopt;
    }

    /// Of equally long titles the last.
    std::optional<std::size_t> shortestWithWords(std::string_view unit, Reach reach) {
        std::vector<std::string> words;
        forEachPiece(unit, " ", [&](std::string_view word) { words.push_back(concat(' ', word)); });
        std::optional<std::size_t> best;
        std::size_t bestLength = longestTitle;
        for (const std::size_t row : titles_.candidatesFor(words)) {
            cla_.work().keepAlive();
            // The index only proposes rows; the word order is tested here, after the cheaper
            // tests. The limit shrinks with each hit, and `<=` lets a later title win a tie: of
            // lengths 30, 24 and 24 the third is taken.
            if (reach.contains(row) && cla_.key(row).size() <= bestLength && wordsBeginInOrder(words, titles_[row])) {
                best = row;
                bestLength = cla_.key(row).size();
            }
        }
        return best;
    }

    const ClaFile& cla_;
    FirstLetterIndex letters_;
    SubstringIndex titles_;
    TextMap<Reach> reaches_;
    UnitCache<std::optional<std::size_t>> cache_;
};

// The one place where the open end is set, so that the search and the texts written for a unit use
// the same pattern.
WildcardPattern openPattern(std::string_view unit) { return {unit, true}; }

/// Finds the keys that a unit's pattern matches, as far as the rows have keys.
class FullStringFinder {
public:
    // The indexed keys are the leading ones, so a row number in the index is also the row number
    // in the cla-file.
    FullStringFinder(const ClaFile& cla, bool allMatches)
        : work_(cla.work()), keys_(work_, cla.leadingKeys()), allMatches_(allMatches) {}

    /// Valid until the next call. In a unit that is no sound pattern, only the blanks and the open end are wildcards.
    std::span<const std::size_t> rowsFor(std::string_view unit) {
        if (const auto* known = cache_.find(unit)) return *known;
        const WildcardPattern pattern = openPattern(unit);
        std::vector<std::string> pieces = pattern.literalPieces();
        // Ties the first piece to the beginning of the key, as the pattern must match from there.
        // This needs at least one piece, even if it is empty.
        pieces.front().insert(pieces.front().begin(), SubstringIndex::lineStart);
        std::vector<std::size_t> rows;
        for (const std::size_t row : keys_.candidatesFor(pieces)) {
            work_.keepAlive();
            // A candidate holds the pieces, but only the pattern decides whether they stand as the
            // unit demands.
            if (!pattern.matches(work_, keys_[row])) continue;
            rows.push_back(row);
            if (!allMatches_) break;
        }
        // Read before the move, after which the capacity of `rows` can no longer be relied on.
        const std::size_t heldBytes = rows.capacity() * sizeof(std::size_t);
        return cache_.keep(unit, std::move(rows), heldBytes);
    }

private:
    LongWork& work_;
    SubstringIndex keys_;
    bool allMatches_;
    UnitCache<std::vector<std::size_t>> cache_;
};

/// `row` follows the line last read, for the log-file.
void matchWords(Workbench& bench, bool allMatches, std::string& row) {
    const ClaFile cla(readTypedFile(bench));
    // An error before the first unit is read then logs the last row of the cla-file.
    if (cla.size() > 0) row = cla.rows().back();
    FullStringFinder finder(cla, allMatches);
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view asRead) {
        // Set before the checks below, so that the log-file names the row at which they fail.
        // `unit` is a view into `row`, which must not change until the unit is dealt with.
        row = toLower(asRead);
        cla.requireRows();
        const std::string_view unit = afterFirstTab(row);
        const auto hits = finder.rowsFor(unit);
        for (const std::size_t hit : hits) files.classified.row(row, cla[hit]);
        // A search for all matches, or one without a hit, passes every row, so any row without a
        // key is an error. A search that stops at its first match does not look at the rows after
        // it.
        if (allMatches || hits.empty()) cla.requireKeys(0, cla.size());
        if (hits.empty()) {
            files.classified.row(row, notFound);
            files.unclassified.row(row, openPattern(unit).text());
        } else {
            // Counts matches, not units: a unit with three hits adds 3.
            found += std::ssize(hits);
            bench.progress(
                [&] { return concat("TOTAL N OF MATCHES: ", found, " LAST ONE FOR: ", openPattern(unit).text()); });
        }
    });
    bench.showResult(files.classified.path(), lookAt(files.classified.path()) + files.summary(found));
}

// A single word gets no open end, or it would match every longer string that merely begins with
// it.
bool isAbbreviationOf(LongWork& work, std::string_view unit, std::string_view other) {
    const bool hasSeveralWords = unit.find(' ') != npos;
    return WildcardPattern(unit, hasSeveralWords).matches(work, other);
}

}  // namespace

/// Add data classify > Match abbreviated journal with full title
void MatchAbbrFull_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure tries to find abbreviated journal titles from an out-file by searching in a file with full "
        "journal titles in the first column and something else in the second.\r",
        instructionParagraph));
    refusePlaceholder(bench);
    const ClaFile cla(readTypedFile(bench));
    // An empty title file fails here, through `FirstLetterIndex`, before `Classification` is set
    // up.
    TitleFinder titles(cla);
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view row) {
        const std::string_view unit = afterFirstTab(row);
        const auto hit = titles.rowFor(unit);
        if (!hit) return files.missByRow(row);
        ++found;
        files.classified.row(row, cla[*hit]);
        bench.progress([&] { return concat(unit, " found in ", cla.key(*hit)); });
    });
    bench.showResult(files.classified.path(), lookAt(files.classified.path()) + files.summary(found));
}

/// Add data classify > Match abbreviated words in full string
void MatchWordsInTitle_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure tries to find abbreviated words from an out-file by searching in a file with full strings in "
        "the first column and something else in the second.\r",
        instructionParagraph));
    refusePlaceholder(bench);
    const bool allMatches = bench.ask("Do you wish to print all matches?");
    checkFilesFirst(bench, {"cll", "not", "log"});
    const Path log = bench.derivedPath("log");
    // Declared outside the `try`, so that the handler can still read what `matchWords` stored
    // last.
    std::string lastRead;
    try {
        matchWords(bench, allMatches, lastRead);
    } catch (const Error&) {
        bench.write(log).line(lastRead);
        finish(bench, "LOOK AT: " + log);
        bench.setTrapText("Look at the log-file");
        // The log-file is an addition to the error, which still goes on to the caller.
        throw;
    }
}

/// Add data classify > Compare similar strings
void CompareSimilarStrings_Click(Workbench& bench) {
    bench.describe(
        "Compares strings in an out-file sorted alphabetically and if the shorter of two strings is an abbreviation "
        "of the longer, the shorter is made equal to the longer string. Makes filename.lux");
    LineReader input = bench.read(bench.useSelectedFile());
    LineWriter& output = bench.write(bench.derivedPath("lux"));
    input.requireLines();
    std::string earlier;
    input.forEach([&](std::string_view row) {
        const std::string_view unit = trim(afterFirstTab(row));
        // The first line has nothing to be compared with. `earlier` stays the same through a run
        // of matches, so each row is compared with the string that began the run and not with its
        // neighbour.
        if (input.lineNumber() > 1 && isAbbreviationOf(input.work(), earlier, unit))
            return output.line(docPrefix(row), earlier);
        output.line(row);
        earlier = unit;
    });
    finish(bench, "Look at " + output.path());
}

}  // namespace corvilan::classify
