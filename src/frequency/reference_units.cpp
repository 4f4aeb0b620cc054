// The units of a cited reference: "author, year, Vvolume, Ppage, work", perhaps followed by ", DOI ...".

#include <array>

#include "common/numbers.h"
#include "frequency/extractors.h"
#include "import/cited_reference.h"

namespace corvilan::frequency {
namespace {

constexpr std::string_view separator = ", ";
constexpr std::size_t yearLength = 4;

/// A reference cut at its first five separators. Parts are numbered from 1.
class Parts {
public:
    static constexpr std::size_t ofArticle = 5;

    /// Stops at `most` parts, the last of which then holds all the rest.
    explicit Parts(std::string_view reference, std::size_t most = ofArticle + 1) : reference_(reference) {
        for (std::size_t at; count_ < most && (at = reference.find(separator, starts_[count_ - 1])) != npos;) {
            starts_[count_++] = at + separator.size();
        }
    }

    std::size_t count() const { return count_; }

    /// From the start of that part to the end of the reference.
    std::string_view from(std::size_t part) const { return reference_.substr(starts_[part - 1]); }

    /// From the start of the reference to the end of that part.
    std::string_view through(std::size_t part) const {
        return part < count_ ? reference_.substr(0, starts_[part] - separator.size()) : reference_;
    }

    std::string_view operator[](std::size_t part) const { return through(part).substr(starts_[part - 1]); }

    /// The four digits of the year; empty where the second part begins with none.
    std::string_view year() const { return count_ >= 2 ? importing::yearThatBegins(from(2)) : std::string_view(); }

    bool hasYear() const { return !year().empty(); }

    /// The part that names the work, 0 where none does: the last, unless that is a page ("GONG P, 2007, V381, P59") or
    /// the volume of three parts ("ZANA R, 1987, V22"). A reference without a year keeps its work second: "HONG SW, ADV
    /// MAT, V24, P4278", "SMAYLING MC, P SPIE, V7274".
    std::size_t workPart() const {
        if (count_ < 3) return count_;
        const std::string_view last = (*this)[count_];
        if (!importing::isPagePart(last) && !(count_ == 3 && importing::isVolumePart(last))) return count_;
        return hasYear() ? 0 : 2;
    }

    bool hasVolume() const { return count_ >= 3 && thirdStartsWith('V') && !thirdIsWord(); }

    /// A volume and a journal after it, with or without a page between them.
    bool isJournal() const {
        if (!hasVolume() || count_ < ofArticle - 1) return false;
        return count_ >= ofArticle || !(importing::isPagePart(from(4)) || importing::isDoiPart(from(4)));
    }

    /// The third part is a title, or a page with no volume before it.
    bool isNonJournal() const { return count_ >= 3 && (thirdIsWord() ? !thirdStartsWith('V') : thirdStartsWith('P')); }

private:
    bool thirdStartsWith(char letter) const { return !from(3).empty() && equalChar(from(3)[0], letter); }

    /// Judged by its second character alone, which tells VIRUS from V12.
    bool thirdIsWord() const { return from(3).size() > 1 && rankOf(from(3)[1]) > rankOf('9'); }

    std::string_view reference_;
    std::array<std::size_t, ofArticle + 1> starts_{};
    std::size_t count_ = 1;
};

/// Up to the first ", DOI ", the mark before a DOI.
std::string_view withoutMarkedDoi(std::string_view reference) {
    return reference.substr(0, importing::doiStart(reference));
}

/// In an article without a page, the journal follows the volume, and the DOI may have the journal's usual place.
std::string_view journalOf(const Parts& parts) {
    if (parts.count() < Parts::ofArticle || importing::isDoiPart(parts.from(5))) return parts[4];
    return withoutMarkedDoi(parts.from(5));
}

/// Counts the reference that would give a unit but for its year.
bool hasYear(const Parts& parts, Extraction& extraction) {
    if (parts.hasYear()) return true;
    ++extraction.withoutYear;
    return false;
}

enum class Name { Surname, WithOneInitial };
enum KeyEnd : std::size_t { Volume = 3, Page = 4 };

/// The shortened author and the parts up to `end`, which the work must follow, unless the reference ends there in its
/// volume or page.
Unit articleKey(std::string_view reference, Name name, KeyEnd end, Extraction& extraction) {
    const Parts parts(reference, end + 1);
    const bool endsAtKey = parts.count() == end && parts.workPart() == 0;
    if ((parts.count() <= end && !endsAtKey) || !parts.hasVolume() || !hasYear(parts, extraction)) {
        return std::nullopt;
    }
    const std::string_view key = parts.through(end);
    const std::size_t blank = parts[1].find(' ');
    if (blank == npos) return key;
    return extraction.build(key.substr(0, name == Name::Surname ? blank : blank + 2), key.substr(parts[1].size()));
}

}  // namespace

Unit Getscitedreference(std::string_view reference, Extraction&) { return reference; }

Unit Getscitedauthor(std::string_view reference, Extraction&) {
    const Parts parts(reference, 2);
    if (parts.count() < 2) return std::nullopt;
    return parts[1];
}

Unit Getscitedauthoryear(std::string_view reference, Extraction& extraction) {
    const Parts parts(reference, 2);
    if (parts.count() < 2 || !hasYear(parts, extraction)) return std::nullopt;
    return reference.substr(0, parts[1].size() + separator.size() + yearLength);
}

Unit Getscitedauthoryeartruncated(std::string_view reference, Extraction& extraction) {
    const Unit authorAndYear = Getscitedauthoryear(reference, extraction);
    if (!authorAndYear) return std::nullopt;
    return extraction.build(Parts(reference, 2)[1], " -", takeLast(*authorAndYear, 2));
}

Unit Getscitedyear(std::string_view reference, Extraction& extraction) {
    const Parts parts(reference, 2);
    if (parts.count() < 2 || !hasYear(parts, extraction)) return std::nullopt;
    return parts.year();
}

Unit Getscitedwork(std::string_view reference, Extraction&) {
    const Parts parts(withoutMarkedDoi(reference));
    if (parts.count() > Parts::ofArticle || parts.workPart() == 0) return std::nullopt;
    return parts[parts.workPart()];
}

Unit Getscitedworkyear(std::string_view reference, Extraction& extraction) {
    const Parts parts(withoutMarkedDoi(reference));
    if (parts.count() < 2 || parts.count() > Parts::ofArticle || !hasYear(parts, extraction)) return std::nullopt;
    if (parts.workPart() == 0) return std::nullopt;
    return extraction.build(parts[parts.workPart()], separator, parts.year());
}

Unit Getscitedjournal(std::string_view reference, Extraction&) {
    const Parts parts(reference, Parts::ofArticle);
    if (!parts.isJournal()) return std::nullopt;
    return journalOf(parts);
}

Unit Getscitedjournalstring(std::string_view reference, Extraction&) {
    if (!Parts(reference, Parts::ofArticle).isJournal()) return std::nullopt;
    return reference;
}

Unit Getscitedjournalyear(std::string_view reference, Extraction& extraction) {
    const Parts parts(reference, Parts::ofArticle);
    if (!parts.isJournal() || !hasYear(parts, extraction)) return std::nullopt;
    return extraction.build(journalOf(parts), '\t', parts.year());
}

Unit Getscitednonjournal(std::string_view reference, Extraction&) {
    if (!Parts(reference, 3).isNonJournal()) return std::nullopt;
    return reference;
}

Unit Getscitednonjournalyear(std::string_view reference, Extraction& extraction) {
    const Parts parts(reference, 3);
    if (!parts.isNonJournal() || !hasYear(parts, extraction)) return std::nullopt;
    return extraction.build(reference, '\t', parts.year());
}

Unit Getnameyearvol(std::string_view reference, Extraction& extraction) {
    return articleKey(reference, Name::Surname, Volume, extraction);
}

Unit Getnameyearvolpage(std::string_view reference, Extraction& extraction) {
    return articleKey(reference, Name::Surname, Page, extraction);
}

Unit Getnameoneinitialyearvol(std::string_view reference, Extraction& extraction) {
    return articleKey(reference, Name::WithOneInitial, Volume, extraction);
}

Unit Getnameoneinitialyearvolpage(std::string_view reference, Extraction& extraction) {
    return articleKey(reference, Name::WithOneInitial, Page, extraction);
}

std::optional<std::string> Getspecial(std::string_view row, const CitationWindow& window) {
    const Parts parts(dropFirst(row, 10), 2);
    if (parts.count() < 2) return std::nullopt;
    const auto citing = tryNumber(row.substr(8, yearLength));
    const auto cited = parts.hasYear() ? tryNumber(parts.year()) : std::nullopt;
    if (!citing || !cited) return std::nullopt;
    if (*citing < window.firstCitingYear || *citing > window.lastCitingYear) return std::nullopt;
    if (*citing - *cited > window.largestAge) return std::nullopt;
    return concat(std::string(8, ' '), dropFirst(row, 13));
}

}  // namespace corvilan::frequency
