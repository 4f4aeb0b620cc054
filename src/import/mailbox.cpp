#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

/// A record for each pair of To and From lines that comes next.
void writeMessagesOf(std::string_view date, LineReader& reader, LineWriter& writer) {
    while (const auto to = reader.next()) {
        if (!startsWithText(*to, "To: ")) return;
        const std::string addressee(trim(to->substr(4)));
        const auto from = reader.next();
        if (!from) throw RowError("the mailbox ends after a To: line");
        if (!startsWithText(*from, "From: ")) return;
        writeField(writer, "DA- ", date);
        writeField(writer, "MT- ", addressee);
        writeLastField(writer, concat("MF- ", trim(from->substr(6))));
    }
}

void convertMailbox(LineReader& reader, LineWriter& writer) {
    const bool incoming = endsWithText(reader.path(), "in.mbx");
    if (!incoming && !endsWithText(reader.path(), "out.mbx")) return;
    const std::string_view dateLabel = incoming ? "Date: " : "From ?";
    reader.forEach([&](std::string_view line) {
        if (!startsWithText(line, dateLabel)) return;
        writeMessagesOf(std::string(trim(line.substr(dateLabel.size()))), reader, writer);
    });
}

}  // namespace

void ConvertEudoraMail(Workbench& bench) {
    bench.describe(
        "Really as risky business! Please don't take this seriously!\r"
        "This procedure makes records from Eudora mbx-files!\r"
        "The email message files may look very chaotic, and here we only consider messages with a certain structure. "
        "The in.mbx is assumed to somewhere have three rows beginning with:\r"
        "Date:, To:, From: - in that order.\r"
        "The out.mbx is assumed to have the order:\r"
        "From ?(here the date will be), To:, From:\r"
        "Any other rows will be ignored!\r"
        "Select the mbx-file! The new file will be filenamne.eud.");
    const Path output = convertDownload(bench, Format::Mailbox, "eud", convertMailbox);
    bench.refreshFiles();
    bench.setBox("New file is:" + output);
}

}  // namespace corvilan::importing
