#pragma once

// The keys by which a cited reference finds the record of the work that it cites.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/doc_file.h"

namespace corvilan::citation {

/// The record as "Surname, 1990, V12, P34". A missing field leaves its part empty.
struct SearchKey {
    std::string text;
    bool byArticleNumber = false;  ///< the page is the record's article number, as it has no page of its own
    std::string doi;               ///< the record's own, which tells it from others of the same key

    /// "Surname, 1990, V12", by which a reference without a page finds a numbered article.
    std::string_view withoutPage() const { return std::string_view(text).substr(0, text.rfind(", P")); }
};

SearchKey searchKeyOf(const DocRecord& record);

/// The first four parts of a cited reference: "VAN RAAN AFJ", "1990", "V12-13", "PA34", as parse() cuts them from
/// it, so that they stand in one text.
struct CitedArticle {
    std::string_view author, year, volume;
    std::string_view fourth;  ///< the page, or the work of a reference that has none; may be empty
    bool hasFifth = false;    ///< whether a part follows the fourth

    /// Nothing unless the third part begins with "V".
    static std::optional<CitedArticle> parse(std::string_view reference);

    /// Whether the fourth part is a page: "P34", "PA34". A journal such as "PLOS ONE" or "P 5 INT C" is none.
    bool hasPage() const;

    /// The parts as they stand, with the author's first word: "VAN, 1990, V12-13, PA34". False unless the volume
    /// begins with a digit and a fifth part follows.
    bool makeKey(std::string& key) const;

    /// The parts as a record's search key has them: "VANRAAN, 1990, V1213, P34", also of a volume that begins with a
    /// letter ("VE96C"). False without a page, or unless a fifth part follows.
    bool makeSearchKey(std::string& key) const;

    /// Whether the reference has both keys and they are the same text, as most have: "SMITH JA, 1990, V12, P34". So
    /// the search key need not be made.
    bool searchKeyIsKey() const;

    /// Of a reference with a volume and no page, both spellings without the page: "VAN, 1990, V12-13" and
    /// "VANRAAN, 1990, V1213". False for any other.
    bool makeUnpagedKeys(std::string& key, std::string& searchKey) const;
};

/// The value of the record's first DI line, else of its first DO line.
std::optional<std::string> doiOf(const DocRecord& record);

/// The distinct DOIs that a reference names. Web of Science writes them last, after ", DOI ": one, which is the rest
/// of the reference as it stands but for a final full stop, or a list (", DOI [10.1/a, DOI 10.1/b]"). Any other
/// reference, such as one that names a DOI before its last ", DOI ", names each DOI wherever it stands, as
/// importing::firstDoiIn() reads them: "https://doi.org/10.1000/a", ", DOI 10.1000/a, PII S09", "doi: 10.1000/a",
/// ", 0018-9464 10.1000/a".
class CitedDois {
public:
    /// The views are valid until the next call, and while the reference is.
    std::span<const std::string_view> of(std::string_view reference);

private:
    void addDistinct(std::string_view doi);

    std::vector<std::string_view> found_;
};

}  // namespace corvilan::citation
