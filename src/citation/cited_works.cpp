#include "citation/cited_works.h"

#include <algorithm>
#include <charconv>

#include "common/heartbeat.h"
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

/// The record that a docnr names: "12" names 12, while "012", " 12" and "x" name none (0).
std::int64_t recordNumber(std::string_view docnr) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(docnr.data(), docnr.data() + docnr.size(), number);
    const bool isExact = error == std::errc() && end == docnr.data() + docnr.size() && !docnr.starts_with('0');
    return isExact ? number : 0;
}

}  // namespace

CitedWorks::DoiList CitedWorks::addDois(std::span<const std::string_view> dois) {
    const std::size_t start = listedDois_.size();
    for (const std::string_view doi : dois) {
        if (!doi.empty()) listedDois_.push_back(dois_.intern(doi));
    }
    if (listedDois_.size() == start) return noDois;
    doiListEnds_.push_back(static_cast<std::uint32_t>(listedDois_.size()));
    return static_cast<DoiList>(doiListEnds_.size() - 1);
}

std::uint32_t CitedWorks::citingIndex(std::string_view citingDocnr) {
    if (docnrs_.empty() || docnrs_.back() != citingDocnr) {
        docnrs_.add(citingDocnr);
        citingNumbers_.push_back(recordNumber(citingDocnr));
    }
    return static_cast<std::uint32_t>(docnrs_.size() - 1);
}

void CitedWorks::addTo(Citations& citations, std::string_view key, std::string_view citingDocnr, DoiList dois) {
    citations.all.push_back({.citing = citingIndex(citingDocnr), .dois = dois});
    citations.waitingKeys.add(key);
    if (citations.waitingKeys.size() == TextIndex::batchSize) internWaitingKeys(citations);
}

void CitedWorks::addUnpaged(std::string_view key, std::string_view searchKey, std::string_view citingDocnr,
                            DoiList dois) {
    unpaged_.push_back({citingIndex(citingDocnr), static_cast<std::uint32_t>(unpagedTexts_.size()), dois});
    unpagedTexts_.add(key);
    unpagedTexts_.add(equalText(searchKey, key) ? "" : searchKey);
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
    std::vector<std::uint32_t> works;
    reserveLarge(works, citations_.all.size());
    for (const Citation& citation : citations_.all) works.push_back(ranks_[citation.work]);
    const std::vector<std::uint32_t> order = combSortOrder(std::move(works));
    std::vector<Citation> sorted;
    reserveLarge(sorted, order.size());
    constexpr std::size_t lead = 16;  // the citations lie scattered
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + lead < order.size()) __builtin_prefetch(&citations_.all[order[i + lead]]);
        Citation citation = citations_.all[order[i]];
        citation.work = ranks_[citation.work];
        sorted.push_back(citation);
    }
    citations_.all = std::move(sorted);
    for (Citation& variant : variants_.all) variant.work = ranks_[variant.work];
    stableSort(variants_.all, [](Citation a, Citation b) { return a.work < b.work; });

    // The rows of a citing record usually stand together, but need not.
    TextIndex citingRecords = TextIndex::ofLastingTexts();
    for (const std::string_view docnr : docnrs_) citingRecords_.push_back(citingRecords.intern(docnr));
    citingRecordCount_ = citingRecords.size();
}

void CitedWorks::addRecord(std::int64_t docnr, std::string_view key, std::string_view doi) {
    const auto id = keys_.find(key);
    const TextIndex::Id doiId = doi.empty() ? noDoi : dois_.find(doi).value_or(otherDoi);
    records_.push_back({docnr, id ? ranks_[*id] : TextIndex::missing, doiId});
}

void CitedWorks::addNumberedArticle(std::string_view keyWithoutPage) {
    if (unpaged_.empty()) return;
    articles_.push_back({articleKeys_.intern(keyWithoutPage), static_cast<std::uint32_t>(records_.size() - 1)});
}

/// Not its own record, and where both have DOIs, one of the citation's is the record's.
bool CitedWorks::mayCite(std::uint32_t citing, DoiList dois, const CitedRecord& record) const {
    if (citingNumbers_[citing] == record.docnr) return false;
    if (dois == noDois || record.doi == noDoi) return true;
    const auto listed =
        std::span(listedDois_).subspan(doiListEnds_[dois - 1], doiListEnds_[dois] - doiListEnds_[dois - 1]);
    return std::ranges::find(listed, record.doi) != listed.end();
}

std::vector<CitedWorks::Citation> CitedWorks::unpagedCitations(std::int64_t& ambiguous) const {
    // The articles of each key stand together, from start[key] on.
    std::vector<std::uint32_t> start(articleKeys_.size() + 1, 0);
    for (const Article& article : articles_) ++start[article.key + 1];
    for (std::size_t key = 1; key < start.size(); ++key) start[key] += start[key - 1];
    std::vector<Article> byKey(articles_.size());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const Article& article : articles_) byKey[next[article.key]++] = article;

    std::vector<Citation> found;
    for (const Unpaged& citation : unpaged_) {
        keepAlive();
        std::uint32_t fits = 0, cited = 0;
        for (const std::string_view key : {unpagedTexts_[citation.first], unpagedTexts_[citation.first + 1]}) {
            const auto id = key.empty() ? std::nullopt : articleKeys_.find(key);
            for (std::uint32_t i = id ? start[*id] : 0, end = id ? start[*id + 1] : 0; i < end; ++i) {
                if (mayCite(citation.citing, citation.dois, records_[byKey[i].record])) ++fits, cited = byKey[i].record;
            }
        }
        if (fits > 1) ++ambiguous;
        if (fits == 1) found.push_back({.work = cited, .citing = citation.citing, .dois = noDois});
    }
    stableSort(found, [](Citation a, Citation b) { return a.work < b.work; });
    return found;
}

std::int64_t CitedWorks::writeLinks(LineWriter& links) const {
    std::int64_t ambiguous = 0;
    const std::vector<Citation> unpaged = unpagedCitations(ambiguous);
    auto nextUnpaged = unpaged.begin();
    std::vector<std::uint32_t> lastCitedBy(citingRecordCount_, 0);  // the index of the record + 1

    for (std::uint32_t index = 0; index < records_.size(); ++index) {
        keepAlive();
        const CitedRecord& record = records_[index];
        const auto write = [&, index](Citation citation) {
            if (!mayCite(citation.citing, citation.dois, record)) return;
            std::uint32_t& last = lastCitedBy[citingRecords_[citation.citing]];
            if (last == index + 1) return;
            last = index + 1;
            links.row(docnrs_[citation.citing], record.docnr);
        };
        if (const std::uint32_t work = record.work; work != TextIndex::missing) {
            const auto ofThisWork = [work](const std::vector<Citation>& all) {
                const auto first = std::ranges::lower_bound(all, work, {}, &Citation::work);
                return std::span(first, std::ranges::upper_bound(all, work, {}, &Citation::work));
            };
            // A work's citations are listed from the one that a binary search finds: first down, then up.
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
        for (; nextUnpaged != unpaged.end() && nextUnpaged->work == index; ++nextUnpaged) write(*nextUnpaged);
    }
    return ambiguous;
}

}  // namespace corvilan::citation
