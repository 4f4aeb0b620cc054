#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/line_writer.h"
#include "common/text_index.h"

namespace corvilan::citation {

/// Which documents cite which key. Add all citations and sort them; then add the records that they may cite, and
/// write the links. A record never cites itself, nor does a citation that names DOIs cite a record with another DOI.
class CitedWorks {
public:
    /// The sorting and the linking report to `work`.
    explicit CitedWorks(LongWork& work) : work_(work) {}

    /// The DOIs that a reference names, for its citations; `noDois` stands for none.
    using DoiList = std::uint32_t;
    static constexpr DoiList noDois = 0;
    DoiList addDois(std::span<const std::string_view> dois);

    /// Room for about that many citations, so that they need not move as they come.
    void reserve(std::size_t citations);

    void add(std::string_view key, std::string_view citingDocnr, DoiList dois = noDois) {
        addTo(citations_, key, citingDocnr, dois);
    }

    /// Another spelling of a citation. These links follow the others, in the order in which they were added.
    void addVariant(std::string_view key, std::string_view citingDocnr, DoiList dois) {
        addTo(variants_, key, citingDocnr, dois);
    }

    /// A citation without a page, by its author, year and volume in both spellings, which may be the same. It finds
    /// the one numbered article that has either and that it may cite, and none if several have. These links come
    /// last.
    void addUnpaged(std::string_view key, std::string_view searchKey, std::string_view citingDocnr, DoiList dois);

    bool empty() const { return citations_.citers.empty() && unpaged_.empty(); }

    void sort();

    /// A record that its key may find; its DOI may be empty.
    void addRecord(std::int64_t docnr, std::string_view key, std::string_view doi = {});

    /// The record just added is an article with a number and no page, which citations without a page may find.
    void addNumberedArticle(std::string_view keyWithoutPage);

    /// A lin-file row for each record that cites a record, in the order of the records and, for each, of its first
    /// citation. Returns the number of citations without a page that found several articles, and so no link.
    std::int64_t writeLinks(LineWriter& links);

private:
    LongWork& work_;

    /// A citation without a page that has found its article.
    struct Citation {
        std::uint32_t record;  ///< an index into records_
        std::uint32_t citing;  ///< an index into docnrs_
    };

    struct Citer {
        std::uint32_t citing;  ///< an index into docnrs_
        DoiList dois;
    };
    using PackedCiter = std::uint64_t;  ///< a Citer, in a number as wide as a citation

    /// Each citation is a number that holds its work above the index of its citer: the work is the key's id, and its
    /// rank once sorted. So the comb sort moves eight bytes a citation, as fast as the processor compares them. Once
    /// sorted, the citers stand in the order of their citations. Those of the citations take the place of their works,
    /// which are then no longer needed.
    struct Citations {
        std::vector<std::uint64_t> works;
        std::vector<PackedCiter> citers;
        Rows waitingKeys;  ///< of the last citations, which get their ids a batch at a time
    };

    /// Its texts are unpagedTexts_[first] and [first + 1]: the key, and the search key (empty if the same).
    struct Unpaged {
        std::uint32_t citing;
        std::uint32_t first;
        DoiList dois;
    };

    struct CitedRecord {
        std::int64_t docnr;
        std::uint32_t work;  ///< the rank of its key, or TextIndex::missing
        TextIndex::Id doi;   ///< in dois_, or noDoi, or otherDoi when no citation names it
    };
    static constexpr TextIndex::Id noDoi = TextIndex::missing;
    static constexpr TextIndex::Id otherDoi = TextIndex::missing - 1;

    struct Article {
        TextIndex::Id key;  ///< in articleKeys_
        std::uint32_t record;
    };

    void addTo(Citations& citations, std::string_view key, std::string_view citingDocnr, DoiList dois);
    std::uint32_t citingIndex(std::string_view citingDocnr);
    void internWaitingKeys(Citations& citations);
    void findWaitingRecords();
    static void putCitersInOrder(Citations& citations, bool keepWorks);
    std::vector<Citation> unpagedCitations(std::int64_t& ambiguous) const;
    bool mayCite(std::uint32_t citing, DoiList dois, const CitedRecord& record) const;

    TextIndex keys_;
    std::vector<std::uint32_t> ranks_;
    std::vector<std::uint32_t> workStarts_;  ///< of each rank, where its citations start among the sorted ones
    Rows docnrs_;
    std::vector<std::int64_t> citingNumbers_;   ///< of each of docnrs_, the record that it names
    std::vector<TextIndex::Id> citingRecords_;  ///< of each of docnrs_, an id that equal docnrs share
    std::size_t citingRecordCount_ = 0;
    Citations citations_;
    Citations variants_;

    TextIndex dois_;
    std::vector<TextIndex::Id> listedDois_;
    std::vector<std::uint32_t> doiListEnds_ = {0};  ///< list d is listedDois_[doiListEnds_[d - 1] ...]

    // The citations without a page are few and cite fewer articles, so they are kept as texts until the articles are
    // known, and then looked up among them.
    std::vector<Unpaged> unpaged_;
    Rows unpagedTexts_;
    TextIndex articleKeys_;
    std::vector<Article> articles_;

    std::vector<CitedRecord> records_;
    Rows waitingRecordKeys_;  ///< of the last records, whose works are found a batch at a time
};

}  // namespace corvilan::citation
