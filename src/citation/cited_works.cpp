#include "citation/cited_works.h"

#include <algorithm>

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

}  // namespace

std::uint32_t CitedWorks::citingIndex(std::string_view citingDocnr) {
    if (docnrs_.empty() || docnrs_.back() != citingDocnr) docnrs_.add(citingDocnr);
    return static_cast<std::uint32_t>(docnrs_.size() - 1);
}

void CitedWorks::addTo(Citations& citations, std::string_view key, std::string_view citingDocnr) {
    citations.all.push_back({.citing = citingIndex(citingDocnr)});
    citations.waitingKeys.add(key);
    if (citations.waitingKeys.size() == TextIndex::batchSize) internWaitingKeys(citations);
}

void CitedWorks::addUnpaged(std::string_view key, std::string_view searchKey, std::string_view citingDocnr,
                            std::span<const std::string_view> dois) {
    unpaged_.push_back({citingIndex(citingDocnr), static_cast<std::uint32_t>(unpagedTexts_.size()),
                        static_cast<std::uint32_t>(dois.size())});
    unpagedTexts_.add(key);
    unpagedTexts_.add(equalText(searchKey, key) ? "" : searchKey);
    for (const std::string_view doi : dois) unpagedTexts_.add(doi);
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

    // The rows of a citing record usually stand together, but need not.
    TextIndex citingRecords = TextIndex::ofLastingTexts();
    for (const std::string_view docnr : docnrs_) citingRecords_.push_back(citingRecords.intern(docnr));
    citingRecordCount_ = citingRecords.size();
}

void CitedWorks::addRecord(std::int64_t docnr, std::string_view key) {
    const auto id = keys_.find(key);
    records_.push_back({docnr, id ? ranks_[*id] : TextIndex::missing});
}

void CitedWorks::addNumberedArticle(std::string_view keyWithoutPage, std::string_view doi) {
    if (unpaged_.empty()) return;
    articles_.push_back(
        {articleKeys_.intern(keyWithoutPage), static_cast<std::uint32_t>(records_.size() - 1), articleDois_.add(doi)});
}

/// Where both have a DOI, the two are the same.
bool CitedWorks::mayCite(const Unpaged& citation, const Article& article) const {
    if (article.doi.empty()) return true;
    const auto dois = std::span(unpagedTexts_.begin() + citation.first + 2, citation.doiCount);
    return dois.empty() || std::ranges::any_of(dois, [&](std::string_view doi) { return equalText(doi, article.doi); });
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
                if (mayCite(citation, byKey[i])) ++fits, cited = byKey[i].record;
            }
        }
        if (fits > 1) ++ambiguous;
        if (fits == 1) found.push_back({.work = cited, .citing = citation.citing});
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
        const auto [citedDocnr, work] = records_[index];
        const auto write = [&, citedDocnr, index](Citation citation) {
            std::uint32_t& last = lastCitedBy[citingRecords_[citation.citing]];
            if (last == index + 1) return;
            last = index + 1;
            links.row(docnrs_[citation.citing], citedDocnr);
        };
        if (work != TextIndex::missing) {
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
