// Scopus references: "Smith, J.A., Lee, K., Title of the paper, (1998) Journal, 12, pp. 34-56".

#include <algorithm>
#include <optional>

#include "common/encoding.h"
#include "common/numbers.h"
#include "common/rows.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"

namespace corvilan::normalise {
namespace {

constexpr std::string_view authorEnd = ".,";
constexpr std::size_t yearLength = 4;

/// Where the first year in brackets, "(1998)", begins after `from`: four digits, where the authors end. The parts
/// table's findYear and the year range of the extracting commands each have a rule of their own for the year they give.
std::size_t yearBracket(std::string_view text, std::size_t from) {
    for (std::size_t open; (open = text.find('(', from)) != npos; from = open + 1) {
        const std::string_view year = text.substr(open + 1, yearLength);
        if (year.size() == yearLength && std::ranges::all_of(year, isDigit) &&
            text.substr(open + 1 + yearLength).starts_with(')')) {
            return open;
        }
    }
    return npos;
}

/// The row up to its last author, who is the last to end within a name's length of the one before. The authors end
/// before the year, so a reference without a title, "Ikeda, Y., (2006) J. Appl. Phys., 99", ends with "Ikeda, Y", and
/// one without authors, "(2006) Report", has none. A row without a year or an author's end stays whole.
std::string_view upToLastAuthor(std::string_view row) {
    constexpr std::size_t longestName = 30;
    const std::size_t year = yearBracket(row, docPrefix(row).size());
    const std::string_view authors = row.substr(0, year);
    std::size_t end = authors.find(authorEnd);
    if (end == npos) return year == npos ? row : trimRight(authors);
    while (true) {
        const std::size_t next = authors.substr(end, longestName + authorEnd.size()).find(authorEnd, authorEnd.size());
        if (next == npos) break;
        end += next;
    }
    return row.substr(0, end);
}

/// Writes "Smith JA; Lee K" as a line, with `suffix` after each author. A reference without authors gives the docnr
/// alone, and none with a suffix: a year is no author.
void writeAuthors(std::string_view row, std::string_view suffix, LineWriter& out) {
    const std::string_view authors = upToLastAuthor(row);
    if (!suffix.empty() && authors.size() == docPrefix(row).size()) return;
    char before = 0;
    for (const char c : authors) {
        if (c == ';' || (c == ',' && before == '.')) {
            out.write(suffix, ';');
        } else if (c != '.' && c != ',') {
            out.write(c);
        }
        before = c;
    }
    out.line(suffix);
}

class YearRange {
public:
    explicit YearRange(Workbench& bench) {
        bench.minNumber().orDefault("1900");
        bench.maxNumber().orDefault("2015");
        first_ = bench.minNumber().integer();
        last_ = bench.maxNumber().integer();
    }

    /// The latest year of the range that stands alone in brackets.
    std::optional<std::int64_t> latestIn(std::string_view reference) const {
        std::optional<std::int64_t> latest;
        for (std::size_t open; (open = reference.find('(')) != npos;) {
            reference.remove_prefix(open + 1);
            const std::string_view digits(reference.begin(), std::ranges::find_if_not(reference, isDigit));
            if (!reference.substr(digits.size()).starts_with(')')) continue;
            if (digits.size() > 1 && digits.front() == '0') continue;
            const auto year = tryInteger(digits);
            if (year && *year >= first_ && *year <= last_) latest = std::max(latest, year);
        }
        return latest;
    }

private:
    std::int64_t first_;
    std::int64_t last_;
};

/// A leading address goes with its comma; a later one with all that follows it and the four characters before it.
std::string_view withoutWebAddress(std::string_view reference) {
    const std::size_t address = findText(reference, "http:/");
    if (address == npos) return reference;
    if (address > 0) return dropLast(reference.substr(0, address), 4);
    const std::size_t comma = reference.find(',');
    return comma == npos ? reference : dropFirst(reference, comma + 2);
}

struct YearBracket {
    std::string_view year;  ///< empty if there is none
    std::size_t open = 0;   ///< counted from 1; 0 if the search came to the end
    std::size_t close = 0;  ///< counted from 1: the last one seen
};

/// The first number of four characters in brackets. After the first bracket, 0 and 9999 are only a last resort.
YearBracket findYear(std::string_view text) {
    YearBracket found;
    const std::size_t first = text.find('(');
    for (std::size_t open = first; open != npos; open = text.find('(', open + 1)) {
        if (found.close <= open) {
            const std::size_t close = text.find(')', open);
            if (close == npos) break;
            found.close = close + 1;
        }
        if (found.close - open != yearLength + 2) continue;
        const std::string_view bracketed = text.substr(open + 1, yearLength);
        const double number = tryNumber(bracketed).value_or(-1);
        found.year = number >= 0 && number <= 9999 ? bracketed : std::string_view();
        if (!found.year.empty() && (open == first || (number > 0 && number < 9999))) {
            found.open = open + 1;
            break;
        }
    }
    return found;
}

struct Work {
    std::string_view type = "Don't know";
    std::string_view authors{};
    std::string_view title{};
};

/// An article has its title before the year; a book has it after the year, ended by an empty part.
Work identifyWork(std::string_view text, std::string_view year) {
    if (year.empty()) return {.title = text};
    const std::size_t yearStart = findText(text, concat(year, ')'));
    const std::size_t afterYear = yearStart + yearLength + 1;
    const std::string_view beforeYear = dropLast(text.substr(0, yearStart), 1);
    const auto bookEndedBy = [&](std::string_view titleEnd) -> std::optional<Work> {
        const std::size_t end = text.find(titleEnd);
        if (end == npos || end <= yearStart) return std::nullopt;
        return Work{"Book", beforeYear, trim(dropFirst(text.substr(0, end), afterYear))};
    };

    if (const auto book = bookEndedBy(", , ")) return *book;
    if (const std::size_t end = text.substr(0, yearStart + 1).rfind(authorEnd); end != npos) {
        return {"Journal", text.substr(0, end), trim(dropFirst(beforeYear, end + authorEnd.size()))};
    }
    if (const auto book = bookEndedBy(". ,")) return *book;
    if (yearStart == 1) return {.type = "Other", .title = trim(text.substr(afterYear))};
    return {};
}

/// The short key is the year and this many characters of the authors and of the title.
constexpr std::size_t authorsInKey = 3;
constexpr std::size_t titleInKey = 4;

/// The last cell is a Swedish spreadsheet formula that makes the short key from the lengths in the first line.
void writeTableHeader(LineWriter& table) {
    table.row("", "", "", "", authorsInKey, titleInKey);
    table.row("Doc type", "Publ year", "Year postion:(", "Year position:)", "Authors", "Title", "Doc nr", "Reference",
              "=SAMMANFOGA(B2;V\xC4NSTER(E2;E$1);V\xC4NSTER(F2;F$1))");
}

void writeParts(std::string_view row, LineWriter& table, LineWriter& keys) {
    const auto [docnr, reference] = splitAtTab(row);
    const std::string_view text = withoutWebAddress(reference);
    const YearBracket bracket = findYear(text);
    const Work work = identifyWork(text, bracket.year);
    const std::string_view year = bracket.year.empty() ? "No Year" : bracket.year;
    table.row(work.type, year, bracket.open, bracket.close, work.authors, work.title, docnr, reference);
    keys.line(year, leadingCharacters(work.authors, authorsInKey), leadingCharacters(work.title, titleInKey), '\t',
              reference);
}

}  // namespace

/// Edit out-files > Scopus tools > Extract all authors from Scopus references
void ScopusExtract_Click(Workbench& bench) {
    bench.describe(
        "Provided you have an out-file with Scopus refrences this routine will extract all authors. Results is in "
        "filename.sco!\r\r"
        "To make one row for each author, select the filename.sco file and run Edit outfiles/Decompress outfile!");
    editIntoDerivedFile(bench, bench.useSelectedFile(), "sco", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        [](std::string_view row, LineWriter& out) { writeAuthors(row, "", out); });
}

/// Edit out-files > Scopus tools > Extract publication year from Scopus references
void ExtractyearfromScopus_Click(Workbench& bench) {
    bench.describe(
        "Provided you have an out-file with Scopus references this routine will extract publication years between "
        "MinNumber and MaxNumber (Default is 1900-2015). Results is in filename.scy!");
    const YearRange years(bench);
    editIntoDerivedFile(bench, bench.useSelectedFile(), "scy", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        [&](std::string_view row, LineWriter& out) {
                            if (const auto year = years.latestIn(afterFirstTab(row))) out.line(docPrefix(row), *year);
                        });
}

/// Edit out-files > Scopus tools > Extract authors and year from Scopus references
void ScopusAuthorsYears_Click(Workbench& bench) {
    bench.describe(
        "Provided you have an out-file with Scopus references this routine will extract all authors. Furthermore, it "
        "will  extract publication years between MinNumber and MaxNumber (Default is 1900-2015). Results is in "
        "filename.sco!\r\r"
        "To make one row for each author +year, select the filename.sco file and run Edit outfiles/Decompress "
        "outfile!");
    const YearRange years(bench);
    editIntoDerivedFile(bench, bench.useSelectedFile(), "sco", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        [&](std::string_view row, LineWriter& out) {
                            if (const auto year = years.latestIn(afterFirstTab(row)))
                                writeAuthors(row, concat(", ", *year), out);
                        });
}

/// Edit out-files > Scopus tools > Extract all parts from Scopus references
void ScopusAllParts_Click(Workbench& bench) {
    bench.describe(
        "Provided you have an out-file with Scopus references(Old tag=CD), this routine will extract several parts of "
        "a reference string: authors, year, title,  etc.\r\r"
        "The sco-file can be opened from within Excel and then you may use formulas to make a shorter or abbreviated "
        "reference using the parts. With Pivot-tables you may see which variants a shortened reference captures.\r\r"
        "I also make a sc2-file that has a shortened string in first column consisting of publication year, first 3 "
        "letters of authors, and first 4 letters of title. It is fast, but a little bit sloppy, so please use the "
        "sco-file to optimize results.");
    const Workbench::PassingPhase extracting(bench, "Extracting the parts of the references");
    LineReader reader = bench.read(bench.useSelectedFile());
    bench.checkFilesFirst({}, {bench.derivedPath("sco"), bench.derivedPath("sc2")});
    LineWriter& table = bench.write(bench.derivedPath("sco"));
    LineWriter& keys = bench.write(bench.derivedPath("sc2"));
    writeTableHeader(table);
    reader.forEach([&](std::string_view row) { writeParts(row, table, keys); });
    bench.showEvenIfHidden(table.path(), lookAtWithBlankFirst(table.path()));
}

}  // namespace corvilan::normalise
