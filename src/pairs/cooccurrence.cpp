// Pairs of the units of each document, counted or written as they occur. A document is a run of kept rows with one
// docnr, so rows that are left out do not part it.

#include "common/rows.h"
#include "pairs/choices.h"
#include "pairs/commands.h"
#include "pairs/pair_counter.h"

namespace corvilan::pairs {
namespace {

constexpr std::string_view pairsAreMade = "The co-occurrence pairs are made. ";

/// Counts the kept rows. Only pairing needs a docnr, so a lone kept row may lack its TAB, but no other row can.
class KeptRows {
public:
    explicit KeptRows(const LineReader& reader) : reader_(reader) {}

    void keep(std::string_view row) {
        if (lineWithoutTab_ == 0 && row.find('\t') == npos) lineWithoutTab_ = reader_.lineNumber();
        if (++count_ > 1 && lineWithoutTab_ > 0) failAt(reader_.path(), lineWithoutTab_, "the row has no TAB");
    }

    std::int64_t count() const { return count_; }

private:
    const LineReader& reader_;
    std::int64_t count_ = 0;
    std::int64_t lineWithoutTab_ = 0;
};

/// Feeds out-file rows to a PairCounter, a group for each document.
class Cooccurrences {
public:
    explicit Cooccurrences(const LineReader& reader) : kept_(reader), counter_(reader.work()) {}

    void add(std::string_view row) {
        kept_.keep(row);
        const std::string_view docnr = firstColumn(row);
        const std::string_view unit = afterFirstTab(row);
        if (!equalText(docnr, docnr_)) {
            counter_.endGroup();
            docnr_ = docnr;
        }
        counter_.add(unit);
    }

    const PairCounter& counter() const { return counter_; }

private:
    KeptRows kept_;
    PairCounter counter_;
    std::string docnr_;
};

/// The stages of a command that makes a coc-file, declared where it starts, so that the counting, the sorting and the
/// writing of the pairs do not each take the whole of the share. As measured on 100,000 documents of 12 units each.
LongWork::Stages cocStages(Workbench& bench) {
    return {bench.work(), {{"reading", 9}, {"adding up", 64}, {"sorting pairs", 12}, {"writing", 15}}};
}

void makeCocFile(Workbench& bench, LongWork::Stages& stages, const PairCounter& counter) {
    const Path output = bench.derivedPath("coc");
    bench.checkFilesFirst({}, {output});
    stages.start("adding up");
    PairCounts counts = counter.count();
    stages.start("sorting pairs");
    sortStrongestFirst(bench.work(), counts.pairs);
    stages.start("writing");
    counter.write(counts.pairs, bench.write(output));
    bench.showResult(output, concat(pairsAreMade, lookAt(output), " Unique pairs: ", counts.distinct));
}

/// Writes docnr, TAB, unit, joint, unit for every two rows of a document, in the order (1,2), (1,3) ... (2,3) ...
class OccurrenceWriter {
public:
    OccurrenceWriter(LineWriter& out, char joint) : out_(out), joint_(joint) {}

    /// The pairs of a document's first row are written as its other rows arrive.
    void add(std::string_view row) {
        if (!document_.empty() && !equalText(splitAtTab(row).first, firstColumn(document_.front()))) endDocument();
        document_.add(row);
        if (document_.size() > 1) writePair(0, document_.size() - 1);
    }

    void endDocument() {
        for (std::size_t earlier = 1; earlier < document_.size(); ++earlier) {
            for (std::size_t later = earlier + 1; later < document_.size(); ++later) writePair(earlier, later);
        }
        document_.clear();
    }

private:
    void writePair(std::size_t earlier, std::size_t later) {
        out_.line(document_[earlier], joint_, afterFirstTab(document_[later]));
    }

    LineWriter& out_;
    char joint_;
    Rows document_;
};

/// Pairs the rows that `keeps` lets through, and says whether there were any.
template <class Keeps>
bool writeOccurrences(LineReader& reader, Keeps keeps, char joint, LineWriter& out) {
    OccurrenceWriter occurrences(out, joint);
    KeptRows kept(reader);
    reader.forEach([&](std::string_view row) {
        if (!keeps(row)) return;
        kept.keep(row);
        occurrences.add(row);
    });
    occurrences.endDocument();
    return kept.count() > 0;
}

}  // namespace

/// Analyze > Co-occurrence > Make pairs via listbox
void Makepairs_Click(Workbench& bench) {
    bench.checkFilesFirst({bench.selectedFile()}, {bench.derivedPath("coc")});
    const bool withFrequencies = askForFrequencySuffix(bench);
    bench.describe(
        "You must select a file of the type out, oux, jn1 etc, provided the selection of units were made using the "
        "corresponding frequency distribution file!");
    const Workbench::PassingPhase making(bench, "Making pairs");
    LongWork::Stages stages = cocStages(bench);
    stages.start("reading");
    LineReader reader = readUnlessCitFile(bench);
    reader.requireLines();
    const RowsByUnit listed = indexByUnit(bench.work(), bench.list.rows());
    Cooccurrences cooccurrences(reader);
    reader.forEach([&](std::string_view row) {
        const std::string_view* listRow = listed.find(afterFirstTab(row));
        if (!listRow) return;
        withFrequencies ? cooccurrences.add(concat(row, '$', listedFrequency(*listRow))) : cooccurrences.add(row);
    });
    if (cooccurrences.counter().empty()) failWithoutListedUnits(reader);
    makeCocFile(bench, stages, cooccurrences.counter());
}

/// Analyze > Co-occurrence > Make pairs via file > ...with co-occurrence frequencies
void MakePairsFile_Click(Workbench& bench) {
    bench.describe(
        "You must select a file of the type out, uot, oux, jn1 etc, provided the selection of units were made using "
        "the corresponding frequency distribution file!");
    LineReader reader = readUnlessCitFile(bench);
    bench.checkFilesFirst({}, {bench.derivedPath("coc")});
    const Workbench::PassingPhase making(bench, "Making pairs");
    LongWork::Stages stages = cocStages(bench);
    stages.start("reading");
    reader.requireLines();
    Cooccurrences cooccurrences(reader);
    reader.forEach([&](std::string_view row) { cooccurrences.add(row); });
    makeCocFile(bench, stages, cooccurrences.counter());
}

/// Analyze > Co-occurrence > Make pairs via file > ...don't count co-occurrence frequencies
void PairsNoFreq_Click(Workbench& bench) {
    bench.describe(
        "The idea is to make all pairs among units in a record, and keep the record number to enable adding of labels "
        "later on. You must select a file of the type out, oux, jn1 etc.! (If needed You should 'Make a new out-file' "
        "with 'Remove duplicates'!)");
    LineReader reader = readUnlessCitFile(bench);
    LineWriter& out = bench.write(bench.derivedPath("co2"));
    reader.requireLines();
    const auto everyRow = [](std::string_view) { return true; };
    writeOccurrences(reader, everyRow, '\t', out);
    bench.showResult(out.path(), concat(pairsAreMade, lookAt(out.path())));
}

/// Analyze > Co-occurrence > Make pairs for coco-analysis
void CocoPairs_Click(Workbench& bench) {
    bench.describe(
        "For the coco-analysis, I will print all pairs as they are formed in each document to filename.cco! That file "
        "can be used for Co-Co analysis. If you really want this answer YES!");
    LineReader reader = bench.read(bench.selectedFile());
    LineWriter& out = bench.write(bench.derivedPath("cco"));
    const RowsByUnit listed = indexByUnit(bench.work(), bench.list.rows());
    const auto isListed = [&](std::string_view row) { return listed.find(afterFirstTab(row)) != nullptr; };
    if (!writeOccurrences(reader, isListed, '-', out)) failWithoutListedUnits(reader);
    bench.showResult(out.path(), "Please, find the coco-pairs in file: " + out.path());
}

}  // namespace corvilan::pairs
