// Downloads whose lines are a label, a colon and a value: EI Compendex, EndNote ShowAll and WinSpirs.

#include <algorithm>

#include "common/encoding.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

std::string prefixOfLabel(std::string_view line) { return toUpper(line.substr(0, 2)) + "- "; }

constexpr std::size_t lastFieldTagLength = 3;

/// As Windows-1252, so that an Old Tag typed in one finds a label written in the other.
std::string firstCharacters(std::string_view text, std::size_t count) {
    return windows1252FromUtf8(leadingCharacters(text, count));
}

/// Old Tag names the last field of a record where the download has no end lines. Only the first three characters of
/// a line are compared with it, so a longer one would leave the whole file one record.
std::string lastFieldTag(const Workbench& bench) {
    const std::string_view typed = bench.oldTag();
    if (typed.empty()) throw Refusal{"You must set a field tag! For the last record"};
    if (leadingCharacters(typed, lastFieldTagLength).size() < typed.size()) {
        throw Refusal{"Old Tag can have at most three characters: the first letters of the last field of each record!"};
    }
    return firstCharacters(typed, lastFieldTagLength);
}

bool isLastField(std::string_view line, std::string_view lastTag) {
    const std::string_view start = line.substr(0, lastFieldTagLength);
    return startsWithText(isAscii(start) ? start : firstCharacters(line, lastFieldTagLength), lastTag);
}

// EI Compendex

/// Labels whose first two letters would be the tag of another label.
constexpr std::pair<std::string_view, std::string_view> respellings[] = {
    {"Author affiliation:", "Afthor affiliation:"},
    {"Abbreviated source title:", "Sxbbreviated source title:"},
    {"Document type:", "Dtcument type:"},
    {"CODEN:", "CNDEN:"},
    {"Issue date:", "IDsue date:"},
    {"E-ISSN:", "ESISSN:"},
    {"Number of references:", "Nrmber of references:"},
    {"Publication year:", "Pyblication year:"},
    {"Corresponding author:", "Axrresponding author:"},
};

std::string withLabelsRespelled(std::string_view line) {
    std::string respelled;
    for (std::size_t colon; (colon = line.find(':')) != npos; line.remove_prefix(colon + 1)) {
        respelled += line.substr(0, colon + 1);
        for (const auto& [label, spelling] : respellings) {
            if (endsWithText(respelled, label)) respelled.replace(respelled.size() - label.size(), npos, spelling);
        }
    }
    return respelled += line;
}

/// Without the numbers in parentheses that tie authors to affiliations.
std::string withoutParentheses(std::string_view field) {
    std::string bare;
    for (std::size_t open, close; (open = field.find('(')) != npos && (close = field.find(')', open)) != npos;) {
        bare += field.substr(0, open);
        field.remove_prefix(close + 1);
    }
    appendTo(bare, field, '|');
    replaceIn(bare, " ;", ";");
    replaceIn(bare, " |", "|");
    bare.pop_back();
    return bare;
}

void convertEiLine(std::string_view source, LineWriter& writer) {
    const std::string line = withLabelsRespelled(source);
    const std::size_t colon = line.find(':');
    if (colon == npos) return;
    std::string field = prefixOfLabel(line).append(line, colon + 1);
    if (containsText(field, "- (")) replaceIn(field, "AU- (", "AX- (");

    constexpr std::string_view titleLabel = "Title:";
    if (const std::size_t title = isFieldLine(field, "AC- ") ? findText(field, titleLabel) : npos; title != npos) {
        writeField(writer, field.substr(0, title));
        field.replace(0, title + titleLabel.size(), "TI- ");
    }
    if (isFieldLine(field, "CO- ") || isFieldLine(field, "CL- ") || isFieldLine(field, "UN- ")) {
        replaceIn(field, " - ", "; ");
    }
    writeField(writer, field);
    if (isFieldLine(field, "AU- ") || isFieldLine(field, "AF- ")) {
        writeField(writer, withoutParentheses(field).replace(0, 1, "X"));
    }
    if (startsWithText(source, "Database:")) writeRecordEnd(writer);
}

// EndNote

void convertEndNoteLine(std::string_view line, std::string_view lastTag, LineWriter& writer) {
    const std::size_t colon = line.find(':');
    if (colon == npos) return;
    constexpr std::string_view typeLabel = "Reference Type:";
    const std::size_t type = findText(line, typeLabel);
    const std::string field = type == npos ? concat(prefixOfLabel(line), trim(line.substr(colon + 1)))
                                           : concat("DT- ", trim(line.substr(type + typeLabel.size())));
    isLastField(line, lastTag) ? writeLastField(writer, field) : writeField(writer, field);
}

// WinSpirs

bool startsWinSpirsField(std::string_view line) { return line.substr(0, 8).find(':') != npos; }

bool continuesWinSpirsField(std::string_view line) {
    return line.starts_with(' ') && !trim(line).empty() && !startsWinSpirsField(line);
}

/// MeSH headings are major (starred) or minor.
std::string_view winSpirsLabel(std::string_view line) {
    if (startsWithText(line, "MESH:  *")) return "MJ:";
    return startsWithText(line, "MESH:  ") ? "MI:" : line.substr(0, 3);
}

/// Lines stay lines; a field ends with a bar on a line of its own.
void convertWinSpirs(LineReader& reader, LineWriter& writer, std::string_view lastTag) {
    std::string text;
    reader.forEach([&](std::string_view line) {
        line = withoutByteOrderMark(line);
        bool endsRecord = false;
        if (startsWinSpirsField(line)) {
            const std::string_view label = winSpirsLabel(line);
            endsRecord = isLastField(label, lastTag);
            text = concat(label.substr(0, 2), "- ", trim(line.substr(line.find(':') + 1)));
            writer.line('|');
        } else {
            text = line;
        }
        if (startsWithText(text, "JN-")) replaceFirstText(text, ";", ",");
        if (startsWithText(text, "DE- *")) text.replace(0, 2, "DX");
        writer.write(text);
        while (endsRecord && continuesWinSpirsField(reader.peek().value_or(""))) {
            writer.line();
            writer.write(*reader.next());
        }
        writer.line(endsRecord ? "||" : "");
    });
}

}  // namespace

/// Misc > Convert to Dialog-format > Convert from EI (Compendex)
void ConvEI_Click(Workbench& bench) {
    bench.describe(
        "This procedure converts records with tags left of colon (:)into two letter tags. Since there are no field "
        "delimiters a field consists of a whole string ending with a carriage return.");
    convertToDocFile(bench, Format::EiCompendex, [](LineReader& reader, LineWriter& writer) {
        reader.forEach([&](std::string_view line) { convertEiLine(withoutByteOrderMark(line), writer); });
    });
}

/// Misc > Convert to Dialog-format > Convert from EndNote ShowAll-style
void ConvertEndNote_Click(Workbench& bench) {
    bench.describe("This procedure converts records downloaded via EndNote/ShowAll style!");
    const std::string lastTag = lastFieldTag(bench);
    convertToDocFile(bench, Format::EndNote, [&](LineReader& reader, LineWriter& writer) {
        reader.forEach([&](std::string_view line) { convertEndNoteLine(withoutByteOrderMark(line), lastTag, writer); });
    });
}

/// Misc > Convert to Dialog-format > Convert from WinSpirs/Silverplatter
void ConvertWinSpirs_Click(Workbench& bench) {
    bench.describe(
        "This procedure converts records downloaded via WinSpirs 2.1, using short tags, to Dialog format.\r"
        "A typical WinSpirs-record should have field tags in two letters, followed by a colon(:) and a few blanks. "
        "Since there are no field delimiters a field consists of a whole string ending with a carriage return.\r\r"
        "NOTE! You must write the tag (first two letters) of the last field of the records in 'Old tag' for me to "
        "know where a record ends!");
    const std::string lastTag = lastFieldTag(bench);
    convertToDocFile(bench, Format::WinSpirs,
                     [&](LineReader& reader, LineWriter& writer) { convertWinSpirs(reader, writer, lastTag); });
}

}  // namespace corvilan::importing
