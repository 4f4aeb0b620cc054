// From an out-file to a frequency distribution (.cit) or a new out-file (.oux).

#include "common/long_work.h"
#include "frequency/commands.h"
#include "frequency/distribution.h"
#include "frequency/min_frequency.h"

namespace corvilan::frequency {
namespace {

/// Keeps the last text, since neighbouring rows mostly have one weight.
class WeightFormatter {
public:
    // The reference stays good only until the next call with another weight, which overwrites the
    // text.
    const std::string& operator()(Weight weight) {
        // The exchange stores the new weight and compares the old one in a single step. The
        // initial -1 equals no real weight, so the first call does format.
        if (std::exchange(last_, weight) != weight) text_ = formatWeight(weight);
        return text_;
    }

private:
    Weight last_ = -1;
    std::string text_;
};

bool makesOutFile(const Workbench& bench) { return bench.isTicked(Option::MakeNewOutFile); }

// Reads the tick box at each call, so the box must not change between the checks in introduce and
// the writing of the result.
Path resultPath(const Workbench& bench) { return bench.derivedPath(makesOutFile(bench) ? "oux" : "cit"); }

// Does all that can stop a run before the selected file is opened: a missing unit type, a missing
// file, or a result that would replace its own source. Both Start commands call it first, and
// nothing has been written when it throws.
void introduce(Workbench& bench) {
    if (bench.unitType().empty()) {
        bench.inform(
            "You must select type of unit. Use 'Whole string' if you have not decided to analyze a part of the rows "
            "in the out-file!");
        throw Cancelled{};
    }
    bench.setTrapText("You did something wrong! Sure you selected file and type of units?");
    const Path result =
        resultPath(bench);  // a missing file goes to the trap before any box, and leaves The Box as it was
    // A count of a count would turn every count into 1; a new out-file may be made from a new out-file.
    if (!makesOutFile(bench)) bench.checkFilesFirst({bench.selectedFile()}, {result});
    bench.phase("Please wait!");
    if (makesOutFile(bench)) {
        bench.describe(
            "You selected 'make new out-file'! No frequencies will be made. New out-file will have the extension "
            "oux! Please, consider removing duplicates!");
    } else {
        bench.describe(
            "This procedure calculates frequency distributions according to the selection of units made.\r\r"
            "However, I must admit that taking the out-file into Excel, provided that it is loaded completely in "
            "Excel, and make a Pivot-table might be faster.\r"
            "Still, you may need to consider 'Removing duplicates' and 'Make a new outfile'.");
    }
}

// Recognises the type by its extractor function, so it works whatever name the user picked. Other
// types get no box.
void explainJournalTest(Workbench& bench, Extractor extract) {
    if (extract == Getscitedjournal || extract == Getscitedjournalyear) {
        bench.inform("A journal reference has a volume, with or without a page:\rSMITH J, 1999, V12, P34, J DOC",
                     Icon::Information);
    } else if (extract == Getscitednonjournal || extract == Getscitednonjournalyear) {
        bench.inform("A non-journal reference has no volume:\rSMITH J, 1999, SOME BOOK", Icon::Information);
    }
}

/// The last chance to cancel. Only then is a row that belongs to no document an Error.
void confirmFractions(Workbench& bench, const LineReader& reader, const UnitTally& tally, std::string_view text) {
    // The line number is that of the first unit without a docnr, 0 if there was none. Such a row
    // has no document to share a weight with, so its fraction would mean nothing.
    bench.describe(text);
    if (tally.lineWithoutTab > 0) failAt(reader.path(), tally.lineWithoutTab, "the row has no TAB");
}

// Writes each unit while the rows are still being read, so nothing but the current document is
// held in memory. The result can be the very file being read, when a new out-file is made from a
// new out-file.
void writeOutFile(Workbench& bench, LineReader& reader, const UnitList& units) {
    const Path output = resultPath(bench);
    // As a replacement it leaves no trace if a later row is faulty or the question below is cancelled.
    LineWriter& writer = bench.rewrite(output);
    WeightFormatter fraction;
    const UnitTally tally = units.read(reader, bench.list, [&](const UnitRow& row) {
        if (units.fractionalize) {
            writer.line(row.docPart, row.unit, '\t', fraction(row.weight));
        } else {
            writer.line(row.docPart, row.unit);
        }
    });
    if (units.fractionalize) {
        confirmFractions(
            bench, reader, tally,
            "Fractions will appear to the right in the new out-file. No frequencies will be made. New out-file will "
            "have the extension oux! Please, consider removing duplicates!");
    }
    if (tally.rowCount == 0) {
        // The replacement is given up when failEmpty throws. A run without fractions therefore
        // opens the result for writing here, but not where it is also the input, whose rows would
        // be lost.
        if (!units.fractionalize && !bench.isInput(output)) bench.write(output);
        units.failEmpty(reader, tally);
    }
    bench.showEvenIfHidden(output, lookAt(output) + withoutYearText(tally) + fromScopusText(tally));
}

void writeEntries(LineWriter& writer, std::span<const Distribution::Entry> entries, bool withDecimals) {
    constexpr std::size_t lead = 16;  // the units lie scattered in memory
    WeightFormatter sum;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        writer.work().report(i, entries.size());
        // Asks for the text 16 entries ahead, so that it is likely to be in the cache when its
        // turn comes. The test keeps the index inside the span for the last 16 entries.
        if (i + lead < entries.size()) prefetchText(entries[i + lead].unit);
        const auto [weight, unit] = entries[i];
        // Without fractions each row weighs wholeWeight, so the division is exact: three rows sum
        // to 3 * wholeWeight and are written as 3.
        withDecimals ? writer.row(sum(weight), unit) : writer.row(weight / wholeWeight, unit);
    }
}

enum class Summary { Full, WithoutUnique };

// Counts everything in memory first and opens the result last, unlike writeOutFile, because no
// count is final before the last row.
void writeCitFile(Workbench& bench, LineReader& reader, const UnitList& units, Summary summary) {
    const WorkTime stopwatch(bench);
    const Path output = resultPath(bench);
    LongWork& work = bench.work();
    // Read once, so that the share planned for sorting and the decision to sort cannot disagree.
    const bool sorts = bench.isTicked(Option::SortDescending);
    // As measured on the references of 100,000 records.
    LongWork::Stages stages(work, {{"reading", 68}, {"counting", 25}, {"sorting", sorts ? 3.0 : 0.0}, {"writing", 4}});
    stages.start("reading");
    Distribution distribution(work);
    const UnitTally tally = units.read(reader, bench.list, [&](const UnitRow& row) { distribution.add(row); });
    if (units.fractionalize) {
        confirmFractions(bench, reader, tally,
                         "Fractions will used for frequencies. Please, consider removing duplicates!");
    }
    if (tally.rowCount == 0) units.failEmpty(reader, tally);

    // Opened only after every row has been read, the question answered and at least one unit
    // found. A faulty row or a cancel before this point leaves an earlier cit-file as it was.
    LineWriter& writer = bench.write(output);
    stages.start("counting");
    // Entries below the Min number are dropped before sorting, so the sort handles only what will
    // be written. An empty Min number gives 0 and keeps them all.
    auto entries = distribution.reaching(MinFrequency(bench));
    if (sorts) {
        stages.start("sorting");
        sortLargestFirst(work, entries);
    }
    stages.start("writing");
    writeEntries(writer, entries, units.fractionalize);

    std::string text = concat(units.fractionalize ? "View file: " : "View file:", output);
    appendTo(text, " Sec:", stopwatch.secondsText(), " Units:", tally.rowCount);
    // Units counts the rows that were tallied, but Unique counts the entries left after the Min
    // number. Counts of 5, 2 and 1 with a Min of 2 give Units: 8 and Unique: 2.
    if (!units.fractionalize && summary == Summary::Full) appendTo(text, " Unique:", entries.size());
    text += withoutYearText(tally);
    text += fromScopusText(tally);
    bench.showResult(output, std::move(text));
}

LineReader openSelectedFile(Workbench& bench) {
    LineReader reader = bench.read(bench.selectedFile());
    bench.phase(concat("Processing! File size in bytes: ", fileSize(reader.path())));
    return reader;
}

// The tick boxes for duplicates and fractions are read here into one UnitList, which both kinds of
// result share, so reading and writing follow the same choices.
void writeResult(Workbench& bench, LineReader& reader, const UnitType& type, Summary summary) {
    bench.state.NumericWithinDoc = false;
    const UnitList units{type, bench.isTicked(Option::RemoveDuplicates), bench.isTicked(Option::Fractionalize)};
    makesOutFile(bench) ? writeOutFile(bench, reader, units) : writeCitFile(bench, reader, units, summary);
}

}  // namespace

/// The Start button
void Command2_Click(Workbench& bench) { NewFrequencies(bench); }

// Replaces an existing result without asking. The one-click presets also end up here through
// Command2_Click, after they have made Prep's out-file the current file.
void NewFrequencies(Workbench& bench) {
    introduce(bench);
    const UnitType type = unitTypeNamed(bench.unitType());
    LineReader reader = openSelectedFile(bench);
    writeResult(bench, reader, type, Summary::Full);
}

/// Start for the basic unit types, which asks before it replaces a file.
void NewFrequencies2(Workbench& bench) {
    introduce(bench);
    const UnitType type = basicUnitTypeNamed(bench.unitType());
    // Asked before the file is opened and before the journal box, so a refusal costs no work.
    bench.confirmOverwrite(resultPath(bench));
    LineReader reader = openSelectedFile(bench);
    explainJournalTest(bench, type.extract);
    writeResult(bench, reader, type, Summary::WithoutUnique);
}

}  // namespace corvilan::frequency
