/*
 * Matches citations to records by text key and writes a row for each link found. The citations
 * come first; sort() then replaces each key by its rank and lays the citers out by rank, so that a
 * record's key leads to one range of them. Records must come after the sort, because they look up
 * the ranks and DOI ids that the citations left. writeLinks() walks the records as they were added
 * and draws on plain citations, variants and citations without a page, in that order. Keys are
 * looked up in batches, so the works of the latest entries stay provisional until their batch is
 * full or is flushed.
 */
#include "citation/cited_works.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <utility>

#include "common/long_work.h"
#include "common/prefetch.h"
#include "common/sorting.h"

namespace corvilan::citation {
namespace {

/// The position in [first, last) that a binary search over `size` items meets first.
std::size_t firstMet(std::size_t first, std::size_t last, std::size_t size) {
    // Call it only with a range that is not empty, or the loop never ends. Of 8 items with the
    // range [5, 7), the first middle is (0 + 8 - 1) / 2 = 3, so low becomes 4, and the next, (4 +
    // 8 - 1) / 2 = 5, is returned.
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
    // Parsing stops at the first character that is no digit, so the end is checked too: "12x"
    // would otherwise name 12. A number too large for 64 bits is an error and names no record.
    const bool isExact = error == std::errc() && end == docnr.data() + docnr.size() && !docnr.starts_with('0');
    return isExact ? number : 0;
}

// The upper 32 bits hold the work and the lower 32 the citer's index, so withWork() can exchange
// an id for a rank without losing the citer.
std::uint32_t workOf(std::uint64_t citation) { return static_cast<std::uint32_t>(citation >> 32); }
std::uint32_t citerOf(std::uint64_t citation) { return static_cast<std::uint32_t>(citation); }
std::uint64_t withWork(std::uint64_t citation, std::uint32_t work) {
    return std::uint64_t{work} << 32 | citerOf(citation);
}

}  // namespace

CitedWorks::DoiList CitedWorks::addDois(std::span<const std::string_view> dois) {
    const std::size_t start = listedDois_.size();
    for (const std::string_view doi : dois) {
        if (!doi.empty()) listedDois_.push_back(dois_.intern(doi));
    }
    if (listedDois_.size() == start) return noDois;
    // The ends begin with a 0, so the first list gets number 1 and 0 stays free for noDois. After
    // lists of two and three DOIs they are 0, 2, 5, and list 2 is the range [2, 5).
    doiListEnds_.push_back(static_cast<std::uint32_t>(listedDois_.size()));
    return static_cast<DoiList>(doiListEnds_.size() - 1);
}

void CitedWorks::reserve(std::size_t citations) {
    reserveLarge(citations_.works, citations);
    reserveLarge(citations_.citers, citations);
    // In a large file a cited work is cited several times, so its keys need not move as they come.
    keys_.reserve(citations / 8);
}

std::uint32_t CitedWorks::citingIndex(std::string_view citingDocnr) {
    // Only the last docnr is compared, so rows of one document that stand apart get separate
    // entries. sort() gives those entries a common id.
    if (docnrs_.empty() || docnrs_.back() != citingDocnr) {
        docnrs_.add(citingDocnr);
        citingNumbers_.push_back(recordNumber(citingDocnr));
    }
    return static_cast<std::uint32_t>(docnrs_.size() - 1);
}

void CitedWorks::addTo(Citations& citations, std::string_view key, std::string_view citingDocnr, DoiList dois) {
    // The citer's index has to fit the lower half of a citation.
    if (citations.works.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error("There are too many cited references.");
    citations.works.push_back(citations.works.size());  // its work comes with its batch
    citations.citers.push_back(std::bit_cast<PackedCiter>(Citer{citingIndex(citingDocnr), dois}));
    citations.waitingKeys.add(key);
    if (citations.waitingKeys.size() == TextIndex::batchSize) internWaitingKeys(citations);
}

void CitedWorks::addUnpaged(std::string_view key, std::string_view searchKey, std::string_view citingDocnr,
                            DoiList dois) {
    unpaged_.push_back({citingIndex(citingDocnr), static_cast<std::uint32_t>(unpagedTexts_.size()), dois});
    unpagedTexts_.add(key);
    // An empty text is skipped in the lookup. Stored twice, the same key would count its article
    // twice and make the citation look ambiguous.
    unpagedTexts_.add(equalText(searchKey, key) ? "" : searchKey);
}

void CitedWorks::internWaitingKeys(Citations& citations) {
    std::vector<TextIndex::Id> ids;
    keys_.internBatch(citations.waitingKeys, ids);
    // Every citation adds one work and one waiting key, so the waiting keys belong to the last
    // works, in the same order.
    const auto waiting = std::span(citations.works).last(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) waiting[i] = withWork(waiting[i], ids[i]);
    citations.waitingKeys.clear();
}

void CitedWorks::sort() {
    // The last batches are seldom full. Both must get their ids before the ranking, which needs
    // the complete set of keys.
    internWaitingKeys(citations_);
    internWaitingKeys(variants_);
    if (keys_.size() > 0x7FFF'FFFF) throw Error("There are too many cited references.");
    ranks_ = textRanks(work_, keys_.texts());
    for (Citations* citations : {&citations_, &variants_}) {
        for (std::uint64_t& citation : citations->works) citation = withWork(citation, ranks_[workOf(citation)]);
    }
    combSortByRank(work_, citations_.works);
    reserveLarge(workStarts_, keys_.size() + 1);
    // Works of ranks 0, 0 and 2 among three keys give the starts 0, 2, 2, 3. Rank 1, which may
    // come from a variant alone, has an empty range, and the extra last start closes the range of
    // the highest rank.
    for (std::size_t rank = 0, i = 0; rank <= keys_.size(); ++rank) {
        while (i < citations_.works.size() && workOf(citations_.works[i]) < rank) ++i;
        workStarts_.push_back(static_cast<std::uint32_t>(i));
    }
    // Stable, because variants of the same work are written in the order in which they were added.
    stableSort(work_, variants_.works, [](std::uint64_t a, std::uint64_t b) { return workOf(a) < workOf(b); });
    // This empties the works of the citations, so it must follow the filling of workStarts_. The
    // variants keep theirs, since writeLinks() searches them by rank.
    putCitersInOrder(citations_, false);
    putCitersInOrder(variants_, true);

    // The rows of a citing record usually stand together, but need not.
    TextIndex citingRecords = TextIndex::ofLastingTexts();
    for (const std::string_view docnr : docnrs_) citingRecords_.push_back(citingRecords.intern(docnr));
    citingRecordCount_ = citingRecords.size();
}

void CitedWorks::putCitersInOrder(Citations& citations, bool keepWorks) {
    std::vector<std::uint64_t>& works = citations.works;
    std::vector<PackedCiter> inOrder;
    if (keepWorks) reserveLarge(inOrder, works.size());
    constexpr std::size_t lead = 16;  // the citers lie scattered
    for (std::size_t i = 0; i < works.size(); ++i) {
        // The entry read ahead has not been overwritten yet, as only places up to i hold citers.
        if (i + lead < works.size()) prefetch(&citations.citers[citerOf(works[i + lead])]);
        // Without its works, each citer takes the place of the work that it is read from.
        const PackedCiter citer = citations.citers[citerOf(works[i])];
        if (keepWorks) {
            inOrder.push_back(citer);
        } else {
            works[i] = citer;
        }
    }
    // Without the works, their storage becomes that of the citers, so no third vector is needed.
    citations.citers = keepWorks ? std::move(inOrder) : std::exchange(works, {});
}

void CitedWorks::addRecord(std::int64_t docnr, std::string_view key, std::string_view doi) {
    // A DOI that no citation names becomes otherDoi, which is in no list. It thus rules out
    // citations with DOIs, while noDoi rules out none.
    const TextIndex::Id doiId = doi.empty() ? noDoi : dois_.find(doi).value_or(otherDoi);
    records_.push_back({docnr, TextIndex::missing, doiId});  // its work comes with its batch
    waitingRecordKeys_.add(key);
    if (waitingRecordKeys_.size() == TextIndex::batchSize) findWaitingRecords();
}

void CitedWorks::findWaitingRecords() {
    std::vector<TextIndex::Id> ids;
    keys_.findBatch(waitingRecordKeys_, ids);
    // As with the citations, the waiting keys belong to the last records. The ids are turned into
    // ranks here, so sort() must have run.
    const auto waiting = std::span(records_).last(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        waiting[i].work = ids[i] == TextIndex::missing ? ids[i] : ranks_[ids[i]];
    waitingRecordKeys_.clear();
}

void CitedWorks::addNumberedArticle(std::string_view keyWithoutPage) {
    if (unpaged_.empty()) return;
    // The article is tied to the last record, so this must be called before another record is
    // added.
    articles_.push_back({articleKeys_.intern(keyWithoutPage), static_cast<std::uint32_t>(records_.size() - 1)});
}

/// Not its own record, and where both have DOIs, one of the citation's is the record's.
bool CitedWorks::mayCite(std::uint32_t citing, DoiList dois, const CitedRecord& record) const {
    if (citingNumbers_[citing] == record.docnr) return false;
    // A missing DOI on either side is no evidence against the link, so the key alone decides.
    if (dois == noDois || record.doi == noDoi) return true;
    const auto listed =
        std::span(listedDois_).subspan(doiListEnds_[dois - 1], doiListEnds_[dois] - doiListEnds_[dois - 1]);
    return std::ranges::find(listed, record.doi) != listed.end();
}

std::vector<CitedWorks::Citation> CitedWorks::unpagedCitations(std::int64_t& ambiguous) const {
    // The articles of each key stand together, from start[key] on.
    std::vector<std::uint32_t> start(articleKeys_.size() + 1, 0);
    // Counting sort: the counts are placed one further on, so that the running sums become starts.
    // Articles with keys 1, 0, 1 give the counts 0, 1, 2 and the starts 0, 1, 3.
    for (const Article& article : articles_) ++start[article.key + 1];
    for (std::size_t key = 1; key < start.size(); ++key) start[key] += start[key - 1];
    std::vector<Article> byKey(articles_.size());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const Article& article : articles_) byKey[next[article.key]++] = article;

    std::vector<Citation> found;
    for (const Unpaged& citation : unpaged_) {
        work_.keepAlive();
        std::uint32_t fits = 0, cited = 0;
        for (const std::string_view key : {unpagedTexts_[citation.first], unpagedTexts_[citation.first + 1]}) {
            const auto id = key.empty() ? std::nullopt : articleKeys_.find(key);
            for (std::uint32_t i = id ? start[*id] : 0, end = id ? start[*id + 1] : 0; i < end; ++i) {
                // Articles under both spellings are counted together. `cited` keeps the last that
                // fits, which is the right one only if it is also the sole one.
                if (mayCite(citation.citing, citation.dois, records_[byKey[i].record])) ++fits, cited = byKey[i].record;
            }
        }
        if (fits > 1) ++ambiguous;
        if (fits == 1) found.push_back({.record = cited, .citing = citation.citing});
    }
    // writeLinks() passes through these once, alongside the records, and so needs them by record
    // index. Stability keeps the order of addition within a record.
    stableSort(work_, found, [](Citation a, Citation b) { return a.record < b.record; });
    return found;
}

std::int64_t CitedWorks::writeLinks(LineWriter& links) {
    findWaitingRecords();
    std::int64_t ambiguous = 0;
    const std::vector<Citation> unpaged = unpagedCitations(ambiguous);
    auto nextUnpaged = unpaged.begin();
    std::vector<std::uint32_t> lastCitedBy(citingRecordCount_, 0);  // the index of the record + 1

    for (std::uint32_t index = 0; index < records_.size(); ++index) {
        work_.report(index, records_.size());
        const CitedRecord& record = records_[index];
        const auto write = [&, index](std::uint32_t citing, DoiList dois) {
            // This test comes before the marking, so a citation refused for its DOIs does not
            // block a later one from the same document.
            if (!mayCite(citing, dois, record)) return;
            std::uint32_t& last = lastCitedBy[citingRecords_[citing]];
            // Storing index + 1 leaves 0 for "not yet" and saves clearing the vector for each
            // record: an entry of 5 was set by record 4 and means nothing to record 5.
            if (last == index + 1) return;
            last = index + 1;
            links.row(docnrs_[citing], record.docnr);
        };
        if (const std::uint32_t work = record.work; work != TextIndex::missing) {
            const auto writeOf = [&write](PackedCiter packed) {
                const auto citer = std::bit_cast<Citer>(packed);
                write(citer.citing, citer.dois);
            };
            // A work's citations are listed from the one that a binary search finds: first down, then up.
            const std::vector<PackedCiter>& sorted = citations_.citers;
            // A key known only from variants has no citations here, and firstMet() needs a range
            // that is not empty.
            if (const std::size_t first = workStarts_[work], last = workStarts_[work + 1]; first < last) {
                const std::size_t hit = firstMet(first, last, sorted.size());
                // For the range [2, 5) and a hit at 3, the order is 3, 2, 4. Comparing before the
                // decrement lets the loop end at first = 0 without wrapping round.
                for (std::size_t i = hit + 1; i-- > first;) writeOf(sorted[i]);
                for (std::size_t i = hit + 1; i < last; ++i) writeOf(sorted[i]);
            }
            const std::vector<std::uint64_t>& variants = variants_.works;
            const auto firstVariant = std::ranges::lower_bound(variants, work, {}, workOf);
            const auto lastVariant = std::ranges::upper_bound(variants, work, {}, workOf);
            for (auto variant = firstVariant; variant != lastVariant; ++variant) {
                writeOf(variants_.citers[variant - variants.begin()]);
            }
        }
        for (; nextUnpaged != unpaged.end() && nextUnpaged->record == index; ++nextUnpaged) {
            // The DOIs were already compared when the article was chosen, so none are passed.
            write(nextUnpaged->citing, noDois);
        }
    }
    return ambiguous;
}

}  // namespace corvilan::citation
