// From pairs of documents to pairs of their labels.

#include <algorithm>
#include <unordered_map>

#include "classify/commands.h"
#include "classify/frame.h"
#include "common/large_pages.h"
#include "common/numbers.h"
#include "common/sorting.h"

namespace corvilan::classify {
namespace {

// One row of the label file. Both views point into the loaded rows; `text` is everything after the
// first TAB. Comparing ranks replaces comparing texts later on.
struct Label {
    std::int64_t docnr = 0;
    std::string_view row;
    std::string_view text;
    std::uint32_t rank = 0;  ///< its place in text order, which equal labels share
};

using Labels = std::span<const Label>;

/// The rows of a label file (docnr, TAB, label) by document. The rows must outlive it.
class DocumentLabels {
public:
    // The steps depend on their order: parse gives ranks by position, sorting brings each
    // document's labels together, and only then can spans point at them. Afterwards labels_ must
    // neither grow nor be reordered.
    DocumentLabels(LongWork& work, const Rows& rows, const Path& file) : work_(work), fileName_(fileNameOf(file)) {
        if (rows.empty()) failAt(file, 0, "the file is empty");
        parse(rows, file);
        // A stable sort is needed because `of` promises the labels of a document in file order.
        stableSort(work_, labels_, [](const Label& a, const Label& b) { return a.docnr < b.docnr; });
        for (const Label& label : labels_) {
            work_.keepAlive();
            Labels& ofDocument = byDocnr_[label.docnr];
            // Lengthens the document's span by one label; a document new to the map starts with an
            // empty span. For docnrs 7, 7, 9 the span of 7 starts at the first label and grows to
            // 2, and that of 9 starts at the third with 1. This works only because equal docnrs
            // adjoin.
            ofDocument = {ofDocument.empty() ? &label : ofDocument.data(), ofDocument.size() + 1};
        }
        // One slot for each label is enough, since ranks are places among these same texts.
        lastMarked_.resize(labels_.size());
    }

    /// In the order of the file. A RowError if the document has none.
    Labels of(std::string_view docnr) const {
        // The lookup is by number, as the map is keyed, and the spans it returns are never empty.
        const auto found = byDocnr_.find(toInteger(docnr));
        if (found == byDocnr_.end()) throw RowError(concat("docnr ", trim(docnr), " has no row in ", fileName_));
        return found->second;
    }

    LongWork& work() const { return work_; }

    // Tells whether two documents share a label in time that grows with the sum of their labels,
    // not the product. For ranks 2, 5 and 5, 8 it marks slots 2 and 5, then meets the mark at 5. A
    // new number for each call makes old marks void without clearing them; slots start at 0, which
    // is no call's number.
    bool overlap(Labels some, Labels others) {
        ++marking_;
        for (const Label& label : some) lastMarked_[label.rank] = marking_;
        return std::any_of(others.begin(), others.end(),
                           [&](const Label& label) { return lastMarked_[label.rank] == marking_; });
    }

private:
    void parse(const Rows& rows, const Path& file) {
        std::vector<std::string_view> texts;
        reserveLarge(texts, rows.size());
        reserveLarge(labels_, rows.size());
        try {
            for (const std::string_view row : rows) {
                work_.keepAlive();
                const auto [docnr, text] = splitAtTab(row);
                labels_.push_back({toInteger(docnr), row, text});
                texts.push_back(text);
            }
        } catch (const RowError& error) {
            // The failing row was not added, so the size of labels_ is the number of good rows
            // before it. If the third row is bad, the size is 2 and the message names row 3.
            failAt(file, std::ssize(labels_) + 1, error.what());
        }
        const std::vector<std::uint32_t> ranks = textRanks(work_, texts);
        // Matches ranks to labels by position, so it must come before the sort by docnr.
        for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i].rank = ranks[i];
    }

    LongWork& work_;
    std::string fileName_;
    // The spans in byDocnr_ point into this vector.
    std::vector<Label> labels_;
    std::unordered_map<std::int64_t, Labels> byDocnr_;
    std::vector<std::int64_t> lastMarked_;  // by rank
    std::int64_t marking_ = 0;
};

// With the defaults every pair is given, in the order of the documents.
struct PairingRules {
    bool alphabetical = false;
    bool withoutSelfPairs = false;
    bool withoutOverlaps = false;  ///< documents that share a label give no pair at all
};

/// Visits every label of one document with every label of the other, as far as the rules allow.
template <class Visit>
void forEachLabelPair(DocumentLabels& labels, const PairRow& documents, PairingRules rules, Visit visit) {
    // Both lookups come before any rule, so a document without labels is an error even where the
    // pair would be dropped.
    const Labels lefts = labels.of(documents.left);
    const Labels rights = labels.of(documents.right);
    // A document paired with itself shares all its labels, so under this rule it gives nothing.
    if (rules.withoutOverlaps && labels.overlap(lefts, rights)) return;
    for (const Label& left : lefts) {
        for (const Label& right : rights) {
            // Called for every pair because the work is a product: two documents with 500 labels
            // each make 250,000 pairs.
            labels.work().keepAlive();
            // Compares the label text only, so equal labels are dropped even when their docnrs
            // differ.
            if (rules.withoutSelfPairs && left.rank == right.rank) continue;
            const bool swapped = rules.alphabetical && left.rank > right.rank;
            // Whole labels change places, so a docnr that is printed stays with its own label.
            // Equal ranks are never swapped.
            visit(swapped ? right : left, swapped ? left : right);
        }
    }
}

PairingRules askForRules(Workbench& bench) {
    PairingRules rules;
    rules.alphabetical = bench.ask("Do you wish to swap within pairs alphabetically?(B - A becomes A - B)");
    rules.withoutSelfPairs = bench.ask("Do you wish to delete self-related pairs (A - A)?");
    return rules;
}

PairingRules askForRulesWithOverlap(Workbench& bench) {
    PairingRules rules = askForRules(bench);
    rules.withoutOverlaps = bench.ask("Do you wish to delete pairs if a unit is in both doc (overlapping sets)");
    return rules;
}

// What sets the three commands apart: the ending of the output, how an input row is split, and
// which columns are written. The defaults give value, label, label.
struct Layout {
    std::string_view ending;
    PairRow (*split)(std::string_view row) = splitPairRow;
    bool withValue = true;
    bool withDocnrs = false;
};

/// A link counts once.
PairRow splitLink(std::string_view row) {
    const auto [citing, cited] = splitAtTab(row);
    return {"1", citing, cited};
}

void writeLabelPairs(Workbench& bench, PairingRules rules, const Layout& layout) {
    const Path outputPath = bench.derivedPath(layout.ending);
    // The labels hold views into these rows, so they are declared first and live until the last
    // pair is written.
    const Rows labelRows = readTypedFile(bench).readAll();
    LineReader input = bench.read(bench.selectedFile());
    LineWriter& output = bench.write(outputPath);
    DocumentLabels labels(bench.work(), labelRows, bench.typedPath());
    // Chosen once for all pairs: the whole label row, with its docnr in front, or the label alone.
    const auto shown = layout.withDocnrs ? &Label::row : &Label::text;
    input.forEach([&](std::string_view row) {
        const PairRow documents = layout.split(row);
        forEachLabelPair(labels, documents, rules, [&](const Label& first, const Label& second) {
            // The value is repeated on each line. If a row has value 3, the left document has
            // labels Brain and Cell and the right one has Cell, the lines are 3, Brain, Cell and
            // 3, Cell, Cell; without self-pairs only the first remains.
            if (layout.withValue) output.write(documents.value, '\t');
            output.row(first.*shown, second.*shown);
            bench.progress([&] { return concat(first.*shown, '\t', second.*shown); });
        });
    });
    bench.showResult(outputPath, "Adding of labels to links ready. " + lookAt(outputPath));
}

}  // namespace

/// Add data classify > Add labels to docnr-docnr pairs
void AddDataToLink_Click(Workbench& bench) {
    bench.describe(concat(
        "Provided you have made the links you may add labels to each doc in the link. The lin-file must hold only the "
        "citing and the cited docnr, in sorted order, or the routine will not work. Select the lin-file, and the "
        "routine reads the classification file named in the box 'Type new file name here' and adds its labels to the "
        "links. ",
        everyDocumentAdvice));
    constexpr std::string_view ending = "add";
    checkFilesFirst(bench, {ending});
    const PairingRules rules = askForRulesWithOverlap(bench);
    const bool withDocnrs = bench.ask("Do you wish print doc numbers in addition to labels?");
    // Docnrs take the place of the value: a line holds either docnr, label, docnr, label, or 1,
    // label, label.
    writeLabelPairs(bench, rules,
                    {.ending = ending, .split = splitLink, .withValue = !withDocnrs, .withDocnrs = withDocnrs});
}

/// Add data classify > Add labels to freq-docnr-docnr > ...making freq-docnr-label-docnr-label
void AddLabDocPair_Click(Workbench& bench) {
    bench.describe(concat(
        "Provided you have made a pair frequency list (frequency+tab+docnr+tab+docnr), such as a cou-file, you may "
        "add labels to each docnr in the link. The pair file must hold the document-number pairs in ascending order. "
        "The routine reads the labels from the file named in the box 'Type new file name here' and adds them to the "
        "links.\r"
        "If there are several units in a field this routine will duplicate each pair for each unit. If you do not "
        "want that, compress the units to one line, or use 'Whole field intact' when making the out-file. ",
        everyDocumentAdvice));
    const Layout layout{.ending = "ad2", .withDocnrs = true};
    checkFilesFirst(bench, {layout.ending});
    // The overlap question is not asked here, so documents that share a label still give their
    // pairs.
    writeLabelPairs(bench, askForRules(bench), layout);
}

/// Add data classify > Add labels to freq-docnr-docnr > ...making freq-label-label
void MorePairs_Click(Workbench& bench) {
    bench.describe(concat(
        "Provided you have a pair-frequency file (frequency+tab+docnr+tab+docnr) this procedure make new pairs "
        "according to the file in box 'Type new file name here', for example make a pair for each author in documents "
        "sharing units. ",
        everyDocumentAdvice));
    const Layout layout{.ending = "cdd"};
    checkFilesFirst(bench, {layout.ending});
    writeLabelPairs(bench, askForRulesWithOverlap(bench), layout);
}

}  // namespace corvilan::classify
