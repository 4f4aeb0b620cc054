#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/line_writer.h"
#include "common/text_index.h"

namespace corvilan::citation {

/// Which documents cite which key. Add all citations, sort, and then write the links of each record.
class CitedWorks {
public:
    void add(std::string_view key, std::string_view citingDocnr) { addTo(citations_, key, citingDocnr); }

    /// Another spelling of a citation. These links follow the others, in the order in which they were added.
    void addVariant(std::string_view key, std::string_view citingDocnr) { addTo(variants_, key, citingDocnr); }

    bool empty() const { return citations_.all.empty(); }

    void sort();

    /// A lin-file row for each citation of the key.
    void writeLinks(std::string_view key, std::int64_t citedDocnr, LineWriter& links) const;

private:
    struct Citation {
        std::uint32_t work;    ///< the key's id, and its rank once sorted
        std::uint32_t citing;  ///< an index into docnrs_
    };

    struct Citations {
        std::vector<Citation> all;
        Rows waitingKeys;  ///< of the last citations, which get their ids a batch at a time
    };

    void addTo(Citations& citations, std::string_view key, std::string_view citingDocnr);
    void internWaitingKeys(Citations& citations);

    TextIndex keys_;
    std::vector<std::uint32_t> ranks_;
    Rows docnrs_;
    Citations citations_;
    Citations variants_;
};

}  // namespace corvilan::citation
