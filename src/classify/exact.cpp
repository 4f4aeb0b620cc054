// Classifying units that equal a key of the cla-file.

#include "classify/cla_file.h"
#include "classify/commands.h"
#include "classify/frame.h"
#include "common/text_index.h"

namespace corvilan::classify {
namespace {

using Unlisted = FirstLetterIndex::Unlisted;

// Finds a unit through a map from key to first row, yet fails on a row without key just where a
// search row by row would have met it. Units must come in the order of their file, because the
// start row of one can depend on the unit before it.
class ExactClassifier {
public:
    // The index is built from the member cla_, not from the parameter, which has been moved from
    // by then. So cla_ must stay declared before letters_.
    ExactClassifier(ClaFile cla, Unlisted unlisted) : cla_(std::move(cla)), letters_(cla_, unlisted) {
        for (std::size_t row = 0; row < cla_.size(); ++row) {
            cla_.work().report(row, cla_.size());
            // A row without key is only left out here; whether it is an error depends on the unit,
            // so classOf decides. Of several rows with one key, the first keeps its place.
            if (cla_.hasKey(row)) firstRows_.addIfNew(cla_.key(row), row);
        }
    }

    /// That of the first row whose key is the unit.
    std::optional<std::string_view> classOf(std::string_view unit) {
        const std::size_t* row = firstRows_.find(unit);
        // The hit itself lies outside the checked range. With start 10 and a hit at row 14, rows
        // 10 to 13 must have keys, while a keyless row 3 or 20 does no harm; a miss checks from 10
        // to the end. The call of startFor is needed for a miss too, as it remembers the start for
        // the next unit.
        cla_.requireKeys(letters_.startFor(unit), row ? *row : cla_.size());
        if (!row) return std::nullopt;
        return cla_.classOf(*row);
    }

private:
    ClaFile cla_;
    FirstLetterIndex letters_;
    TextMap<std::size_t> firstRows_;
};

/// Reads the cla-file and indexes its keys, each a stage of its own.
ExactClassifier readClassifier(LineReader claFile, Unlisted unlisted) {
    LongWork::Stages stages(claFile.work(), {{"reading", 3}, {"indexing", 2}});  // as measured
    stages.start("reading");
    ClaFile cla(std::move(claFile));
    stages.start("indexing");
    // The classifier is built in the return expression, while `stages` still exists, so the
    // reports of its constructor belong to the indexing stage.
    return {std::move(cla), unlisted};
}

/// The first unit has at least one character, be it a TAB.
SplitRow unitsOfPair(std::string_view row) {
    const std::string_view units = splitAtTab(row).rest;
    // Searching from 1 keeps the first unit from being empty. "3", TAB, "Brain", TAB, "Cell" gives
    // "Brain" and "Cell"; further TABs stay in the second unit. If nothing follows the value, the
    // search finds no TAB and the row is refused.
    const std::size_t tab = units.find('\t', 1);
    if (tab == npos) throw RowError("a pair row needs a value and two units, with TABs between them");
    return {units.substr(0, tab), units.substr(tab + 1)};
}

/// The first row with that key which the halving meets. In an unsorted file it may meet none.
std::optional<std::size_t> findByHalving(const ClaFile& cla, std::string_view unit) {
    // Without a row, key(0) would read past the end and size() - 1 would wrap around.
    cla.requireRows();
    const std::string_view firstKey = cla.key(0);
    const std::string_view lastKey = cla.key(cla.size() - 1);
    // A unit outside the range of the keys is a miss without any halving. The first and last rows
    // must therefore have keys, whatever the unit.
    if (lessText(unit, firstKey) || lessText(lastKey, unit)) return std::nullopt;
    for (std::size_t begin = 0, end = cla.size(); begin < end;) {
        // The range is half open, and begin < end keeps the subtraction from wrapping. With five
        // rows and the unit in row 3, the middle is 2, begin becomes 3, and the next middle, (3 +
        // 5 - 1) / 2, is 3. Only the rows visited need a key.
        const std::size_t middle = (begin + end - 1) / 2;
        const int order = compareText(unit, cla.key(middle));
        if (order == 0) return middle;
        if (order > 0) {
            // Both branches leave the middle out of the next range, so it shrinks each time and
            // the loop ends.
            begin = middle + 1;
        } else {
            end = middle;
        }
    }
    return std::nullopt;
}

/// The adjoining rows with the same key: those before the row, then those after it, the nearest first.
template <class Visit>
void forEachEqualNeighbour(const ClaFile& cla, std::size_t row, Visit visit) {
    const std::string_view key = cla.key(row);
    // Starting with i at the row and reading i - 1 keeps the unsigned index from passing below 0.
    // With equal keys in rows 4 to 7 and a hit at 5, the visits go to 4, 6 and 7; row 5 is left to
    // the caller.
    for (std::size_t i = row; i > 0 && equalText(cla.key(i - 1), key); --i) visit(cla[i - 1]);
    for (std::size_t i = row + 1; i < cla.size() && equalText(cla.key(i), key); ++i) visit(cla[i]);
}

}  // namespace

/// Add data classify > Add classification to out-file-exact match
void AddClass_Click(Workbench& bench) {
    bench.describe(descriptionWith(sameUnitsParagraph));
    refusePlaceholder(bench);
    // The lambda limits the life of the phase object to the reading and indexing, and the finished
    // classifier outlives it.
    ExactClassifier classifier = [&] {
        const Workbench::PassingPhase reading(bench, "Reading the classes");
        return readClassifier(readTypedFile(bench), Unlisted::AsPreviousUnit);
    }();
    Classification files(bench);
    std::int64_t found = 0;
    const auto progressText = [&] { return foundText(found, files.input.lineNumber()); };
    files.input.forEach([&](std::string_view row) {
        if (const auto unitClass = classifier.classOf(afterFirstTab(row))) {
            ++found;
            bench.progress(progressText);
            files.classified.line(docPrefix(row), *unitClass);
        } else {
            // A miss leaves the row unchanged in the cll-file, without the "Not found" text, so
            // that file gets one line for every row read.
            files.classified.line(row);
            files.unclassified.line(row);
        }
    });
    // The percentage needs at least one row read, which found > 0 ensures. Without a hit the
    // present text of the box is kept.
    finish(bench, (found > 0 ? progressText() : bench.box()) + files.summary(found));
}

/// Add data classify > Add classification to freq-pair-file
void AddPairFile_Click(Workbench& bench) {
    bench.describe(concat(
        "This procedure adds data to a file of the pair-format by taking data from a file that must have the same "
        "units (e.g. journal names) as the pair-file and sorted in ascending order.\r",
        layoutParagraph, '\r', replaceText(instructionParagraph, "outfile", "pair-file"), ' ', everyDocumentAdvice));
    refusePlaceholder(bench, "classification-file");
    ExactClassifier classifier = readClassifier(readTypedFile(bench), Unlisted::AsPreviousUnit);
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view row) {
        const SplitRow units = unitsOfPair(row);
        // Left and right are looked up in separate statements because the order matters: the right
        // unit may inherit the start row of the left one.
        const auto left = classifier.classOf(units.first);
        const auto right = classifier.classOf(units.rest);
        // Counts units, not rows: a pair adds 0, 1 or 2. One miss is enough to put the row in the
        // not-file, and two put it there only once.
        found += left.has_value() + right.has_value();
        bench.progress([&] { return foundText(found); });
        files.classified.row(row, left.value_or(notFound), right.value_or(notFound));
        if (!left || !right) files.unclassified.line(row);
    });
    bench.showResult(files.classified.path(), lookAt(files.classified.path()) + files.summary(found));
}

/// Add data classify > Binary search
void BinSearch_Click(Workbench& bench) {
    bench.describe(descriptionWith(
        "This procedure adds data to a file of the out-format by searching data in a file that must have the same "
        "units (e.g. journal names) as the out-file and sorted alphabetically in ascending order."));
    Classification::checkFirst(bench);
    const bool writeMisses = bench.ask("If I don't find what is searched, should i print that to the not-file?\"");
    const bool multipleHits = bench.ask("Should I look and print multiple hits");
    refusePlaceholder(bench, "classification file");
    // As measured on 10,000 classes and the references of 20,000 records.
    LongWork::Stages stages(bench.work(), {{"reading", 1}, {"searching", 99}});
    stages.start("reading");
    bench.phase(concat("I am now reading ", bench.typedPath(), " into memory"));
    const ClaFile cla(readTypedFile(bench));
    stages.start("searching");
    bench.phase("Now I am doing the binary search");
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view row) {
        const auto writeHit = [&](std::string_view claRow) { files.classified.row(row, claRow); };
        if (const auto hit = findByHalving(cla, afterFirstTab(row))) {
            // Counted once for each unit, however many neighbours are written after the hit.
            ++found;
            writeHit(cla[*hit]);
            // Without this, a key that stands in several rows gives only the one the halving met,
            // which need not be the first.
            if (multipleHits) forEachEqualNeighbour(cla, *hit, writeHit);
        } else if (writeMisses) {
            files.classified.row(row, "zzzz couldn't find");
            files.unclassified.line(row);
        }
    });
    bench.showResult(files.classified.path(), concat("look at: ", files.classified.path(), files.summary(found)));
}

/// Gives a row for each of a key's classes, which ";" parts, each without the blanks around it. No menu item starts
/// it.
void MultiClassify(Workbench& bench) {
    bench.describe(descriptionWith(sameUnitsParagraph) +
                   " Do observe that if there are multi-classifications in the class file that will generate one row "
                   "for each classification. Please, also consider removing dupicates!");
    refusePlaceholder(bench);
    const WorkTime stopwatch(bench);
    // Unlike the other exact commands, a unit with an unlisted first character starts at row 0
    // here, so its search also checks the leading rows for keys.
    ExactClassifier classifier = readClassifier(readTypedFile(bench), Unlisted::AtFirstRow);
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view row) {
        const auto classes = classifier.classOf(afterFirstTab(row));
        if (!classes) return files.missByRow(row);
        ++found;
        bench.progress([&] { return foundText(found); });
        // A class field "Physics; Optics" writes two lines, yet found has grown by only 1.
        forEachPiece(*classes, ";", [&](std::string_view oneClass) { files.classified.row(row, trim(oneClass)); });
    });
    finish(bench, concat("Sec: ", stopwatch.secondsText(), files.summary(found)));
}

}  // namespace corvilan::classify
