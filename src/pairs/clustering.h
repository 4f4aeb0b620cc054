#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/text_index.h"

namespace corvilan::pairs {

/// Clusters pairs by single links, in the order of their arrival. A pair of two new units waits on the bench until
/// another pair shares a unit with it. Clusters are numbered from 1 as they start, and never merge.
class Clustering {
public:
    /// A pair that has entered a cluster.
    struct Link {
        std::string_view key;  ///< left unit, TAB, right unit
        std::uint32_t cluster;
        std::uint32_t step;  ///< from 1
    };

    /// The two clusters that a pair lies between.
    struct Bridge {
        std::uint32_t left, right;
    };

    /// The key holds a TAB.
    std::optional<Bridge> add(std::string_view key);

    /// In step order.
    std::span<const Link> links() const { return links_; }

    /// The keys of the pairs still on the bench, in the order of their arrival.
    std::vector<std::string_view> waiting() const;

private:
    static constexpr std::uint32_t noCluster = 0;

    struct Pair {
        std::string_view key;
        TextIndex::Id left, right;
    };

    struct Unit {
        std::uint32_t cluster = noCluster;
        std::optional<std::uint32_t> slot;  ///< of the one waiting pair that holds it
    };

    TextIndex::Id unitNamed(std::string_view name);
    void link(const Pair& pair, std::uint32_t cluster);
    void pullFromBench(TextIndex::Id unit, std::uint32_t cluster);

    TextIndex names_;
    TextStore keys_;
    std::vector<Unit> units_;
    std::vector<Link> links_;
    std::vector<Pair> bench_;  ///< with the pairs that have left it
    std::uint32_t clusterCount_ = 0;
};

struct ClusterMember {
    std::string_view unit;
    std::uint32_t cluster;
    std::int64_t linkCount;
};

/// The highest cluster first. Within a cluster the links fall as BubbleDesc leaves them.
std::vector<Clustering::Link> longFormat(LongWork& work, std::span<const Clustering::Link> links);

/// The units of each cluster, ascending by cluster and descending by their number of links. A right unit counts
/// without its further columns.
std::vector<ClusterMember> membersOf(LongWork& work, std::span<const Clustering::Link> longFormatLinks);

}  // namespace corvilan::pairs
