/*
 * Groups pairs into clusters in one pass and then sorts the result for the report. Each name gets
 * an id that indexes units_, where a unit is new, waiting in a slot of bench_, or in a cluster,
 * and it never goes back to an earlier state. add picks its branch by the states of both units,
 * while link and pullFromBench change them. longFormat orders the finished links, and membersOf
 * counts the units in them.
 */
#include "pairs/clustering.h"

#include "common/rows.h"
#include "common/runs.h"
#include "common/sorting.h"

namespace corvilan::pairs {
namespace {

/// The members of a cluster stand together, and stay where their cluster is.
void BubblePartyList(LongWork& work, std::span<ClusterMember> members) {
    // Members of different clusters count as equal, so swaps stay inside a cluster. This is not a
    // strict weak ordering, which std::sort would require.
    combSort(work, members, [](const ClusterMember& a, const ClusterMember& b) {
        return a.cluster == b.cluster && a.linkCount > b.linkCount;
    });
}

}  // namespace

std::optional<Clustering::Bridge> Clustering::add(std::string_view key) {
    const auto [leftName, rightName] = splitAtTab(key);
    Pair pair{key, unitNamed(leftName), unitNamed(rightName)};
    const Unit left = units_[pair.left];
    const Unit right = units_[pair.right];
    if (left.cluster != noCluster && right.cluster != noCluster) {
        if (left.cluster == right.cluster) return std::nullopt;
        return Bridge{left.cluster, right.cluster};
    }

    // Links and waiting pairs outlive the caller's row, so they need a key held in keys_.
    pair.key = keys_.keep(key);
    if (left.cluster != noCluster || right.cluster != noCluster) {
        const std::uint32_t cluster = left.cluster != noCluster ? left.cluster : right.cluster;
        link(pair, cluster);
        pullFromBench(pair.left, cluster);
        pullFromBench(pair.right, cluster);
    } else if (left.slot || right.slot) {
        // With a-b and c-d waiting, b-c starts a cluster with a-b as step 1, b-c as step 2 and c-d
        // as step 3. If both units wait in the same pair, the second pull finds no slot.
        const std::uint32_t cluster = ++clusterCount_;
        pullFromBench(left.slot ? pair.left : pair.right, cluster);
        link(pair, cluster);
        pullFromBench(pair.right, cluster);
    } else {
        units_[pair.left].slot = units_[pair.right].slot = static_cast<std::uint32_t>(bench_.size());
        bench_.push_back(pair);
    }
    return std::nullopt;
}

std::vector<std::string_view> Clustering::waiting() const {
    std::vector<std::string_view> keys;
    for (const Pair& pair : bench_) {
        // Pairs that have left stay in bench_ so that the slots of the others remain valid
        // indexes. Both units of a pair lose their slot together, so testing the left one is
        // enough.
        if (units_[pair.left].slot) keys.push_back(pair.key);
    }
    return keys;
}

TextIndex::Id Clustering::unitNamed(std::string_view name) {
    const auto [id, isNew] = names_.insert(name);
    if (isNew) units_.emplace_back();
    return id;
}

void Clustering::link(const Pair& pair, std::uint32_t cluster) {
    links_.push_back({pair.key, cluster, static_cast<std::uint32_t>(links_.size() + 1)});
    units_[pair.left].cluster = units_[pair.right].cluster = cluster;
}

void Clustering::pullFromBench(TextIndex::Id unit, std::uint32_t cluster) {
    if (!units_[unit].slot) return;
    const Pair& pair = bench_[*units_[unit].slot];
    units_[pair.left].slot = units_[pair.right].slot = std::nullopt;
    link(pair, cluster);
}

std::vector<Clustering::Link> longFormat(LongWork& work, std::span<const Clustering::Link> links) {
    std::vector sorted(links.begin(), links.end());
    combSort(work, sorted, [](const Clustering::Link& a, const Clustering::Link& b) { return a.cluster > b.cluster; });
    return sorted;
}

std::vector<ClusterMember> membersOf(LongWork& work, std::span<const Clustering::Link> longFormatLinks) {
    std::vector<std::string_view> names;
    for (const Clustering::Link& link : longFormatLinks) {
        names.push_back(firstColumn(link.key));
        names.push_back(firstColumn(afterFirstTab(link.key)));
    }
    const std::vector<std::uint32_t> ranks = textRanks(work, names);

    struct Side {
        std::uint32_t cluster, rank, name;
    };
    std::vector<Side> sides;
    // There are two names for each link, so names 4 and 5 belong to link 2.
    for (std::uint32_t i = 0; i < names.size(); ++i) sides.push_back({longFormatLinks[i / 2].cluster, ranks[i], i});
    // The side that these sorts leave last gives a unit its letter case.
    combSort(work, sides, [](Side a, Side b) { return a.cluster < b.cluster; });
    combSort(work, sides, [](Side a, Side b) { return a.cluster == b.cluster && a.rank < b.rank; });

    std::vector<ClusterMember> members;
    const auto sameMember = [](Side a, Side b) { return a.cluster == b.cluster && a.rank == b.rank; };
    forEachRun(work, sides, sameMember, [&](std::span<const Side> run) {
        // Links a-b and b-c give b a run of two sides, and so a count of 2.
        members.push_back({names[run.back().name], run.back().cluster, std::ssize(run)});
    });
    BubblePartyList(work, members);
    return members;
}

}  // namespace corvilan::pairs
