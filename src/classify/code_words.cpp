// Looking for the keys of the cla-file inside the units.

#include <algorithm>

#include "classify/cla_file.h"
#include "classify/commands.h"
#include "classify/frame.h"
#include "classify/unit_cache.h"
#include "common/multi_matcher.h"
#include "common/text_index.h"

namespace corvilan::classify {
namespace {

using RowNumbers = std::vector<std::size_t>;

TextMap<RowNumbers> rowsByKey(const ClaFile& cla, std::size_t rowCount) {
    TextMap<RowNumbers> rows;
    for (std::size_t row = 0; row < rowCount; ++row) {
        cla.work().keepAlive();
        if (cla.hasKey(row)) rows[cla.key(row)].push_back(row);
    }
    return rows;
}

/// Passes over the part of a unit in which no key can begin, several times faster than a matcher reads it. It knows the
/// hashes of the keys' first characters, as many as the shortest key has, and rolls such a hash along the unit.
class KeyStartFilter {
public:
    explicit KeyStartFilter(std::span<const std::string_view> keys) {
        for (const std::string_view key : keys) {
            if (!key.empty()) width_ = std::min(width_, key.size());
        }
        for (std::size_t i = 0; i < width_; ++i) leavingWeight_ *= multiplier;
        for (const std::string_view key : keys) isKeyStart_[hashOfStart(key) >> shift] = true;
    }

    std::string_view fromFirstPossibleKey(std::string_view unit) const {
        if (unit.size() < width_) return {};
        std::uint64_t hash = hashOfStart(unit);
        for (; !isKeyStart_[hash >> shift]; unit.remove_prefix(1)) {
            if (unit.size() == width_) return {};
            hash = (hash + (valueOf(unit[width_]) - valueOf(unit[0]) * leavingWeight_)) * multiplier;
        }
        return unit;
    }

private:
    static constexpr std::uint64_t multiplier = 0xD6E8FEB86659FD93;
    static constexpr int shift = 42;

    static std::uint64_t valueOf(char c) { return codeOf(lowerChar(c)); }

    std::uint64_t hashOfStart(std::string_view text) const {
        std::uint64_t hash = 0;
        for (const char c : text.substr(0, width_)) hash = (hash + valueOf(c)) * multiplier;
        return hash;
    }

    std::size_t width_ = 32;
    std::uint64_t leavingWeight_ = 1;
    std::vector<bool> isKeyStart_ = std::vector<bool>(std::size_t{1} << (64 - shift));
};

/// Visits, once for each distinct key that a unit holds, the ascending rows with that key. Every unit holds the empty
/// key.
class KeyFinder {
public:
    /// Among the first `rowCount` rows.
    KeyFinder(const ClaFile& cla, std::size_t rowCount)
        : rows_(rowsByKey(cla, rowCount)),
          matcher_(cla.work(), rows_.keys()),
          filter_(rows_.keys()),
          emptyKey_(rows_.find("")),
          lastSeen_(rows_.size()) {}

    template <class Visit>
    void forEachKeyAtStart(std::string_view unit, Visit visit) const {
        if (emptyKey_) visit(*emptyKey_);
        matcher_.forEachMatchAtStart(unit, [&](std::size_t key) { visit(rows_.values()[key]); });
    }

    template <class Visit>
    void forEachKey(std::string_view unit, Visit visit) {
        if (emptyKey_) visit(*emptyKey_);
        ++searches_;
        matcher_.forEachMatch(filter_.fromFirstPossibleKey(unit), [&](std::size_t key, std::size_t) {
            if (std::exchange(lastSeen_[key], searches_) != searches_) visit(rows_.values()[key]);
        });
    }

private:
    TextMap<RowNumbers> rows_;
    MultiMatcher matcher_;
    KeyStartFilter filter_;
    const RowNumbers* emptyKey_;
    std::vector<std::int64_t> lastSeen_;  // by key: the search that last met it
    std::int64_t searches_ = 0;
};

class PrefixClassifier {
public:
    explicit PrefixClassifier(LineReader claFile)
        : cla_(std::move(claFile)),
          letters_(cla_, FirstLetterIndex::Unlisted::AsPreviousUnit),
          keys_(cla_, cla_.size()) {}

    /// That of the first row, from the unit's start row on, whose key begins the unit.
    std::optional<std::string_view> classOf(std::string_view unit) {
        const std::size_t start = letters_.startFor(unit);
        std::size_t hit = cla_.size();
        keys_.forEachKeyAtStart(unit, [&](const RowNumbers& rows) {
            const auto row = std::lower_bound(rows.begin(), rows.end(), start);
            if (row != rows.end()) hit = std::min(hit, *row);
        });
        cla_.requireKeys(start, hit);
        if (hit == cla_.size()) return std::nullopt;
        return cla_.classOf(hit);
    }

private:
    ClaFile cla_;
    FirstLetterIndex letters_;
    KeyFinder keys_;
};

struct CodeWordRules {
    bool firstHitOnly = false;
    bool atStartOnly = false;
};

class CodeWords {
public:
    CodeWords(const ClaFile& cla, CodeWordRules rules)
        : cla_(cla), rules_(rules), keys_(cla, cla.leadingKeys().size()) {}

    /// Visits the rows whose key the unit holds, in their order, and tells whether there was any.
    template <class Visit>
    bool forEachHit(std::string_view unit, Visit visit) {
        cla_.requireRows();
        const RowNumbers& hits = hitsOf(unit);
        for (const std::size_t row : hits) visit(row);
        if (hits.empty() || !rules_.firstHitOnly) cla_.requireKeys(0, cla_.size());
        return !hits.empty();
    }

private:
    /// Following a key to its end is the slow part of a search, so only units with hits are remembered.
    const RowNumbers& hitsOf(std::string_view unit) {
        if (const RowNumbers* known = cache_.find(unit)) return *known;
        collectHits(unit);
        return hits_.empty() ? hits_ : cache_.keep(unit, hits_, hits_.size() * sizeof(std::size_t));
    }

    void collectHits(std::string_view unit) {
        hits_.clear();
        if (unit.empty()) return;
        const auto collect = [&](const RowNumbers& rows) {
            hits_.insert(hits_.end(), rows.begin(), rules_.firstHitOnly ? rows.begin() + 1 : rows.end());
        };
        rules_.atStartOnly ? keys_.forEachKeyAtStart(unit, collect) : keys_.forEachKey(unit, collect);
        if (hits_.size() < 2) return;
        std::sort(hits_.begin(), hits_.end());
        if (rules_.firstHitOnly) hits_.resize(1);
    }

    const ClaFile& cla_;
    CodeWordRules rules_;
    KeyFinder keys_;
    RowNumbers hits_;
    UnitCache<RowNumbers> cache_{4 << 20};
};

}  // namespace

/// Add data classify > Add classification to outfile - sub-substring match
void SubsubstringMatch_Click(Workbench& bench) {
    bench.describe(descriptionWith(
        "This procedure adds data to a file of the out-format by taking data from a file that must have at least a "
        "starting substring as the out-file and sorted in ascending order."));
    refusePlaceholder(bench);
    const WorkTime stopwatch(bench);
    PrefixClassifier classifier(readTypedFile(bench));
    classifyByDocnr(bench, stopwatch, [&](std::string_view unit) { return classifier.classOf(unit); });
}

/// Add data classify > Search a codeword in string
void Codewordsearch_Click(Workbench& bench) {
    bench.describe(
        "This procedure searches all words from the first column of the 'new file name' (classification file) for "
        "every word of the selected file.");
    refusePlaceholder(bench);
    Classification::checkFirst(bench);
    CodeWordRules rules;
    rules.firstHitOnly = bench.askYesNo("Stop searching at first occurrence?");
    rules.atStartOnly = bench.askYesNo("Only accept hits from first position");
    const bool wholeRows = bench.askYesNo("Shall I print all info in the matches - can be much!");
    const ClaFile cla(readTypedFile(bench));
    CodeWords codeWords(cla, rules);
    Classification files(bench);
    std::int64_t found = 0;
    files.input.forEach([&](std::string_view row) {
        const bool isFound = codeWords.forEachHit(afterFirstTab(row), [&](std::size_t hit) {
            ++found;
            bench.progress([&] { return concat(foundText(found), "  ", row); });
            wholeRows ? files.classified.row(row, cla[hit]) : files.classified.line(docPrefix(row), cla.classOf(hit));
        });
        if (!isFound) files.missByDocnr(row);
    });
    finish(bench, concat("Found: ", found));
}

}  // namespace corvilan::classify
