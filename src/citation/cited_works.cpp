#include "citation/cited_works.h"

#include <algorithm>

#include "common/sorting.h"

namespace corvilan::citation {
namespace {

/// The position in [first, last) that a binary search over `size` items meets first.
std::size_t firstMet(std::size_t first, std::size_t last, std::size_t size) {
    for (std::size_t low = 0, end = size;;) {
        const std::size_t middle = (low + end - 1) / 2;
        if (middle < first) {
            low = middle + 1;
        } else if (middle >= last) {
            end = middle;
        } else {
            return middle;
        }
    }
}

}  // namespace

void CitedWorks::addTo(Citations& citations, std::string_view key, std::string_view citingDocnr) {
    if (docnrs_.empty() || docnrs_.back() != citingDocnr) docnrs_.add(citingDocnr);
    citations.all.push_back({.citing = static_cast<std::uint32_t>(docnrs_.size() - 1)});
    citations.waitingKeys.add(key);
    if (citations.waitingKeys.size() == TextIndex::batchSize) internWaitingKeys(citations);
}

void CitedWorks::internWaitingKeys(Citations& citations) {
    std::vector<TextIndex::Id> ids;
    keys_.internBatch(citations.waitingKeys, ids);
    const auto waiting = std::span(citations.all).last(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) waiting[i].work = ids[i];
    citations.waitingKeys.clear();
}

void CitedWorks::sort() {
    internWaitingKeys(citations_);
    internWaitingKeys(variants_);
    ranks_ = textRanks(keys_.texts());
    for (Citation& citation : citations_.all) citation.work = ranks_[citation.work];
    for (Citation& variant : variants_.all) variant.work = ranks_[variant.work];
    const auto byWork = [](Citation a, Citation b) { return a.work < b.work; };
    combSort(citations_.all, byWork);
    stableSort(variants_.all, byWork);
}

void CitedWorks::writeLinks(std::string_view key, std::int64_t citedDocnr, LineWriter& links) const {
    const auto id = keys_.find(key);
    if (!id) return;
    const auto ofThisWork = [&](const std::vector<Citation>& all) {
        const auto first = std::ranges::lower_bound(all, ranks_[*id], {}, &Citation::work);
        return std::span(first, std::ranges::upper_bound(all, ranks_[*id], {}, &Citation::work));
    };
    const auto write = [&](Citation citation) { links.row(docnrs_[citation.citing], citedDocnr); };

    // The lin-file lists a work's citations from the one that a binary search finds: first down, then up.
    const std::vector<Citation>& sorted = citations_.all;
    if (const auto found = ofThisWork(sorted); !found.empty()) {
        const std::size_t first = found.data() - sorted.data();
        const std::size_t last = first + found.size();
        const std::size_t hit = firstMet(first, last, sorted.size());
        for (std::size_t i = hit + 1; i-- > first;) write(sorted[i]);
        for (std::size_t i = hit + 1; i < last; ++i) write(sorted[i]);
    }
    std::ranges::for_each(ofThisWork(variants_.all), write);
}

}  // namespace corvilan::citation
