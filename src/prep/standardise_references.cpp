// Two walks through the sorted references of a doc-file, in which the user merges variant spellings. No menu item
// starts them.

#include <algorithm>

#include "common/numbers.h"
#include "common/rows.h"
#include "common/sorting.h"
#include "common/text_index.h"
#include "prep/commands.h"
#include "prep/field_values.h"

namespace corvilan::prep {
namespace {

/// Out-file rows (docnr, reference) whose references can be replaced.
class ReferenceRows {
public:
    void add(std::int64_t docnr, std::string_view reference) {
        rows_.push_back(store_.keep(concat(docnr, '\t', reference)));
    }

    void sortByReference(LongWork& work) {
        Units references(size());
        std::ranges::transform(rows_, references.begin(), afterFirstTab);
        const std::vector<std::uint32_t> ranks = textRanks(work, references);
        std::vector<std::pair<std::uint32_t, std::string_view>> ranked(size());
        for (std::size_t i = 0; i < size(); ++i) ranked[i] = {ranks[i], rows_[i]};
        combSort(
            work, ranked, [](const auto& a, const auto& b) { return a.first < b.first; }, size());
        for (std::size_t i = 0; i < size(); ++i) rows_[i] = ranked[i].second;
    }

    void replace(std::size_t index, std::string_view row) { rows_[index] = store_.keep(row); }

    std::size_t size() const { return rows_.size(); }
    std::string_view operator[](std::size_t index) const { return rows_[index]; }
    std::string_view reference(std::size_t index) const { return afterFirstTab(rows_[index]); }
    const Units& all() const { return rows_; }

private:
    TextStore store_;
    Units rows_;
};

ReferenceRows readSortedReferences(Workbench& bench, std::string_view progressEnd) {
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {bench.derivedPath("out")});
    ReferenceRows rows;
    Units references;
    const std::int64_t records = forEachRecord(reader, [&](const DocRecord& record) {
        sortedReferencesOf(bench.work(), record, Indentation::FourCharacters, references);
        for (const std::string_view reference : references) rows.add(record.docnr, reference);
        bench.progress([&] { return concat("Doc: ", record.docnr, progressEnd); });
    });
    if (rows.size() == 0) failWithoutReferences(reader.path());
    bench.setBox(concat("Doc: ", records, progressEnd));
    rows.sortByReference(bench.work());
    return rows;
}

bool confirm(Workbench& bench, std::string question, std::string title, Buttons buttons = Buttons::YesNo) {
    return bench.confirm({std::move(question), buttons, Icon::Critical, std::move(title), Answer::No});
}

/// Offers to give row `variant` the reference of row `model`, and tells whether it got it.
bool offerReplacement(Workbench& bench, ReferenceRows& rows, std::size_t model, std::size_t variant, Buttons buttons) {
    const auto showBelowModel = [&](std::string_view row) { bench.list.replace(std::array{rows[model], row}); };
    const std::string replacement = concat(docPrefix(rows[variant]), rows.reference(model));
    do {
        showBelowModel(rows[variant]);
        if (!confirm(bench, "Replace Line 2 with Line 1?", "Standardize?", buttons)) return false;
        showBelowModel(replacement);
    } while (!confirm(bench, "Accept this?", "Standardize - ready"));
    rows.replace(variant, replacement);
    return true;
}

/// What variants have in common: the first three characters of the reference, four of its second part and two of each
/// of the next three. For a missing part the row's own text stands in, from its second character.
std::string likenessOf(std::string_view row) {
    std::string likeness(afterFirstTab(row).substr(0, 3));
    std::size_t comma = 0;
    for (const std::size_t length : {4, 2, 2, 2}) {
        if (comma != npos) comma = row.find(", ", comma + 1);
        appendTo(likeness, '\r', dropFirst(row, comma == npos ? 1 : comma + 2).substr(0, length));
    }
    return likeness;
}

/// A row is no model for others if the position of its first comma, as text, is "3" or later.
bool canBeModel(std::string_view row) { return concat(row.find(", ") + 1) < "3"; }

/// The rows, grouped by likeness.
class LikeRows {
public:
    LikeRows(LongWork& work, const ReferenceRows& rows) : rows_(rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            work.keepAlive();
            groups_[likenessOf(rows[i])].members.push_back(i);
        }
    }

    /// The later rows that are like this one but have another reference. Models must be asked for in row order.
    std::vector<std::size_t> variantsOf(std::size_t model) {
        Group& group = groups_[likenessOf(rows_[model])];
        std::vector<std::size_t> variants;
        if (group.restIsUniform) return variants;
        std::copy_if(std::ranges::upper_bound(group.members, model), group.members.end(), std::back_inserter(variants),
                     [&](std::size_t i) { return !equalText(rows_.reference(i), rows_.reference(model)); });
        group.restIsUniform = variants.empty();
        return variants;
    }

    /// For a row that has been replaced.
    void regroup(std::size_t index, std::string_view formerRow) {
        std::erase(groups_[likenessOf(formerRow)].members, index);
        Group& group = groups_[likenessOf(rows_[index])];
        group.members.insert(std::ranges::upper_bound(group.members, index), index);
        group.restIsUniform = false;
    }

private:
    struct Group {
        std::vector<std::size_t> members;
        bool restIsUniform = false;  // spares a much-cited work a search from each of its rows
    };

    const ReferenceRows& rows_;
    TextMap<Group> groups_;
};

std::size_t toKeyLength(std::string_view box) {
    const auto length = tryInteger(box);
    if (!length || *length < 0) throw Error(concat("The Box: ", inQuotes(box), " is not a number of characters"));
    return static_cast<std::size_t>(*length);
}

}  // namespace

/// Proposes neighbours whose references agree in as many first characters as The Box says.
void StandReference(Workbench& bench) {
    bench.setTrapText("Something is wrong!");
    const std::string typedLength = bench.box();
    ReferenceRows rows = readSortedReferences(bench, " prepared");
    const std::size_t keyLength = rows.size() > 1 ? toKeyLength(typedLength) : 0;
    const auto keyOf = [&](std::size_t index) { return rows.reference(index).substr(0, keyLength); };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        bench.work().keepAlive();
        if (equalText(keyOf(i), keyOf(i + 1))) offerReplacement(bench, rows, i, i + 1, Buttons::YesNo);
    }
    bench.write(bench.derivedPath("out")).lines(rows.all());
}

/// Proposes references that agree in the beginnings of their first five parts.
void StandReference2(Workbench& bench) {
    ReferenceRows rows = readSortedReferences(bench, " prepared, and sorting begins");
    bench.setBox("Sorting ready- wait for suggestions");
    LikeRows likeRows(bench.work(), rows);
    for (std::size_t model = 0; model < rows.size(); ++model) {
        bench.work().keepAlive();
        if (!canBeModel(rows[model])) continue;
        for (const std::size_t variant : likeRows.variantsOf(model)) {
            const std::string_view former = rows[variant];
            if (offerReplacement(bench, rows, model, variant, Buttons::YesNoCancel)) likeRows.regroup(variant, former);
        }
    }
    if (confirm(bench, "Save the data in out-file?", "Standardize exercise is ready")) {
        bench.write(bench.derivedPath("out")).lines(rows.all());
    }
}

}  // namespace corvilan::prep
