// Output of the Connexor Machinese Tagger, brought back to document numbers and noun phrases.

#include "common/rows.h"
#include "import/commands.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

/// A row whose first column is 0 has a docnr in its third; the other rows have a token from their fourth on.
void numberTokens(LineReader& reader, LineWriter& writer) {
    reader.requireLines();
    if (!reader.peek()->starts_with('0')) {
        throw Refusal{"I don't think you have selected the right file! First row, first character must be 0."};
    }
    std::optional<std::string> docnr;
    std::vector<std::string_view> columns;
    reader.forEach([&](std::string_view row) {
        split(row, "\t", columns);
        if (columns.size() < 4) return;
        if (columns[0] == "0") {
            docnr = columns[2];
        } else if (docnr) {
            writer.row(*docnr, row.substr(columns[3].data() - row.data()));
        }
    });
}

void listNounPhrases(LineReader& reader, LineWriter& writer, bool onlyPhrases) {
    std::string phrase;  // with the docnr of its first word; empty between phrases
    reader.forEach([&](std::string_view row) {
        const auto [docnr, token, marks] = splitPairRow(row, "the row has fewer than three columns");
        if (phrase.empty()) {
            if (!onlyPhrases && containsText(row, "NP-Single")) writer.row(docnr, token);
            if (containsText(row, "NP-First")) appendTo(phrase, docnr, '\t', token);
            return;
        }
        appendTo(phrase, ' ', token);
        if (containsText(row, "NP-Last")) writer.line(std::exchange(phrase, {}));
    });
}

}  // namespace

/// Misc > Connexor Machinese Output Handler (hidden) > Insert Corvilan docnumbers from Machinese output
void InsertVyxNumbers_Click(Workbench& bench) {
    bench.describe(
        "Provided you have made an out-file (whole field intact for titles or abstracts) and then applied Connexor "
        "Machinese Tagger to it, use this procedure to put docnumber to the left. First select the Connexor tagged "
        "file");
    bench.useSelectedFile();
    const Path output = convertDownload(bench, "vyx", numberTokens);
    bench.showResult(output, lookAt(output));
}

/// Misc > Connexor Machinese Output Handler (hidden) > Make a list of noun phrases
void ListNounPhrase_Click(Workbench& bench) {
    bench.describe(
        "Provided you have made a vyx-file with the preceeding routine, this one tries to list all noun phrases and "
        "nouns as an ordinary Corvilan out-file. First select the vyx-file");
    bench.checkFilesFirst({bench.useSelectedFile()}, {bench.derivedPath("vy2")});
    const bool onlyPhrases = bench.askYesNo("Only Noun Phrases, excluding NP-singles?");
    const Path output = convertDownload(
        bench, "vy2", [&](LineReader& reader, LineWriter& writer) { listNounPhrases(reader, writer, onlyPhrases); });
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::importing
