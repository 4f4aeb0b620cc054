// Cited reference strings: "SMITH JA, 1999, V12, P34, NATURE, DOI 10.1/X".

#include <algorithm>
#include <array>
#include <optional>

#include "common/letter_case.h"
#include "common/rows.h"
#include "import/cited_reference.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"

namespace corvilan::normalise {
namespace {

constexpr std::size_t yearLength = 4;

/// A part that the reference lacks is empty.
struct Reference {
    std::string_view surname, initials, year, volume, page, work;

    std::string_view initial() const { return initialOf(initials); }
};

std::string_view ifStartingWith(char first, char last, std::string_view part) {
    return !part.empty() && isBetween(part.front(), first, last) ? part : std::string_view();
}

/// Nothing for a unit of one part. The last part is the cited work; after a fourth separator it takes all the rest.
std::optional<Reference> parseReference(std::string_view unit) {
    std::array<std::string_view, 5> parts;
    std::size_t last = 0;
    for (std::size_t end; last + 1 < parts.size() && (end = unit.find(", ")) != npos; unit.remove_prefix(end + 2)) {
        parts[last++] = unit.substr(0, end);
    }
    if (last == 0) return std::nullopt;
    parts[last] = unit;

    Reference reference;
    const std::string_view author = trimRight(parts[0]);
    const std::size_t blank = author.find(' ');
    reference.surname = author.substr(0, blank);
    if (blank != npos) reference.initials = parts[0].substr(blank + 1);
    reference.year = ifStartingWith('1', '9', trim(parts[1]));
    if (last >= 3) {
        reference.volume = ifStartingWith('V', 'V', trim(parts[2]));
        reference.page = ifStartingWith('P', 'P', trim(parts[last - 1]));
    }
    if (last > 1 || reference.year.empty()) reference.work = trim(parts[last]);
    return reference;
}

struct CitationForm {
    std::string_view unitType;
    void (*write)(const Reference&, LineWriter&);
};

constexpr CitationForm citationForms[] = {
    {"Whole string",
     [](const Reference& r, LineWriter& out) {
         out.line(r.surname, ' ', r.initials, ", ", r.year, ", ", r.volume, ", ", r.page, ", ", r.work);
     }},
    {"Cited author+year", [](const Reference& r, LineWriter& out) { out.line(r.surname, ", ", r.year); }},
    {"Cited author+year+vol",
     [](const Reference& r, LineWriter& out) { out.line(r.surname, ", ", r.year, ", ", r.volume); }},
    {"Cited author+year+vol+page",
     [](const Reference& r, LineWriter& out) { out.line(r.surname, ", ", r.year, ", ", r.volume, ", ", r.page); }},
    {"Cited author+initial+year+vol",
     [](const Reference& r, LineWriter& out) { out.line(r.surname, ' ', r.initial(), ", ", r.year, ", ", r.volume); }},
    {"Cited author+initial+year+vol+page",
     [](const Reference& r, LineWriter& out) {
         out.line(r.surname, ' ', r.initial(), ", ", r.year, ", ", r.volume, ", ", r.page);
     }},
    {"Cited work+year", [](const Reference& r, LineWriter& out) { out.line(r.work, ", ", r.year); }},
};

const CitationForm& citationFormFor(std::string_view unitType) {
    std::string known;
    for (const CitationForm& form : citationForms) {
        if (equalText(form.unitType, unitType)) return form;
        appendTo(known, '\r', form.unitType);
    }
    throw Error(concat("No citation string can be made as ", inQuotes(unitType), ". Choose one of these:", known));
}

bool hasVolume(std::string_view row) { return findMark(row, ", V") != npos; }

std::string_view withoutDoi(std::string_view row) { return row.substr(0, importing::looseDoiStart(row)); }

std::string_view citedYear(std::string_view row) {
    const std::size_t separator = row.find(", ");
    if (separator == npos) return "Not Found";
    const std::string_view year = row.substr(separator + 2, yearLength);
    return year.empty() || rankOf(year.front()) <= rankOf('2') ? year : "Not Found";
}

/// The year as a layer of a network, where a reference without one comes last. Only four digits, and no fifth, are a
/// year: "11 JOINT MMM INT C" and "150806 Xray Pdf" have none.
std::string_view layerYear(std::string_view row) {
    constexpr std::string_view unknown = "9999";
    const std::size_t comma = row.find(',');
    if (comma == npos) return unknown;
    const std::string_view rest = dropFirst(row, comma + 2);
    const std::string_view year = rest.substr(0, yearLength);
    const bool isYear = year.size() == yearLength && std::ranges::all_of(year, isDigit) &&
                        (rest.size() == yearLength || !isDigit(rest[yearLength]));
    return isYear ? year : unknown;
}

}  // namespace

/// Edit out-files > New citation string
void CitaMagicShow_Click(Workbench& bench) {
    bench.describe(
        "Makes a new citation string with five subparts, even if the initial strings in the citation string out-file "
        "lack some of them.");
    const Path input = bench.useSelectedFile();
    if (bench.unitType().empty()) bench.setUnitType("Whole string");
    const CitationForm& form = citationFormFor(bench.unitType());
    editIntoDerivedFile(bench, input, "ouc", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        [&](std::string_view row, LineWriter& out) {
                            const auto reference = parseReference(trim(afterFirstTab(row)));
                            if (!reference) return out.line(row);
                            out.write(docPrefix(row));
                            form.write(*reference, out);
                        });
}

/// Edit out-files > Make cited journal/not-journal and cited year from cited reference
void CitedDoctype_Click(Workbench& bench) {
    bench.describe(
        "This is when you have an out-file with cited references (SCI-format), and wish to see if the citation goes "
        "to a journal (with ', V+number') or not.");
    const auto finalText = [](const Path& output) { return "Have a look at: " + output; };
    editIntoDerivedFile(bench, bench.currentFile(), "typ", finalText, Preview::EvenIfHidden,
                        [](std::string_view row, LineWriter& out) {
                            out.line(docPrefix(row), hasVolume(row) ? "Journal" : "Non Journal", '\t', citedYear(row));
                        });
}

/// Edit out-files > Extract publication year from references
void ExtractPY_Click(Workbench& bench) {
    bench.describe(
        "Use this procedure in connection with Pajek, layer, clusters. It procedure extracts publication year from a "
        "out-file with refefrences and puts it in the fist column, new file is filename.dpy!");
    std::string recased;
    editIntoDerivedFile(bench, bench.currentFile(), "dpy", lookAt, Preview::EvenIfHidden,
                        [&](std::string_view row, LineWriter& out) {
                            recased = row;
                            capitaliseReference(recased);
                            out.row(layerYear(recased), afterFirstTab(recased));
                        });
}

/// Edit out-files > Remove DOI from end of cited reference string
void RemoveDOI_Click(Workbench& bench) {
    bench.describe("DOI numbers will be removed from cited references, and makes a new file: fileneme.oud");
    editIntoDerivedFile(bench, bench.useSelectedFile(), "oud", lookAtWithBlankFirst, Preview::EvenIfHidden, withoutDoi);
}

}  // namespace corvilan::normalise
