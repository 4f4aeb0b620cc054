#pragma once

// The keys by which a cited reference finds the record of the work that it cites.

#include <optional>
#include <string>
#include <string_view>

#include "common/text_index.h"
#include "import/doc_file.h"

namespace corvilan::citation {

/// The record as "Surname, 1990, V12, P34". A missing field leaves its part empty.
std::string searchKeyOf(const DocRecord& record);

/// The first four parts of a cited reference: "VAN RAAN AFJ", "1990", "V12-13", "PA34".
struct CitedArticle {
    std::string_view author, year, volume, page;

    /// Nothing unless the third part is a volume and a fifth part follows.
    static std::optional<CitedArticle> parse(std::string_view reference);

    /// The parts as they stand, with the author's first word: "VAN, 1990, V12-13, PA34".
    void makeKey(std::string& key) const;

    /// The parts as a record's search key has them: "VANRAAN, 1990, V1213, P34". False if the fourth is no page.
    bool makeSearchKey(std::string& key) const;
};

/// The value of the record's first DI line.
std::optional<std::string> doiOf(const DocRecord& record);

/// The distinct DOIs of a reference that ends in ", DOI 10.1/a" or in a list, ", DOI [10.1/a, DOI 10.1/b]".
class CitedDois {
public:
    /// The views are valid until the next call, and while the reference is.
    std::span<const std::string_view> of(std::string_view reference);

private:
    std::string_view single_;
    TextIndex listed_;
};

}  // namespace corvilan::citation
