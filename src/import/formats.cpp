#include "import/formats.h"

#include <algorithm>
#include <optional>

#include "import/doc_file.h"
#include "import/download.h"
#include "import/ris_field.h"
#include "import/web_of_science_tags.h"

namespace corvilan::importing {
namespace {

struct Description {
    Format format;
    std::string_view name;       ///< with its article
    std::string_view converter;  ///< the command that reads it
    std::string_view noRecord;   ///< what a file of other lines lacks
};

constexpr Description descriptions[] = {
    {Format::WebOfSciencePlain, "a Web of Science plain-text download", "Convert from Web of Science plain text",
     "no line is \"PT \" and a document type"},
    {Format::WebOfScienceTabbed, "a Web of Science tab-delimited download", "Convert from Web of Science tabbed format",
     "no row has a TAB"},
    {Format::ScopusRis, "a Scopus RIS export", "Convert from Scopus RIS format",
     "no line is a field such as \"TY  - JOUR\""},
    {Format::Ris, "a RIS file", "Convert from RIS format (Diva, ProCite)",
     "no line is a field such as \"TY  - JOUR\" or \"TY- JOUR\""},
    {Format::Medline, "a MEDLINE download", "Convert from Medline format", "no line starts with \"PMID- \""},
    {Format::EiCompendex, "an EI Compendex download", "Convert from EI (Compendex)", "no line has a label and a colon"},
    {Format::EndNote, "an EndNote ShowAll output", "Convert from EndNote ShowAll-style",
     "no line has a label and a colon"},
    {Format::WinSpirs, "a WinSpirs download", "Convert from WinSpirs/Silverplatter",
     "no line has a colon among its first eight characters"},
    {Format::Helecon, "a Helecon download", "", "no line has a label after three blanks"},
    {Format::Mailbox, "a Eudora mailbox", "", "no line starts with \"Date: \" or \"From ?\""},
    {Format::DocFile, "a doc-file", "", "no line is a field such as \"AU- Smith J|\""},
};

constexpr const Description* describedFormat(Format format) {
    const auto found = std::ranges::find(descriptions, format, &Description::format);
    return found == std::end(descriptions) ? nullptr : &*found;
}

/// Each format once, and as many as there are, so that each has its description.
static_assert(std::size(descriptions) == static_cast<std::size_t>(Format::DocFile) + 1 &&
              std::ranges::all_of(descriptions, [](const Description& description) {
                  return describedFormat(description.format) == &description;
              }));

const Description& descriptionOf(Format format) { return *describedFormat(format); }

/// "PT J": the document type is one letter.
bool isWebOfScienceRecordStart(std::string_view line) {
    const std::string_view type = withoutFinalBlanksAndTabs(dropFirst(line, 3));
    return startsWithText(line, "PT ") && type.size() == 1 && isLetter(type[0]);
}

/// "PT\tAU\t", or the header of another index, such as "PT\tAN\t" of MEDLINE records.
bool isTabbedHeader(std::string_view line) {
    return startsWithText(line, "PT\tAU\t") ||
           (line.starts_with("PT\t") && hasTagShape(line.substr(3, 2)) && line.substr(5, 1) == "\t");
}

bool isRisFieldLine(std::string_view line) {
    const std::string_view afterTag = dropFirst(line, 2);
    return hasMarker(line, risMarker) || afterTag.starts_with(" - ") || afterTag.starts_with("- ");
}

/// The format that a line shows beyond doubt: the start of a record, or a header that only that format writes.
std::optional<Format> formatShownBy(std::string_view line) {
    if (startsWithText(line, "PMID- ")) return Format::Medline;
    if (startsAnyField(line) && isFieldEnd(line)) return Format::DocFile;
    if (startsWithText(line, "TY  - ") || startsWithText(line, "TY - ") || startsWithText(line, "TY- ")) {
        return Format::Ris;
    }
    if (isTabbedHeader(line)) return Format::WebOfScienceTabbed;
    if (startsWithText(line, "FN ") || isWebOfScienceRecordStart(line)) return Format::WebOfSciencePlain;
    if (startsWithText(line, "Reference Type:")) return Format::EndNote;
    if (startsWithText(line, "<RECORD ")) return Format::EiCompendex;
    return std::nullopt;
}

/// Whether the converter of `format` takes the line for the start of a record, or a field of one.
bool opensRecordOf(Format format, std::string_view line) {
    switch (format) {
        case Format::WebOfSciencePlain: return isWebOfScienceRecordStart(line);
        case Format::WebOfScienceTabbed: return line.find('\t') != npos;
        case Format::ScopusRis: return hasMarker(line, risMarker);
        case Format::Ris: return isRisFieldLine(line);
        case Format::Medline: return startsWithText(line, "PMID- ");
        case Format::EiCompendex:
        case Format::EndNote: return line.find(':') != npos;
        case Format::WinSpirs: return line.substr(0, 8).find(':') != npos;
        case Format::Helecon: return isIndented(line, 3) && line.size() > 3 && line[3] != ' ';
        case Format::Mailbox: return startsWithText(line, "Date: ") || startsWithText(line, "From ?");
        case Format::DocFile: return false;
    }
    return false;
}

bool namesScopus(std::string_view line) { return startsWithText(line, "DB  - Scopus"); }

/// Whether a line of a RIS record is one that Scopus writes: its name, its address, or one of the notes that the
/// Scopus converter makes fields of.
bool isScopusLine(std::string_view line) {
    if (namesScopus(line)) return true;
    if (startsWithText(line, "UR  - ")) return containsText(line, "scopus.com");
    if (!startsWithText(line, "N1  - ")) return false;
    const std::string_view note = dropFirst(line, 6);
    for (const std::string_view label :
         {"Cited By", "Export Date:", "References:", "Correspondence Address:", "Language of Original Document:"}) {
        if (startsWithText(note, label)) return true;
    }
    return false;
}

struct RisSource {
    Format format = Format::Ris;
    bool named = false;  ///< Scopus by its name, which no other RIS file writes
};

/// Of the rest of the first record.
RisSource risSource(LineReader& reader) {
    constexpr int linesOfARecord = 2000;
    RisSource source;
    for (int count = 0; count < linesOfARecord && !source.named; ++count) {
        const auto line = reader.next();
        if (!line || startsWithText(*line, "ER  -")) break;
        if (isScopusLine(*line)) source = {Format::ScopusRis, namesScopus(*line)};
    }
    return source;
}

[[noreturn]] void refuseAs(const LineReader& reader, std::int64_t lineNumber, Format expected, Format shown) {
    const Description& found = descriptionOf(shown);
    const std::string advice =
        shown == Format::DocFile ? std::string("it needs no converting") : concat("convert it with ", found.converter);
    failAt(reader.path(), lineNumber,
           concat("this is ", found.name, ", not ", descriptionOf(expected).name, ": ", advice));
}

void requireFormatOf(LineReader reader, Format expected) {
    const LongWork::Piece glance(reader.work(), 0);  // a look at the start takes no share of the work that reads it
    while (const auto line = reader.next()) {
        const std::int64_t lineNumber = reader.lineNumber();
        // A line feed inside a line ends it for some converters; the others refuse the file themselves.
        for (std::string_view rest = *line, piece; !rest.empty(); rest = dropFirst(rest, piece.size() + 1)) {
            piece = rest.substr(0, rest.find('\n'));
            const std::string_view text = withoutByteOrderMark(piece);
            std::optional<Format> shown = formatShownBy(text);
            if (shown == Format::Ris) {
                const RisSource source = risSource(reader);
                // Only Scopus's name tells its export from other RIS files for certain.
                if (expected == Format::Ris && !source.named) return;
                shown = source.format;
            }
            if (shown == expected) return;
            if (shown) refuseAs(reader, lineNumber, expected, *shown);
            if (opensRecordOf(expected, text)) return;
        }
    }
    failAt(reader.path(), 0,
           concat("this is not ", descriptionOf(expected).name, ": ", descriptionOf(expected).noRecord,
                  ", and no line shows which other download it is"));
}

}  // namespace

void requireFormat(Workbench& bench, Format expected) {
    requireFormatOf(readDownload(bench, bench.currentFile()), expected);
}

void requireDocFile(Workbench& bench, const Path& file) { requireFormatOf(bench.read(file), Format::DocFile); }

}  // namespace corvilan::importing
