// Classifying units by their edit distance to the keys of the cla-file.

#include <algorithm>

#include "classify/cla_file.h"
#include "classify/commands.h"
#include "classify/frame.h"
#include "classify/unit_cache.h"
#include "common/edit_distance.h"
#include "common/numbers.h"

namespace corvilan::classify {
namespace {

struct NearnessRules {
    std::int64_t minDistance = 0;
    std::int64_t maxDistance = 0;
    std::int64_t sharedLength = 0;  ///< a candidate is a row that begins with so many of the unit's characters
};

struct NearKey {
    std::size_t row;
    std::size_t distance;
    std::string similarity;
};

struct NearKeys {
    std::vector<NearKey> inBand;
    std::int64_t candidates = 0;
    bool anyWithinMax = false;
    std::size_t start = 0;
    std::optional<std::size_t> keylessRow;  ///< the candidate at which the search broke off
};

double similarity(std::string_view a, std::string_view b, std::size_t distance) {
    if (distance == 0) return 1;
    return 1 - static_cast<double>(distance) / static_cast<double>(std::max(a.size(), b.size()));
}

class NearKeyFinder {
public:
    NearKeyFinder(const ClaFile& cla, NearnessRules rules)
        : cla_(cla), rules_(rules), letters_(cla, FirstLetterIndex::Unlisted::AsPreviousUnit) {
        const auto beginning = [&](std::size_t row) { return beginningOf(cla[row]); };
        for (std::size_t row = 1; row <= cla.size(); ++row) {
            cla.work().keepAlive();
            if (row == cla.size() || lessText(beginning(row), beginning(row - 1))) runEnds_.push_back(row);
        }
    }

    /// Valid until the next call.
    const NearKeys& find(std::string_view unit) {
        const std::size_t start = rules_.sharedLength == 0 ? 0 : letters_.startFor(unit);
        if (const NearKeys* known = cache_.find(unit); known && known->start == start) return *known;
        NearKeys near;
        near.start = start;
        forEachCandidate(beginningOf(unit), start, [&](std::size_t row) {
            if (!cla_.hasKey(row) && !near.keylessRow) near.keylessRow = row;
            if (!near.keylessRow) measure(unit, row, near);
        });
        const std::size_t heldBytes = near.inBand.capacity() * 2 * sizeof(NearKey);
        return cache_.keep(unit, std::move(near), heldBytes);
    }

private:
    std::string_view beginningOf(std::string_view text) const {
        return text.substr(0, static_cast<std::size_t>(rules_.sharedLength));
    }

    /// The rows with that beginning, from `start` up to the first row that sorts after it.
    template <class Visit>
    void forEachCandidate(std::string_view beginning, std::size_t start, Visit visit) const {
        const auto order = [&](std::string_view row) {
            return compareText(row.substr(0, beginning.size()), beginning);
        };
        const auto rows = cla_.rows().begin();
        std::size_t row = start;
        for (auto end = std::upper_bound(runEnds_.begin(), runEnds_.end(), start); end != runEnds_.end(); ++end) {
            cla_.work().keepAlive();
            row = std::partition_point(rows + row, rows + *end, [&](auto text) { return order(text) < 0; }) - rows;
            for (; row < *end; ++row) {
                if (order(cla_[row]) > 0) return;
                visit(row);
            }
        }
    }

    void measure(std::string_view unit, std::size_t row, NearKeys& near) const {
        cla_.work().keepAlive();
        ++near.candidates;
        if (rules_.maxDistance < 0) return;
        const std::string_view key = cla_.key(row);
        const auto distance = distanceWithin(cla_.work(), unit, key, static_cast<std::size_t>(rules_.maxDistance));
        if (!distance) return;
        near.anyWithinMax = true;
        if (std::cmp_less(*distance, rules_.minDistance)) return;
        near.inBand.push_back({row, *distance, formatNumber(similarity(unit, key, *distance))});
    }

    const ClaFile& cla_;
    NearnessRules rules_;
    FirstLetterIndex letters_;
    std::vector<std::size_t> runEnds_;  // of the stretches in which the rows' beginnings ascend: one in a sorted file
    UnitCache<NearKeys> cache_;
};

NearnessRules askForRules(Workbench& bench) {
    MessageBox box;
    box.title = "Calculation of Levenshtein Distance between strings. Make your choice of workload!";
    box.text =
        "Levenshtein Distance (LD) between two strings (source and target) will be calculated, as well as a "
        "normalized LD=1-LD/max(len(source), len(taget).\r\r"
        "First, remember to set min and max LD to be printed! (Default values set in Min number=0, and Max "
        "number=10).\r\r"
        "To reduce workload, I will only compare strings with the same first characters as indicated in the Any "
        "number box (default=5).";
    box.buttons = Buttons::OkCancel;
    bench.confirm(box);
    const NumberBox min = bench.minNumber().orDefault("0");
    const NumberBox max = bench.maxNumber().orDefault("10");
    const NumberBox shared = bench.anyNumber().orDefault("5");
    return {min.integer(), max.integer(), shared.integer()};
}

}  // namespace

/// Add data classify > Add classifications using Levenshtein distances
void AddLevenshtein_Click(Workbench& bench) {
    bench.describe(descriptionWith(sameUnitsParagraph));
    refusePlaceholder(bench);
    Classification::checkFirst(bench);
    const NearnessRules rules = askForRules(bench);
    const ClaFile cla(readTypedFile(bench));
    NearKeyFinder finder(cla, rules);
    Classification files(bench);
    std::int64_t candidates = 0;
    const auto progressText = [&] { return foundText(candidates, files.input.lineNumber()); };
    files.input.forEach([&](std::string_view row) {
        if (rules.sharedLength < 0) bench.anyNumber().fail("the number of first characters cannot be negative");
        const NearKeys& near = finder.find(afterFirstTab(row));
        if (near.candidates > 0) {
            candidates += near.candidates;
            bench.progress(progressText);
        }
        for (const NearKey& key : near.inBand) files.classified.row(row, cla[key.row], key.distance, key.similarity);
        if (near.keylessRow) cla.failWithoutKey(*near.keylessRow);
        if (!near.anyWithinMax) files.missByRow(row);
    });
    finish(bench, (candidates > 0 ? progressText() : bench.box()) + files.summary(candidates));
}

}  // namespace corvilan::classify
