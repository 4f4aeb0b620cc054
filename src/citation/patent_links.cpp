// Links from patents to the papers that they cite: the references of name.out against the keys of name.ddc.

#include <algorithm>
#include <optional>
#include <utility>

#include "citation/commands.h"
#include "citation/years.h"
#include "common/long_work.h"
#include "common/sorters.h"
#include "common/text_index.h"

namespace corvilan::citation {
namespace {

template <class Visit>
void forEachDigitRun(std::string_view text, Visit visit) {
    for (auto at = text.begin(); (at = std::find_if(at, text.end(), isDigit)) != text.end();) {
        const auto start = std::exchange(at, std::find_if_not(at, text.end(), isDigit));
        visit(std::string_view(start, at));
    }
}

/// Visits each number of the text, and each stretch from one number to the next: "12", "34" and "12, P34".
template <class Visit>
void forEachNumberKey(std::string_view text, Visit visit) {
    std::string_view previous;
    forEachDigitRun(text, [&](std::string_view number) {
        visit(number);
        if (!previous.empty()) visit(std::string_view(previous.data(), number.data() + number.size()));
        previous = number;
    });
}

struct YearRange {
    std::int64_t first, last;

    /// The earliest year whose digits stand anywhere in the text, also inside a longer number.
    std::optional<std::int64_t> earliestIn(std::string_view text) const {
        constexpr std::size_t longest = 18;
        std::optional<std::int64_t> earliest;
        forEachDigitRun(text, [&](std::string_view run) {
            for (; !run.empty(); run.remove_prefix(1)) {
                std::int64_t year = 0;
                for (const char digit : run.substr(0, run[0] == '0' ? 1 : longest)) {
                    year = 10 * year + (digit - '0');
                    if (year > earliest.value_or(last)) break;
                    if (year >= first) earliest = year;
                }
            }
        });
        return earliest;
    }
};

/// "patent TAB year/reference" for the references that hold one of the years, by year and reference.
Rows datedRows(LineReader& patents, YearRange years) {
    LongWork::Stages stages(patents.work(), {{"reading", 8}, {"sorting", 1}});  // as measured
    stages.start("reading");
    Rows rows;
    patents.forEach([&](std::string_view row) {
        const auto year = years.earliestIn(afterFirstTab(row));
        if (!year) return;
        const auto [patent, reference] = splitAtTab(row);
        rows.add(concat(patent, '\t', *year, '/', reference));
    });
    stages.start("sorting");
    Bubble(patents.work(), rows);
    return rows;
}

std::string_view dateOf(std::string_view datedRow) { return afterFirstTab(datedRow).substr(0, yearLength); }

/// Whether `sought` occurs with no character on either side that `continues` it.
bool containsWhole(std::string_view text, std::string_view sought, bool (*continues)(char)) {
    for (std::size_t at = 0; (at = findText(text, sought, at)) != npos; ++at) {
        const std::size_t end = at + sought.size();
        if ((at == 0 || !continues(text[at - 1])) && (end == text.size() || !continues(text[end]))) return true;
    }
    return false;
}

enum class Search {
    FirstReference,    ///< dated up to the paper's year, with the author's letters anywhere
    AllOfTheSameYear,  ///< with the author as a whole word
};

/// "Smith, 1994, V12, P34" as "Smith", "1994" and "12, P34".
struct PaperKey {
    std::string_view author, year, place;

    static std::optional<PaperKey> parse(std::string_view key) {
        const std::size_t first = key.find(", ");
        const std::size_t second = first == npos ? npos : key.find(", ", first + 2);
        if (second == npos || key.find(", ", second + 2) == npos) return std::nullopt;
        return PaperKey{key.substr(0, first), key.substr(first + 2, yearLength), key.substr(second + 3)};
    }

    bool isCitedIn(std::string_view reference, Search search) const {
        if (!containsWhole(reference, place, isDigit) || !containsText(reference, year)) return false;
        return search == Search::FirstReference ? containsText(reference, author)
                                                : containsWhole(reference, author, isLetter);
    }
};

/// The dated rows, indexed by the numbers that they hold.
class PatentReferences {
public:
    PatentReferences(LongWork& work, std::span<const std::string_view> sortedRows) : work_(work), rows_(sortedRows) {
        for (std::uint32_t index = 0; index < rows_.size(); ++index) {
            work_.report(index, rows_.size());
            everyRow_.push_back(index);
            forEachNumberKey(afterFirstTab(rows_[index]), [&](std::string_view key) {
                Positions& holders = holdersOf_[key];
                if (holders.empty() || holders.back() != index) holders.push_back(index);
            });
        }
    }

    /// Visits the rows that cite the paper. False if the search had no row to begin at.
    template <class Visit>
    bool forEachCiting(const PaperKey& paper, Search search, Visit visit) const {
        const std::ptrdiff_t yearStart = std::ranges::lower_bound(rows_, paper.year, lessText, dateOf) - rows_.begin();
        const std::ptrdiff_t end = std::ranges::upper_bound(rows_, paper.year, lessText, dateOf) - rows_.begin();
        if (search == Search::AllOfTheSameYear ? yearStart == end : rows_.empty()) return false;
        const std::ptrdiff_t start = search == Search::AllOfTheSameYear ? yearStart : 0;
        const auto candidates = fewestHolders(paper.place);
        for (auto at = std::ranges::lower_bound(candidates, start); at != candidates.end() && *at < end; ++at) {
            work_.keepAlive();
            if (!paper.isCitedIn(afterFirstTab(rows_[*at]), search)) continue;
            visit(rows_[*at]);
            if (search == Search::FirstReference) break;
        }
        return true;
    }

private:
    using Positions = std::vector<std::uint32_t>;

    /// A citing row holds every key of the volume and page, so the rarest key leaves the fewest rows to test.
    std::span<const std::uint32_t> fewestHolders(std::string_view place) const {
        std::span<const std::uint32_t> fewest = everyRow_;
        forEachNumberKey(place, [&](std::string_view key) {
            const Positions* holders = holdersOf_.find(key);
            if (!holders) {
                fewest = {};
            } else if (holders->size() < fewest.size()) {
                fewest = *holders;
            }
        });
        return fewest;
    }

    LongWork& work_;
    std::span<const std::string_view> rows_;
    Positions everyRow_;
    TextMap<Positions> holdersOf_;
};

YearRange yearsOfPapers(Workbench& bench, std::string_view refusal) {
    if (lessText(trim(bench.minNumber().text()), "1900") || lessText(bench.maxNumber().text(), "1900")) {
        throw Refusal{std::string(refusal)};
    }
    return {bench.minNumber().integer(), bench.maxNumber().integer()};
}

void linkPatents(Workbench& bench, YearRange years, Search search) {
    LineReader patents = bench.read(bench.derivedPath("out"));
    LineReader papers = bench.read(bench.derivedPath("ddc"));
    bench.checkFilesFirst({}, {bench.derivedPath("ptp")});
    // As measured on the references of 20,000 records.
    LongWork::Stages stages(bench.work(), {{"reading", 58}, {"indexing", 21}, {"searching", 21}});
    stages.start("reading");
    std::optional<Workbench::PassingPhase> reading(std::in_place, bench, "Reading the cited documents");
    const Rows rows = datedRows(patents, years);
    if (search == Search::AllOfTheSameYear) {
        bench.write(bench.derivedPath("yea")).lines(rows);
        bench.phase("Now starts to search for citations!");
    }
    stages.start("indexing");
    const PatentReferences references(bench.work(), rows);
    reading.reset();  // The Box counts the links from here on, and its text leads the final text
    stages.start("searching");
    LineWriter& links = bench.write(bench.derivedPath("ptp"));
    const std::string_view foundLabel = search == Search::FirstReference ? "Found: " : " Found: ";
    std::int64_t found = 0;
    papers.forEach([&](std::string_view ddcRow) {
        const auto paper = docPrefix(ddcRow).empty() ? std::nullopt : PaperKey::parse(afterFirstTab(ddcRow));
        if (!paper) return;
        const std::string_view docnr = firstColumn(ddcRow);
        const std::int64_t foundBefore = found;
        bool citesLastRow = false;
        const bool searched = references.forEachCiting(*paper, search, [&](std::string_view row) {
            links.row(firstColumn(row), docnr, row, ddcRow);
            ++found;
            citesLastRow = row.data() == rows.back().data();
        });
        // The Box counts the links found before the last row that the scan looked at.
        const std::int64_t shown = search == Search::FirstReference ? foundBefore : found - citesLastRow;
        if (searched) bench.setBox(concat("Searching for doc nr: ", docnr, foundLabel, shown));
    });
    bench.showResult(links.path(), concat(bench.box(), " Your new file is: ", links.path(),
                                          " See also searchkeys in: ", papers.path()));
}

}  // namespace

/// Links each paper to the first patent reference that cites it.
void PapersInPatentsB(Workbench& bench) {
    bench.describe(
        "Have the patents cited documents in filename.out (patnr+tab+cited document) and the dokument search keys in "
        "the filename.ddc. Patent-paper links will be found in filename.ptp");
    const YearRange years = yearsOfPapers(bench, "You must set min and max year of papers in Min/MAx number box!");
    linkPatents(bench, years, Search::FirstReference);
}

/// Links each paper to every patent reference of its year that cites it.
void PapersInPatentsYear(Workbench& bench) {
    bench.describe(
        "Have the patents cited documents in filename.out (patnr+tab+cited document) and the document search keys in "
        "filename.ddc. Patent-paper links will be found in filename.ptp");
    const YearRange years = yearsOfPapers(bench, "You must set min and max year of papers in Min/Max number box!");
    linkPatents(bench, years, Search::AllOfTheSameYear);
}

}  // namespace corvilan::citation
