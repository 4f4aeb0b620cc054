// Weighted direct citations: a link weighs 1, plus the number of records that cite both of its records, plus the
// number of records that both of them cite.

#include "citation/commands.h"
#include "common/long_work.h"
#include "common/numbers.h"
#include "common/sorters.h"
#include "common/sorting.h"
#include "pairs/commands.h"
#include "pairs/pair_counter.h"

namespace corvilan::citation {
namespace {

/// The weights of the links, whichever way a pair of docnrs is written.
class LinkWeights {
public:
    /// The rows are sorted, and outlive the weights.
    LinkWeights(LongWork& work, std::span<const std::string_view> links) : work_(work), links_(links) {
        for (const std::string_view link : links) {
            work_.keepAlive();
            const auto [citing, cited] = splitAtTab(link);
            pairOfLink_.push_back(pairs_.intern(keyOf(citing, cited)));
        }
        weights_.assign(pairs_.size(), 1);
    }

    /// A pair that is no link is passed over. The pairs are looked up a batch at a time.
    void add(std::string_view a, std::string_view b, std::int64_t count) {
        waitingKeys_.add(keyOf(a, b));
        waitingCounts_.push_back(count);
        if (waitingKeys_.size() == TextIndex::batchSize) addWaiting();
    }

    /// Ordered by pair, so that the links of two records that cite each other stand together.
    void write(LineWriter& out) {
        addWaiting();
        std::vector<std::string_view> keys;
        for (const TextIndex::Id id : pairOfLink_) keys.push_back(pairs_[id]);
        for (const std::uint32_t index : textOrder(work_, keys)) out.row(weights_[pairOfLink_[index]], links_[index]);
    }

private:
    void addWaiting() {
        std::vector<TextIndex::Id> ids;
        pairs_.findBatch(std::span(waitingKeys_.begin(), waitingKeys_.end()), ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != TextIndex::missing) weights_[ids[i]] = checkedSum(weights_[ids[i]], waitingCounts_[i]);
        }
        waitingKeys_.clear();
        waitingCounts_.clear();
    }

    std::string_view keyOf(std::string_view a, std::string_view b) {
        if (lessText(b, a)) std::swap(a, b);
        key_.clear();
        appendTo(key_, a, '\t', b);
        return key_;
    }

    LongWork& work_;
    std::span<const std::string_view> links_;
    TextIndex pairs_;
    std::vector<TextIndex::Id> pairOfLink_;
    std::vector<std::int64_t> weights_;
    std::string key_;
    Rows waitingKeys_;
    std::vector<std::int64_t> waitingCounts_;
};

/// Groups the cited records by the record that cites them, a repeated link once.
pairs::PairCounter citedTogether(LongWork& work, std::span<const std::string_view> sortedLinks) {
    pairs::PairCounter counter(work);
    std::string_view previous;
    for (const std::string_view link : sortedLinks) {
        work.keepAlive();
        if (!equalText(docPrefix(link), docPrefix(previous))) counter.endGroup();
        if (!equalText(link, previous)) counter.add(afterFirstTab(link));
        previous = link;
    }
    return counter;
}

Rows sortInPlace(Workbench& bench, const Path& file) {
    const Workbench::PassingPhase phase(bench, "Sorting the links");
    LineReader reader = bench.read(file);
    reader.requireLines();
    LongWork::Stages stages(bench.work(), {{"reading", 10}, {"sorting", 60}, {"writing", 30}});  // as measured
    stages.start("reading");
    Rows rows = reader.readAll();
    stages.start("sorting");
    BubbDuplicate(bench.work(), rows);
    stages.start("writing");
    LineWriter& out = bench.rewrite(file);
    out.lines(rows);
    out.close();
    return rows;
}

}  // namespace

/// Analyze > Citations among docs > Weigthed Direct Citations (WDC)
void WDC_Click(Workbench& bench) {
    bench.describe(
        "Provided you have made citations among docs, this procedure will calculate weigthed direct citations (WDC) "
        "from a lin-file.");
    const Path linFile = bench.currentFile();
    if (!endsWithText(linFile, "lin")) throw Refusal{"You must select a lin-file!"};
    const Path couplingFile = bench.derivedPath("cou");
    LongWork& work = bench.work();
    // As measured on the links of 100,000 records, here and below.
    LongWork::Stages parts(work, {{"sorting the links", 29}, {"shared units", 85}, {"weighing", 95}});
    parts.start("sorting the links");
    const Rows links = sortInPlace(bench, linFile);
    parts.start("shared units");
    if (bench.call(pairs::SharedFast_Click) != Outcome::Completed) return;
    parts.start("weighing");
    bench.phase("Now yor file is sorted ascending:" + bench.currentFile());

    LongWork::Stages stages(work, {{"links", 9},
                                   {"coupling", 19},
                                   {"cocitation", 42},
                                   {"weighing", 15},
                                   {"sorting", 3},
                                   {"cocitations", 4},
                                   {"weights", 9}});
    stages.start("links");
    LinkWeights weights = inFile(linFile, [&] { return LinkWeights(work, links); });
    stages.start("coupling");
    bench.read(couplingFile).forEach([&](std::string_view row) {
        const auto [count, a, b] = splitPairRow(row);
        weights.add(a, b, toInteger(count));
    });
    stages.start("cocitation");
    const pairs::PairCounter counter = citedTogether(work, links);
    pairs::CountedPairs cocitations = counter.count().pairs;
    stages.start("weighing");
    for (std::size_t i = 0; i < cocitations.size(); ++i) {
        work.report(i, cocitations.size());
        const auto [count, a, b] = cocitations[i];
        weights.add(counter.spelling(a), counter.spelling(b), count);
    }
    stages.start("sorting");
    pairs::sortStrongestFirst(work, cocitations);

    const Path output = withEnding(linFile, "wdc");
    bench.checkFilesFirst({}, {output});
    stages.start("cocitations");
    counter.write(cocitations, bench.write(withEnding(linFile, "coc")));
    stages.start("weights");
    weights.write(bench.write(output));
    bench.showResult(output, "The Weighted Direct Citations are in file: " + output);
}

}  // namespace corvilan::citation
