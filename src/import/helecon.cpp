// Helecon CD-ROM records: labels and values stand in fixed columns, and an empty line ends a record.

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

constexpr std::size_t labelColumn = 3;
constexpr std::size_t valueColumn = 17;
constexpr std::size_t yearColumn = 43;

/// What a line without label and value gives.
constexpr std::string_view noField = "- ";

// "   AUTHOR        Author, A." gives "AU- Author, A.": two letters from column 3, the value from
// column 17.
std::string fieldOf(std::string_view line) {
    return concat(dropFirst(line, labelColumn).substr(0, 2), "- ", dropFirst(line, valueColumn));
}

bool isPublicationLine(std::string_view line) { return dropFirst(line, valueColumn).starts_with(' '); }

/// The publication line is indented further. Moved left and without its language, it is a label line like the others.
std::string asLabelLine(std::string_view line) {
    // "PUBL YEAR: " is 11 characters; with three blanks on either side of it the year lands on
    // column 17, and fieldOf then gives "PU- 1990".
    return concat("   ", trimLeft(concat(line.substr(0, yearColumn), "   ", dropFirst(line, yearColumn).substr(0, 4))));
}

// One field is held back, since only the next line shows whether it goes on or was the record's
// last.
void convertHelecon(LineReader& reader, LineWriter& writer) {
    const auto first =
        skipTo(reader, [](std::string_view line) { return !dropFirst(line, labelColumn).starts_with(' '); });
    if (!first) return;
    std::string field = fieldOf(*first);
    bool recordHasLines = false;
    const auto finishField = [&](bool endsRecord) {
        if (startsWithText(field, "SO-")) replaceFirstText(field.replace(0, 2, "JN"), ";", ",");
        if (endsRecord) {
            // The exchange stands first so that the flag is cleared in either case. At a second
            // empty line the field is noField and the flag is false, so no second record end is
            // written.
            if (std::exchange(recordHasLines, false) || field != noField) writeLastField(writer, field);
        } else if (field == noField) {
            writer.line();
        } else {
            writeField(writer, field);
            recordHasLines = true;
        }
    };
    reader.forEach([&](std::string_view line) {
        const bool publication = isPublicationLine(line);
        // A publication line is indented this far as well, so it must be ruled out first.
        // Returning here keeps the field open for more lines.
        if (!publication && isIndented(line, valueColumn)) return appendTo(field, ' ', line.substr(valueColumn));
        finishField(line.empty());
        field = publication ? fieldOf(asLabelLine(line)) : fieldOf(line);
    });
    // Ends a record that no empty line follows; after a closing empty line it writes nothing.
    finishField(true);
}

}  // namespace

void ConvertHelecon(Workbench& bench) {
    bench.describe(
        "This procedure converts records downloaded via Helecon(CD/Dos version). An special kind of records "
        "indeed(Good Luck!):\r"
        "   AUTHOR        Author, A.\r"
        "   FIRST TITLE   A title that goes on\r"
        "                 over two lines\r"
        "   SOURCE        Journal X; 1990 JAN, VOL. 12:3, p.\r"
        "                 45-67\r"
        "   INDEX         ALPHA; BETA; GAMMA\r"
        "                                PUBL YEAR: 1990   LANGUAGE: ENG");
    // The result's ending is "hel", so convertToDocFile, which gives "doc", does not fit here.
    showNewFile(bench, convertDownload(bench, Format::Helecon, "hel", convertHelecon));
}

}  // namespace corvilan::importing
