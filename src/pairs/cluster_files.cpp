// The files of a clustering: the report (per), the clusters' units (pe2), their links (pe3), the pairs that lie
// between two clusters (pe4), and the links together with the strongest of those pairs (pe5).

#include "common/long_work.h"
#include "common/sorters.h"
#include "pairs/choices.h"
#include "pairs/clustering.h"
#include "pairs/commands.h"

namespace corvilan::pairs {
namespace {

// Fills pe3 and pe4 while it reads the pairs, and returns the clusters for writeReport. A pair
// with both units already in one cluster goes to neither file, and one that waits gets into pe3
// only once a later pair pulls it in.
Clustering clusterPairs(LineReader& reader, LineWriter& pe3, LineWriter& pe4) {
    pe4.row("Cluster A could join with ", "Cluster B by this link", "Frequency", "Left side", "Right side");
    reader.requireLines();
    Clustering clustering;
    reader.forEach([&](std::string_view row) {
        // The key is the row without its value and the TAB after it: for 12, TAB, a, TAB, b it
        // starts at offset 3.
        const std::string_view key = row.substr(splitPairRow(row).value.size() + 1);
        const std::size_t linksBefore = clustering.links().size();
        if (const auto bridge = clustering.add(key)) {
            // The two numbers are ordered as text, so that a pair from cluster 3 to 1 and one from
            // 1 to 3 start with the same two columns. writeFirstBridges relies on this to see them
            // as the same two clusters.
            const std::string left = concat(bridge->left);
            const std::string right = concat(bridge->right);
            lessText(left, right) ? pe4.row(left, right, row) : pe4.row(right, left, row);
        }
        // One pair can add up to three links, itself and a waiting pair at either end, so all that
        // are new since linksBefore are written. The span is taken after add, which may move the
        // links.
        for (const Clustering::Link& link : clustering.links().subspan(linksBefore)) pe3.row('1', link.key);
    });
    return clustering;
}

void writeReport(const Clustering& clustering, LineWriter& per, LineWriter& pe2) {
    per.line("Clustering result long format");
    per.row("Cluster", "Left side of pair", "Right side of pair", "Entered at step");
    const std::vector<Clustering::Link> links = longFormat(per.work(), clustering.links());
    for (const Clustering::Link& link : links) per.row(link.cluster, link.key, link.step);

    per.line("THE BENCH");
    per.line("the bench ", std::string(64, 'x'), " - xxx");
    per.lines(clustering.waiting());
    per.line();

    per.line("This list can be used to calculate frequencies of names in clusters");
    per.row("Cluster", "Units", "In n of links");
    for (const ClusterMember& member : membersOf(per.work(), links)) {
        per.row(member.cluster, member.unit, member.linkCount);
        pe2.row(member.cluster, member.unit);
    }
}

Rows readSortedByKey(LineReader reader) {
    LongWork::Stages stages(reader.work(), {{"reading", 1}, {"sorting", 3}});  // as measured
    stages.start("reading");
    reader.requireLines();
    Rows rows;
    reader.forEach([&](std::string_view row) { firstTab(rows.add(row)); });
    stages.start("sorting");
    // BinarySearch in writeLinksWithValues needs the rows in this order.
    Bubble(reader.work(), rows);
    return rows;
}

/// Writes the pair file's own row for each link that it has.
void writeLinksWithValues(LineReader& pe3, const Rows& pairsByKey, LineWriter& out) {
    pe3.forEach([&](std::string_view link) {
        // A pe3 row is 1, TAB, key, so the search is for what follows the first TAB. A link
        // without a match in the pair file is left out silently.
        if (const auto found = BinarySearch(pairsByKey, afterFirstTab(link))) out.line(pairsByKey[*found]);
    });
}

void writeFirstBridges(LineReader pe4, LineWriter& out) {
    pe4.requireLines();
    // Skips the heading that clusterPairs writes first; it would otherwise be taken for a bridge.
    pe4.next();
    TextIndex joined;
    pe4.forEach([&](std::string_view row) {
        // A pe4 row is two cluster numbers and then the whole pair row. From the columns 1, 3, 12,
        // a, b the pair row is 12, a, b, and what is left, 1 and 3, is the key in joined. Only the
        // first row for two clusters is written, which is the strongest if the pair file runs from
        // strongest to weakest.
        const std::string_view pairRow = splitPairRow(row).right;
        if (joined.insert(dropLast(row, pairRow.size())).isNew) out.line(pairRow);
    });
}

}  // namespace

/// Analyze > Co-occurrence > Cluster pairs
void DorrentPartyI_Click(Workbench& bench) {
    bench.describe(
        "Be sure that you have a file with pairs to be used for clustering!\rIt must have the form:\r"
        "text+tab+text+tab+text");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {bench.derivedPath("pe5")});  // of the joining, which reads the same pairs
    auto [per, pe2, pe3, pe4] = bench.writeAll(bench.derivedPath("per"), bench.derivedPath("pe2"),
                                               bench.derivedPath("pe3"), bench.derivedPath("pe4"));
    // As measured on the pairs of 20,000 records: joining takes the longer.
    LongWork::Stages stages(bench.work(), {{"clustering", 25}, {"joining", 75}});
    stages.start("clustering");
    // clusterPairs runs first, as the argument, so pe3 and pe4 have all their rows before per and
    // pe2 get any.
    writeReport(clusterPairs(reader, pe3, pe4), per, pe2);

    bench.showResult(reader.path(), concat("Ready! Have a look at clusters in file: ", fileNameOf(per.path()),
                                           "...and cluster number list in ", fileNameOf(pe2.path()),
                                           "...and links that formed clusters in ", fileNameOf(pe3.path()),
                                           "...and already clustered in ", fileNameOf(pe4.path())));
    if (!offer(bench, "Do you wish to find links between clusters?")) return;
    stages.start("joining");
    bench.call(JoinClusters_Click);
}

/// Analyze > Co-occurrence > Join clusters
void JoinClusters_Click(Workbench& bench) {
    bench.describe(
        "Use this routine provided you have already run Cluster pairs!\r"
        "Be sure that you select the file with pairs already used for clustering!\r"
        "I will now add the strongest links between clusters to the already clustered links and write the results to "
        "a pe5-file.");
    const Path pe4 = bench.derivedPath("pe4");
    const Path pe5 = bench.derivedPath("pe5");
    bench.checkFilesFirst({bench.currentFile()}, {pe5});
    const Workbench::PassingPhase joining(bench, "Joining clusters");
    LongWork::Stages stages(bench.work(), {{"pairs", 94}, {"links", 5}, {"bridges", 1}});  // as measured
    stages.start("pairs");
    const Rows pairsByKey = readSortedByKey(bench.read(bench.currentFile()));
    // The pair file and pe3 are opened before pe5 is, so a failure to read them comes before any
    // output.
    LineReader pe3 = bench.read(bench.derivedPath("pe3"));
    // A pe4-file is checked before anything is written, but a missing one is an error only after the links are.
    if (FileExist(pe4)) bench.read(pe4);
    LineWriter& out = bench.write(pe5);
    stages.start("links");
    writeLinksWithValues(pe3, pairsByKey, out);
    stages.start("bridges");
    writeFirstBridges(bench.read(pe4), out);
    bench.showResult(out.path(), lookAt(out.path()) + "...and links joining clusters are in the last rows.");
}

}  // namespace corvilan::pairs
