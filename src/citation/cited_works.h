#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/line_writer.h"
#include "common/text_index.h"

namespace corvilan::citation {

/// Which documents cite which key. Add all citations and sort them; then add the records that they may cite, and
/// write the links.
class CitedWorks {
public:
    void add(std::string_view key, std::string_view citingDocnr) { addTo(citations_, key, citingDocnr); }

    /// Another spelling of a citation. These links follow the others, in the order in which they were added.
    void addVariant(std::string_view key, std::string_view citingDocnr) { addTo(variants_, key, citingDocnr); }

    /// A citation without a page, by its author, year and volume in both spellings, which may be the same. It finds
    /// the one numbered article that has either and no other DOI than the citation's, and none if several have. These
    /// links come last.
    void addUnpaged(std::string_view key, std::string_view searchKey, std::string_view citingDocnr,
                    std::span<const std::string_view> dois);

    bool empty() const { return citations_.all.empty() && unpaged_.empty(); }

    void sort();

    /// A record that its key may find.
    void addRecord(std::int64_t docnr, std::string_view key);

    /// The record just added is an article with a number and no page, which citations without a page may find.
    void addNumberedArticle(std::string_view keyWithoutPage, std::string_view doi);

    /// A lin-file row for each record that cites a record, in the order of the records and, for each, of its first
    /// citation. Returns the number of citations without a page that found several articles, and so no link.
    std::int64_t writeLinks(LineWriter& links) const;

private:
    struct Citation {
        std::uint32_t work;    ///< the key's id, and its rank once sorted; for an unpaged one, the index of its record
        std::uint32_t citing;  ///< an index into docnrs_
    };

    struct Citations {
        std::vector<Citation> all;
        Rows waitingKeys;  ///< of the last citations, which get their ids a batch at a time
    };

    /// Its texts are unpagedTexts_[first ...]: the key, the search key (empty if the same) and its DOIs.
    struct Unpaged {
        std::uint32_t citing;
        std::uint32_t first;
        std::uint32_t doiCount;
    };

    struct CitedRecord {
        std::int64_t docnr;
        std::uint32_t work;  ///< the rank of its key, or TextIndex::missing
    };

    struct Article {
        TextIndex::Id key;  ///< in articleKeys_
        std::uint32_t record;
        std::string_view doi;
    };

    void addTo(Citations& citations, std::string_view key, std::string_view citingDocnr);
    std::uint32_t citingIndex(std::string_view citingDocnr);
    void internWaitingKeys(Citations& citations);
    std::vector<Citation> unpagedCitations(std::int64_t& ambiguous) const;
    bool mayCite(const Unpaged& citation, const Article& article) const;

    TextIndex keys_;
    std::vector<std::uint32_t> ranks_;
    Rows docnrs_;
    std::vector<TextIndex::Id> citingRecords_;  ///< of each of docnrs_, an id that equal docnrs share
    std::size_t citingRecordCount_ = 0;
    Citations citations_;
    Citations variants_;

    // The citations without a page are few and cite fewer articles, so they are kept as texts until the articles are
    // known, and then looked up among them.
    std::vector<Unpaged> unpaged_;
    Rows unpagedTexts_;
    TextIndex articleKeys_;
    std::vector<Article> articles_;
    Rows articleDois_;

    std::vector<CitedRecord> records_;
};

}  // namespace corvilan::citation
