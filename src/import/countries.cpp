// Tables by country: from the addresses of a doc-file, and from Factbook reports.

#include "import/countries.h"

#include "common/text_index.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "shell/commands.h"

namespace corvilan::importing {
namespace {

/// "Univ X, Dept Y, Oslo, Norway" gives "Univ X/Dept Y/Oslo//Norway".
std::string slashAddress(std::string_view address) {
    const std::vector<std::string_view> parts = split(address, ",");
    std::string slashed(parts.front());
    // Only the last part is set off by a double slash, which is where countryOf looks for the
    // country. An address without a comma gets no slash added.
    for (std::size_t i = 1; i < parts.size(); ++i) appendTo(slashed, i + 1 < parts.size() ? "/" : "//", trim(parts[i]));
    return slashed;
}

// Takes the text after the double slash: "Univ X/Oslo//Norway" gives "Norway", and "Univ
// X/Boston//MA" gives "USA", because two letters other than UK count as a state. Text without a
// double slash comes back as it stands. The result may point into `slashed`, which must outlive
// it.
std::string_view countryOf(std::string_view slashed) {
    std::size_t mark = slashed.find("//");
    if (mark == npos) return slashed;
    if (const std::size_t second = slashed.find("//", mark + 2); second != npos) mark = second;
    const std::string_view country = slashed.substr(mark + 2);
    return isAmericanState(country) ? "USA" : wholeCountry(country);
}

// A field on one line may hold a bar before its closing one, so its value is cut at the first. For
// several lines, value() has already cut the last line there. The result is a string of its own
// because the value may lie in the local storage.
std::string valueUpToBar(const DocField& field) {
    std::string storage;
    const std::string_view value = field.value(storage);
    return std::string(field.lines.size() == 1 ? value.substr(0, value.find('|')) : value);
}

/// Three columns, which are empty for the fields that the record lacks.
std::string journalYearAndType(const DocRecord& record) {
    // Two tabs hold the places of journal and year if JN is missing, so that the type stays in the
    // third column.
    std::string columns = "\t\t";
    if (const auto field = record.field("JN- ")) {
        const std::string summary = valueUpToBar(*field);
        const std::size_t comma = summary.find(',');
        if (comma == npos) throw RowError("the record's JN field has no comma");
        // Five characters are the blank and a year of four digits: "Scientometrics, 1994, V30"
        // gives "Scientometrics" and "1994".
        columns = concat(trim(summary.substr(0, comma)), '\t', trim(summary.substr(comma + 1, 5)), '\t');
    }
    if (const auto field = record.field("DT- ")) {
        // Only the field line is looked at, so the bar must stand on it even if the field goes on:
        // "DT- Article|" gives "Article".
        const std::string_view type = field->lines.front().substr(tagPrefixLength);
        if (type.find('|') == npos) throw RowError("the record's DT line has no |");
        columns += type.substr(0, type.find('|'));
    }
    return columns;
}

constexpr std::string_view factbookSource =
    "The file wfb-96.txt was obtained from the web page of the World Factbook, https://www.cia.gov/the-world-factbook/";

/// Writes a row for each report: the country's name and the values of the wanted fields.
class FactbookReader {
public:
    FactbookReader(const TheList& labels, LineWriter& writer) : writer_(writer) {
        // The label in the list's last row is the one that ends an output row, so the list's order
        // matters.
        for (std::size_t row = 0; row < labels.size(); ++row) {
            wantedFields_.addIfNew(labels[row], {.endsRow = row + 1 == labels.size()});
        }
    }

    // Three kinds of line count: a report heading, whose next line names the country; a label,
    // indented and with a colon; and a value line, indented deeper and without a colon, which is
    // used only while a wanted field is open.
    void read(LineReader& reader) {
        reader.forEach([&](std::string_view line) {
            const bool hasColon = line.find(':') != npos;
            if (containsText(line, "FACTBOOK COUNTRY REPORT")) {
                // Before the new name is read, or the previous report's values would be written
                // under it.
                finishRow();
                country_ = trim(reader.next().value_or(""));
            } else if (hasColon && isIndented(line, 5)) {
                startField(line);
            } else if (wanted_ && !hasColon && isIndented(line, 10) && !trim(line).empty()) {
                // The first piece follows the field's tab directly, and further lines are joined
                // to it by a blank.
                appendTo(values_, values_.ends_with('\t') ? "" : " ", trim(line));
            }
        });
        finishRow();
    }

private:
    struct WantedField {
        bool endsRow;
    };

    void startField(std::string_view label) {
        // The last wanted field is finished only when the next label comes, since its value may
        // run over several lines.
        if (wanted_ && wanted_->endsRow) finishRow();
        wanted_ = wantedFields_.find(label);
        // The tab is written even if no value follows, so an empty field keeps its column.
        if (wanted_) values_ += '\t';
    }

    void finishRow() {
        // The values begin with a tab, which also parts them from the country. A report without
        // any wanted field leaves no row.
        if (!values_.empty()) writer_.line(country_, values_);
        values_.clear();
        wanted_ = nullptr;
    }

    LineWriter& writer_;
    TextMap<WantedField> wantedFields_;
    // Points into wantedFields_, which does not change after the constructor; null while the lines
    // belong to no wanted field.
    const WantedField* wanted_ = nullptr;  // the field being read
    std::string country_;
    std::string values_;
};

}  // namespace

void CountryJournalYear(Workbench& bench) {
    bench.describe(
        "This procedure produces a list with docnr+docuemnttype+country+journal+year. Be sure that you have all the "
        "fields: CS, JN, DT and also in that order");
    LineReader reader = bench.read(bench.useSelectedFile());
    const Path tablePath = bench.derivedPath("cyj");
    bench.checkFilesFirst({}, {bench.derivedPath("out"), tablePath});
    LineWriter& countries = bench.write(bench.derivedPath("out"));
    LineWriter& table = bench.write(tablePath);
    bool foundType = false;
    forEachRecord(reader, [&](const DocRecord& record) {
        foundType = foundType || record.field("DT- ");
        std::string source;
        record.forEachField("CS- ", [&](const DocField& field) {
            // Built at the record's first address, so a record without CS is not checked for its
            // JN and DT. An empty source means "not built yet", since the finished text holds at
            // least two tabs.
            if (source.empty()) source = journalYearAndType(record);
            forEachUnit(valueUpToBar(field), "; ", [&](std::string_view address) {
                const std::string slashed = slashAddress(address);
                const std::string_view country = countryOf(slashed);
                countries.row(record.docnr, country);
                table.row(record.docnr, country, source);
            });
        });
    });
    // Closed before the check for types, so the list of countries is finished even if the table is
    // given up.
    countries.close();
    if (!foundType) {
        table.abandon();  // it lacks every type: an earlier table stays, and no new one is left
        bench.files.refresh();
        throw Refusal{"Didn't find the DT-field!"};
    }
    bench.refreshFiles();
}

void MarkFactbookFields(Workbench& bench) {
    bench.setBox(std::string(factbookSource));
    bench.describe(concat(
        "You must first mark the fields you need in 'The List1! View the first country record from wfb-96.txt, and "
        "then select the fields you want (location). You don't need to choose the country code!\r",
        factbookSource));
    keepMarkedRowsViaClipboard(bench);
    std::vector<std::string_view> labels = bench.list.rows();
    // An empty last row would otherwise become the label that ends each output row.
    std::erase(labels, "");
    bench.list.replace(labels);
}

// The labels are taken from the bench's list, so MarkFactbookFields or the user must have filled
// it before.
void FactbookCountryData(Workbench& bench) {
    bench.describe(
        "Produces a country data-file that you may use as a basis for adding data to countries.\r"
        "Thanks to the publishers of the World Factbook for the data!");
    const auto convert = [&](LineReader& reader, LineWriter& writer) {
        FactbookReader(bench.list, writer).read(reader);
    };
    showNewFile(bench, convertDownload(bench, "wfc", convert));
}

}  // namespace corvilan::importing
