// Randomised networks in which every unit keeps its number of links.

#include <array>
#include <memory>
#include <numeric>

#include "common/prefetch.h"
#include "common/rows.h"
#include "mapping/commands.h"

namespace corvilan::mapping {
namespace {

/// The rows of a pair file that a round has not drawn yet.
class Pool {
public:
    Pool(const Rows& rows, std::mt19937_64& random) : rows_(rows), random_(random), ahead_(random), left_(rows.size()) {
        std::iota(left_.begin(), left_.end(), std::size_t{0});
        for (std::uint64_t& number : upcoming_) number = ahead_();
    }

    std::size_t size() const { return left_.size(); }
    bool empty() const { return left_.empty(); }

    PairRow draw() {
        // Large pair files do not fit the processor's caches, and the draws land anywhere in them.
        if (left_.size() > lead) {
            prefetch(&left_[placeAhead(lead - 1)]);
            prefetch(std::to_address(rows_.begin() + left_[placeAhead(lead / 2)]));
            prefetch(rows_[left_[placeAhead(lead / 4)]].data());
        }
        const std::uint64_t number = random_();
        upcoming_[drawn_++ % lead] = ahead_();
        std::swap(left_[number % left_.size()], left_.back());
        const std::size_t index = left_.back();
        left_.pop_back();
        try {
            return splitPairRow(rows_[index]);
        } catch (RowError& error) {
            error.row = static_cast<std::int64_t>(index) + 1;
            throw;
        }
    }

private:
    /// How many draws ahead the memory of a row is asked for. A copy of the generator runs that far ahead of it.
    static constexpr std::size_t lead = 16;

    /// The place in `left_` of the draw `steps` ahead, if the pool has not changed by then, as it mostly has not.
    std::size_t placeAhead(std::size_t steps) const {
        return upcoming_[(drawn_ + steps) % lead] % (left_.size() - steps);
    }

    const Rows& rows_;
    std::mt19937_64& random_;
    std::mt19937_64 ahead_;
    std::array<std::uint64_t, lead> upcoming_{};  // the numbers of the next draws, the next one at drawn_ % lead
    std::size_t drawn_ = 0;
    std::vector<std::size_t> left_;
};

void writeInTextOrder(std::string_view a, std::string_view b, LineWriter& out) {
    lessText(b, a) ? out.row('1', b, a) : out.row('1', a, b);
}

/// Exchanges the ends of two links. A last link that has no partner stays as it is.
void rewireTwo(Pool& pool, bool undirected, LineWriter& out) {
    const PairRow first = pool.draw();
    if (pool.empty()) return out.row('1', first.left, first.right);
    const PairRow second = pool.draw();
    if (undirected) {
        writeInTextOrder(first.left, second.left, out);
        writeInTextOrder(first.right, second.right, out);
    } else {
        out.row('1', first.left, second.right);
        out.row('1', second.left, first.right);
    }
}

}  // namespace

/// Edit out-files > Random rewiring of pairs
void RandomRewiring_Click(Workbench& bench) {
    bench.describe(
        "This procedure randomly pick two edges from a pair-list, na-nb and ma-mb, and rewire them to na-ma and nb-mb, "
        "and then print to filename.rew");
    LineReader reader = bench.read(bench.currentFile());
    const Path output = bench.derivedPath("rew");
    bench.checkFilesFirst({}, {output});
    const bool undirected = bench.ask(
        "Answer YES if you have an undirected network (will swap within pairs alphabetically, B - A becomes A - B) or "
        "NO if you have a directed network.");
    LineWriter& out = bench.write(output);
    if (bench.maxNumber().empty() || bench.maxNumber().integer() > 0) reader.requireLines();
    const Rows rows = reader.readAll();
    const std::int64_t swaps = bench.maxNumber().orDefault(concat(rows.size())).integer();

    std::int64_t round = 0;
    do {
        ++round;
        Pool pool(rows, bench.state.random);
        for (std::int64_t swap = 0; swap < swaps && !pool.empty(); ++swap) {
            inFile(reader.path(), [&] { rewireTwo(pool, undirected, out); });
            bench.progress(
                [&] { return concat("N of pairs left to sample: ", pool.size(), "   in round no: ", round); });
        }
        bench.setBox(concat(round, "  rounds made"));
    } while (bench.askYesNo("Do you wish make another round of sample rewiring?"));
    bench.showResult(out.path(), lookAt(out.path()));
}

}  // namespace corvilan::mapping
