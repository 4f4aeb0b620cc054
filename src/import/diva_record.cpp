/*
 * Brings both forms of Diva's download to lines of TAB-separated columns and takes their cells
 * apart. The csvall form has its broken lines joined and its quotes removed first, while tabbed
 * lines pass almost unchanged. A DivaRecord only views such a line, which must therefore outlive
 * it. Its creator cell is divided into entries, an entry into addresses, and an address yields a
 * department code.
 */
#include "import/diva_record.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/rows.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

constexpr std::string_view codeEnd = "])";

void appendReduced(std::string& key, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character of several bytes is copied whole. Of the rest only letters and digits stay,
        // so "On X-rays!" becomes "onxrays".
        if (const std::size_t sequence = utf8SequenceLength(text, i)) {
            key += text.substr(i, sequence);
            i += sequence - 1;
        } else if (isLetter(text[i]) || isDigit(text[i])) {
            key += lowerChar(text[i]);
        }
    }
}

// A quote and a digit mark a new record; any other line continues the one before.
bool startsCsvRecord(std::string_view line) { return line.size() > 1 && line[0] == '"' && isDigit(line[1]); }

void unquote(std::string_view record, std::string& line) {
    line.clear();
    for (std::size_t quote; (quote = record.find('"')) != npos;) {
        // Quote, comma, quote is the border between two cells and becomes a tab; any other quote
        // is dropped. So "12","Li; Bo","" gives 12, Li; Bo and an empty last column.
        const bool endsCell = record.substr(quote).starts_with("\",\"");
        appendTo(line, record.substr(0, quote), endsCell ? "\t" : "");
        record.remove_prefix(quote + (endsCell ? 3 : 1));
    }
    line += record;
}

void forEachCsvRecord(LineReader& reader, const std::function<void(std::string_view)>& visit) {
    std::string record;
    std::string columns;
    std::int64_t firstLine = 0;
    const auto finishRecord = [&] {
        if (record.empty()) return;
        // Tabs inside the cells must go before unquote adds its own, or the columns would shift.
        for (std::size_t tab = 0; (tab = record.find('\t', tab)) != npos;) record[tab] = ' ';
        unquote(record, columns);
        try {
            visit(columns);
        } catch (const RowError& error) {
            // A record may span several lines, so the error is placed at its first.
            failAt(reader.path(), firstLine, error.what());
        }
    };
    forEachLineAtAnyEnd(reader, [&](std::string_view line) {
        if (startsCsvRecord(line)) {
            finishRecord();
            record = line;
            firstLine = reader.lineNumber();
        } else if (!record.empty() && !line.empty()) {
            // Lines before the first record, such as a heading, are passed over.
            appendTo(record, ' ', line);
        }
    });
    finishRecord();
}

}  // namespace

DivaRecord::DivaRecord(std::string_view line) {
    const PairRow row = splitPairRow(line, "the row has fewer than three columns");
    number = row.value;
    creators = row.left;
    columns = row.right;
}

// Counts by semicolons, as forEachCreator splits, so the number of shares matches the entries
// visited. An empty cell counts as one.
std::int64_t DivaRecord::creatorCount() const { return 1 + std::ranges::count(creators, ';'); }

void DivaRecord::forEachCreator(const std::function<void(std::string_view, std::string_view)>& visit) const {
    const std::vector<std::string_view> entries = split(creators, ";");
    visit(entries.front(), columns);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        visit(trimLeft(entries[i]), i + 1 < entries.size() ? columns : trimRight(columns));
    }
}

std::string DivaRecord::titleKey() const {
    const std::string_view title = firstColumn(columns);
    std::string key;
    appendReduced(key, number);
    // The second column begins after the title and its tab.
    for (const std::string_view column : {title, firstColumn(dropFirst(columns, title.size() + 1))}) {
        key += '\t';
        appendReduced(key, column);
    }
    return key;
}

std::vector<std::string> creatorAddresses(std::string_view entry) {
    if (const std::size_t last = entry.rfind(codeEnd); last != npos) entry = entry.substr(0, last + codeEnd.size());
    const std::string_view name = entry.substr(0, entry.find(" ("));
    std::vector<std::string> addresses;
    forEachPiece(entry, "]) (", [&](std::string_view group) {
        // The separator takes the end of the code with it, so it is put back on the previous
        // address: "Name (X [12]) (Y [34])" gives "Name (X [12])" and "Name (Y [34])".
        if (!addresses.empty()) addresses.back() += codeEnd;
        addresses.push_back(addresses.empty() ? std::string(group) : concat(name, " (", group));
    });
    return addresses;
}

std::string_view departmentCode(std::string_view creatorAddress) {
    const std::size_t open = creatorAddress.rfind('[');
    // The last bracket counts: "Name (X [12])" gives "12".
    if (open == npos || !creatorAddress.ends_with(codeEnd)) return "No inst code";
    return dropLast(creatorAddress.substr(open + 1), codeEnd.size());
}

void forEachDivaLine(LineReader& reader, DivaForm form, const std::function<void(std::string_view)>& visit) {
    if (form == DivaForm::Csvall) return forEachCsvRecord(reader, visit);
    reader.forEach([&](std::string_view line) { visit(withoutByteOrderMark(line)); });
}

}  // namespace corvilan::importing
