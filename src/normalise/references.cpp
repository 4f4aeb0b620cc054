// Cited reference strings: "SMITH JA, 1999, V12, P34, NATURE, DOI 10.1/X".

#include <array>
#include <optional>

#include "common/letter_case.h"
#include "common/rows.h"
#include "frequency/unit_type_names.h"
#include "import/cited_reference.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"

namespace corvilan::normalise {
namespace {

/// A part that the reference lacks is empty.
struct Reference {
    std::string_view surname, initials, year, volume, page, work;

    std::string_view initial() const { return initialOf(initials); }
};

/// The blank between the surname and its initials, where it has any: "[Anonymous], 2015" as "GONG P, 2007".
std::string_view blankBefore(std::string_view initials) { return initials.empty() ? "" : " "; }

std::string_view ifStartingWith(char first, char last, std::string_view part) {
    return !part.empty() && isBetween(part.front(), first, last) ? part : std::string_view();
}

/// Nothing for a unit of one part. The last part is the cited work, and after a fourth separator it takes all the rest;
/// but a page that ends a reference of three or four parts stays the page, and a volume that ends one of three parts
/// stays the volume.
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
    if (importing::beginsWithYear(parts[1])) reference.year = trim(parts[1]);
    if (last >= 3) {
        reference.volume = ifStartingWith('V', 'V', trim(parts[2]));
        reference.page = ifStartingWith('P', 'P', trim(parts[last - 1]));
    }
    const std::string_view lastPart = trim(parts[last]);
    const bool endsInPage = last >= 2 && last <= 3 && importing::isPagePart(lastPart);
    const bool endsInVolume = last == 2 && importing::isVolumePart(lastPart);
    if (endsInPage || endsInVolume) {
        // "GONG P, 2007, V381, P59" names no work; one without a year keeps it second: "HONG SW, ADV MAT, V24, P4278"
        (endsInPage ? reference.page : reference.volume) = lastPart;
        if (reference.year.empty()) reference.work = trim(parts[1]);
    } else if (last > 1 || reference.year.empty()) {
        reference.work = lastPart;
    }
    return reference;
}

/// The unit without blanks at its ends, but for the blank of a final ", ", which ends an empty part: a row that New
/// citation string wrote reads the same again.
std::string_view unitOf(std::string_view row) {
    const std::string_view unit = trimLeft(afterFirstTab(row));
    const std::string_view trimmed = trimRight(unit);
    return trimmed.ends_with(',') && trimmed.size() < unit.size() ? unit.substr(0, trimmed.size() + 1) : trimmed;
}

struct CitationForm {
    std::string_view unitType;
    void (*write)(const Reference&, LineWriter&);
};

constexpr CitationForm citationForms[] = {
    {frequency::unitType::wholeString,
     [](const Reference& r, LineWriter& out) {
         out.line(r.surname, blankBefore(r.initials), r.initials, ", ", r.year, ", ", r.volume, ", ", r.page, ", ",
                  r.work);
     }},
    {frequency::unitType::citedAuthorYear,
     [](const Reference& r, LineWriter& out) { out.line(r.surname, ", ", r.year); }},
    {frequency::unitType::citedAuthorYearVolume,
     [](const Reference& r, LineWriter& out) { out.line(r.surname, ", ", r.year, ", ", r.volume); }},
    {frequency::unitType::citedAuthorYearVolumePage,
     [](const Reference& r, LineWriter& out) { out.line(r.surname, ", ", r.year, ", ", r.volume, ", ", r.page); }},
    {frequency::unitType::citedAuthorInitialYearVolume,
     [](const Reference& r, LineWriter& out) {
         out.line(r.surname, blankBefore(r.initial()), r.initial(), ", ", r.year, ", ", r.volume);
     }},
    {frequency::unitType::citedAuthorInitialYearVolumePage,
     [](const Reference& r, LineWriter& out) {
         out.line(r.surname, blankBefore(r.initial()), r.initial(), ", ", r.year, ", ", r.volume, ", ", r.page);
     }},
    {frequency::unitType::citedWorkYear, [](const Reference& r, LineWriter& out) { out.line(r.work, ", ", r.year); }},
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

/// Up to the first ", DOI" that no letter follows, however the DOI after it is written.
std::string_view withoutLooseDoi(std::string_view row) { return row.substr(0, importing::looseDoiStart(row)); }

/// The year after the first ", ": "KONDO Y, 11 JOINT MMM INT C 2" has none.
std::string_view citedYear(std::string_view row) {
    const std::size_t separator = row.find(", ");
    const std::string_view year = separator == npos ? "" : importing::yearThatBegins(dropFirst(row, separator + 2));
    return year.empty() ? "Not Found" : year;
}

/// The year as a layer of a network, where a reference without one comes last: "150806 Xray Pdf" has none.
std::string_view layerYear(std::string_view row) {
    const std::size_t comma = row.find(',');
    const std::string_view year = comma == npos ? "" : importing::yearThatBegins(dropFirst(row, comma + 2));
    return year.empty() ? "9999" : year;
}

}  // namespace

/// Edit out-files > New citation string
void CitaMagicShow_Click(Workbench& bench) {
    bench.describe(
        "Makes a new citation string with five subparts, even if the initial strings in the citation string out-file "
        "lack some of them.");
    const Path input = bench.useSelectedFile();
    if (bench.unitType().empty()) bench.setUnitType(frequency::unitType::wholeString);
    const CitationForm& form = citationFormFor(bench.unitType());
    editIntoDerivedFile(bench, input, "ouc", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        [&](std::string_view row, LineWriter& out) {
                            const auto reference = parseReference(unitOf(row));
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
    editIntoDerivedFile(bench, bench.useSelectedFile(), "oud", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        withoutLooseDoi);
}

}  // namespace corvilan::normalise
