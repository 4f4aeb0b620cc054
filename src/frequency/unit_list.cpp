/*
 * Turns the rows of an out-file into units and hands them to a visitor, each with its document
 * prefix and a weight. UnitList::read drives this: extractUnits splits a row into prefix and text,
 * and the type's extractor returns a unit or nothing. If duplicates are to go or fractions are
 * wanted, units pass through DocumentGatherer, which holds one document at a time because a share
 * is known only after its last row; otherwise they go straight on. The tally filled on the way
 * lets callers report omissions or call failEmpty.
 */
#include "frequency/unit_list.h"

#include <vector>

#include "common/rows.h"
#include "common/sorting.h"
#include "common/text_index.h"
#include "import/cited_reference.h"

namespace corvilan::frequency {
namespace {

/// One part in `rowCount`, to three decimals; a half goes up.
Weight shareOf(std::int64_t rowCount) { return (2 * wholeWeight + rowCount) / (2 * rowCount); }

/// Gathers the rows of one docnr, and passes them on when the next docnr comes.
template <class Visit>
class DocumentGatherer {
public:
    DocumentGatherer(LongWork& work, const UnitList& list, Visit& visit) : work_(work), list_(list), visit_(visit) {}

    void add(const UnitRow& row) {
        if (row.docPart.empty() && list_.sortsUnits()) failWithoutTab();
        // Only neighbouring rows form a document: if a docnr returns after another one, it starts
        // afresh, with its own duplicates and shares. The old document must end before the look-up
        // below, or its units would count as seen.
        if (!rows_.empty() && !equalText(documentOf(row), documentOf(rows_.front()))) endDocument();
        if (!list_.removeDuplicates) return keep(row.docPart, store_.keep(row.unit));
        // Only the first of equal units is kept, so shares count distinct units: A, A, B gives A
        // and B one half each, not thirds.
        if (const auto [id, isNew] = seen_.insert(row.unit); isNew) keep(row.docPart, seen_[id]);
    }

    void endDocument() {
        if (rows_.empty()) return;
        const auto byUnit = [](const UnitRow& a, const UnitRow& b) { return lessText(a.unit, b.unit); };
        if (list_.sortsUnits() && !std::ranges::is_sorted(rows_, byUnit)) stableSort(work_, rows_, byUnit);
        // Rounded shares need not add up to one: in thousandths, 3 rows get 333 each, 999
        // together, while 16 rows get 63 each, from 62.5.
        const Weight weight = list_.fractionalize ? shareOf(std::ssize(rows_)) : wholeWeight;
        for (const UnitRow& row : rows_) {
            work_.keepAlive();
            visit_(UnitRow{row.docPart, row.unit, weight});
        }
        // The rows point into the two stores, so all three are emptied together.
        rows_.clear();
        store_.clear();
        seen_.clear();
    }

private:
    /// A row without a docnr has only its equal neighbours for company.
    static std::string_view documentOf(const UnitRow& row) { return row.docPart.empty() ? row.unit : row.docPart; }

    void keep(std::string_view docPart, std::string_view keptUnit) {
        rows_.push_back({store_.keep(docPart), keptUnit});
    }

    LongWork& work_;
    const UnitList& list_;
    Visit& visit_;
    std::vector<UnitRow> rows_;
    TextStore store_;
    TextIndex seen_;
};

constexpr std::string_view scopusSentence =
    "These are Scopus references, which the types of cited units do not take apart. The commands for them are Edit "
    "out-files > Scopus tools > Extract publication year from Scopus references, Extract authors and year from "
    "Scopus references and Extract all parts from Scopus references.";

/// Whose references most of a file's are is told by all of its first rows and one in 64 of the others, which costs
/// a large file next to nothing.
bool isLookedAt(std::int64_t line) {
    constexpr std::int64_t allUpTo = 4096;
    constexpr std::int64_t thenEvery = 64;
    return line <= allUpTo || line % thenEvery == 0;
}

template <class Visit>
void extractUnits(LineReader& reader, const UnitType& type, Extraction& extraction, UnitTally& tally, Visit visit) {
    const bool expectsReferences = type.expects == Expects::CitedReferences;
    reader.forEach([&](std::string_view row) {
        extraction.docPart = docPrefix(row);
        const std::string_view text = row.substr(extraction.docPart.size());
        if (expectsReferences && !text.empty() && isLookedAt(reader.lineNumber())) {
            ++tally.references;
            tally.fromScopus += importing::hasScopusForm(text);
        }
        if (const Unit unit = type.extract(text, extraction)) visit(UnitRow{extraction.docPart, *unit});
    });
}

}  // namespace

// The texts of a row are good only during the visit, so a visitor that keeps them must copy them.
UnitTally UnitList::read(LineReader& reader, TheList& notes, const std::function<void(const UnitRow&)>& visit) const {
    // The empty tally has a rowCount of 0, which leads the caller to failEmpty and its message
    // about an unknown type.
    if (!type.extract) return {};
    if (reader.atEnd()) {
        throw Refusal{concat("The out-file ", fileNameOf(reader.path()), " holds no units: it has no rows.")};
    }
    if (type.extract == Countries) startCountryNotes(notes);
    UnitTally tally;
    // Sits behind the gatherer, so removed duplicates are not in rowCount.
    const auto passOn = [&](const UnitRow& row) {
        ++tally.rowCount;
        visit(row);
    };
    Extraction extraction{removeDuplicates, notes};
    if (removeDuplicates || fractionalize) {
        DocumentGatherer gatherer(reader.work(), *this, passOn);
        extractUnits(reader, type, extraction, tally, [&](const UnitRow& row) {
            if (row.docPart.empty() && tally.lineWithoutTab == 0) tally.lineWithoutTab = reader.lineNumber();
            gatherer.add(row);
        });
        // No further docnr comes to end the last document, whose rows would otherwise be lost.
        gatherer.endDocument();
        // Fails here, before the callers put their question about fractions.
        if (tally.rowCount == 0 && sortsUnits()) failEmpty(reader, tally);
    } else {
        extractUnits(reader, type, extraction, tally, passOn);
    }
    tally.withoutYear = extraction.withoutYear;
    return tally;
}

std::string withoutYearText(const UnitTally& tally) {
    return tally.withoutYear == 0 ? std::string() : concat(" Left out without a year: ", tally.withoutYear);
}

std::string fromScopusText(const UnitTally& tally) {
    return tally.mostlyFromScopus() ? concat(' ', scopusSentence) : std::string();
}

void UnitList::failEmpty(const LineReader& reader, const UnitTally& tally) const {
    if (!type.extract) throw Error(inQuotes(type.name) + " is not a type of unit.");
    if (tally.mostlyFromScopus()) throw Refusal{std::string(scopusSentence)};
    failAt(reader.path(), 0, "no row has a unit of the type " + inQuotes(type.name));
}

}  // namespace corvilan::frequency
