// From XML rows to a doc-file, by the pairs of start and end patterns in The List.

#include <algorithm>

#include "common/text_index.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"

namespace corvilan::importing {
namespace {

constexpr std::string_view recordEnd = "</record>";

// The rows of an element are joined by slashes, and most of those are removed again. Meanwhile the slashes of a web
// address are kept as CRs, which no row can hold.
void hideAddressSlashes(std::string& text) { replaceIn(text, "://", ":\r\r"); }

std::string withAddressSlashes(std::string text) {
    std::ranges::replace(text, '\r', '/');
    return text;
}

struct TagPair {
    std::string start;
    std::string end;
    std::string prefix;
};

std::vector<TagPair> tagPairsOf(const TheList& list) {
    std::vector<TagPair> pairs;
    for (std::size_t row = 0; row < list.size(); row += 2) {
        if (row + 1 == list.size() || trim(list[row]).empty() || trim(list[row + 1]).empty()) {
            throw Refusal{"The List must hold pairs of rows, a start tag and then its end tag, and no empty rows!"};
        }
        const std::string_view start = trim(list[row]);
        TagPair pair{std::string(start), std::string(trim(list[row + 1])), toUpper(start.substr(1, 2)) + "- "};
        hideAddressSlashes(pair.start);
        hideAddressSlashes(pair.end);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

void putFamilyNameFirst(std::string& field) {
    constexpr std::string_view partEnd = "namePart>";
    const std::size_t given = findText(field, "<namePart type=\"given\">");
    const std::size_t family = given == npos ? npos : findText(field, "<namePart type=\"family\">");
    const std::size_t lastMarkup = given < family ? findText(field, partEnd, family) : npos;
    if (lastMarkup == npos) return;
    const std::size_t end = lastMarkup + partEnd.size();
    // Up to two separating characters follow the given name's last markup.
    const std::size_t givenEnd = std::max(family - 2, field.rfind('>', family) + 1);
    field.replace(given, end - given,
                  concat(field.substr(family, end - family), ", ", field.substr(given, givenEnd - given)));
}

std::string withoutMarkup(std::string_view text) {
    std::string plain;
    for (std::size_t open, close; (open = text.find('<')) != npos && (close = text.find('>', open)) != npos;) {
        plain += text.substr(0, open);
        text = trimLeft(text.substr(close + 1));
    }
    return plain += text;
}

/// `field` is a prefix and whole elements, each followed by "; ".
std::string plainField(std::string field) {
    putFamilyNameFirst(field);
    field = concat(withoutFinal(field, "; "), '|');
    std::ranges::replace(field, '\n', '/');
    field = withoutMarkup(field);
    replaceIn(field, "  ", "");
    replaceIn(field, "//", "");
    replaceFirstText(field, "/,", ",");
    replaceIn(field, "/|", "|");
    if (isFieldLine(field, "NA- ")) replaceFirstText(field, "/", ", ");
    field.pop_back();
    return withAddressSlashes(std::move(field));
}

/// Writes a field for each row in which a start pattern occurs, and numbers the records.
class ElementExtractor {
public:
    ElementExtractor(Workbench& bench, LineReader& reader, LineWriter& writer, LineWriter& log)
        : bench_(bench), reader_(reader), writer_(writer), log_(log) {}

    /// False if the user stopped at an element that its record ends inside.
    bool extract(std::span<const TagPair> pairs) try {
        reader_.forEach([&](std::string_view row) {
            text_ = trim(row);
            // An empty element has no end pattern, so its row is made to match no start pattern.
            if (containsText(text_, "/>")) replaceIn(text_, "<", "<cc");
            hideAddressSlashes(text_);
            const std::size_t rowLength = text_.size();
            lastRecordEnd_ = findLastText(text_, recordEnd);
            if (recordEndsFrom(0)) endRecord();
            for (const TagPair& pair : pairs) extractField(pair);
            if (recordEndsFrom(rowLength)) endRecord();
        });
        showCount();
        return true;
    } catch (const Stopped&) {
        return false;
    }

    std::int64_t records() const { return records_; }

private:
    struct Stopped {};

    std::string recordsMade() const { return concat(records_, " records made"); }
    bool recordEndsFrom(std::size_t position) const { return lastRecordEnd_ != npos && lastRecordEnd_ >= position; }

    void showCount() {
        if (records_ > 0) bench_.setBox(recordsMade());
    }

    void endRecord() {
        writeField(writer_, "RN- ", ++records_);
        writeRecordEnd(writer_);
        bench_.progress([&] { return recordsMade(); });
    }

    void extractField(const TagPair& pair) {
        bench_.work().keepAlive();
        std::size_t start = findText(text_, pair.start);
        if (start == npos) return;
        std::string field = pair.prefix;
        while (start != npos) {
            const std::size_t end = endOfElement(pair, start);
            appendTo(field, trim(std::string_view(text_).substr(start, end - start)), "; ");
            start = findText(text_, pair.start, std::max(end, start + 1));
        }
        writeField(writer_, plainField(std::move(field)));
    }

    /// Reads on until the text holds the end pattern.
    std::size_t endOfElement(const TagPair& pair, std::size_t start) {
        for (std::size_t from = start;;) {
            if (const std::size_t end = findText(text_, pair.end, from); end != npos) return end;
            if (recordEndsFrom(start)) break;
            from = std::max(start, text_.size() - std::min(text_.size(), pair.end.size()));
            const auto next = reader_.next();
            if (!next) throw RowError("the file ends before " + inQuotes(withAddressSlashes(pair.end)));
            std::string row(*next);
            hideAddressSlashes(row);
            text_ += '/';
            if (const std::size_t at = findLastText(row, recordEnd); at != npos) lastRecordEnd_ = text_.size() + at;
            text_ += row;
        }
        reportUnclosedElement(pair);
        return start + 1;
    }

    void reportUnclosedElement(const TagPair& pair) {
        log_.line(withAddressSlashes(concat(text_, '\t', pair.start, '\t', pair.end)));
        showCount();
        const std::string question =
            concat("Unexpected record ending before for this end tag:", withAddressSlashes(pair.end),
                   "\rI suggest you restart without it!\rPressing Cancel will save and stop here!\r"
                   "I will also print faulty strings in  filename.log.");
        // Before the first field there is nothing to save, and Cancel leaves every file as it was.
        if (writer_.isEmpty()) return bench_.describe(question);
        if (!bench_.goOn(question)) throw Stopped{};
    }

    Workbench& bench_;
    LineReader& reader_;
    LineWriter& writer_;
    LineWriter& log_;
    std::string text_;                  // a row, and the further rows of the elements that start in it
    std::size_t lastRecordEnd_ = npos;  // in text_
    std::int64_t records_ = 0;
};

/// Neighbours with one tag become one field. A tag that returns later in its record gets 1 as its second character.
void mergeFields(LineReader& reader, LineWriter& writer) {
    TextIndex prefixesOfRecord;
    std::string field;
    while (const auto first = reader.next()) {
        field = *first;
        if (isRecordEnd(field)) {
            prefixesOfRecord.clear();
        } else {
            const std::string prefix = field.substr(0, tagPrefixLength);
            while (!reader.atEnd() && isFieldLine(*reader.peek(), prefix)) {
                field.pop_back();
                appendTo(field, "; ", dropFirst(*reader.next(), tagPrefixLength));
            }
            if (!prefixesOfRecord.insert(prefix).isNew) field.replace(1, tagPrefixLength - 1, "1- ");
        }
        writer.line(field);
    }
    if (!isRecordEnd(field)) writeRecordEnd(writer);
}

}  // namespace

/// Misc > Convert to Dialog-format > Convert XML to Dialog format (hidden) > Step 2. Convert from XML
void ConvertXML_Click(Workbench& bench) {
    bench.describe("Trying to convert xml textfile to Dialog format");
    const std::vector<TagPair> pairs = tagPairsOf(bench.list);
    const Path output = bench.derivedPath("doc");
    const Path log = bench.derivedPath("log");
    const Path download = bench.currentFile();
    bench.checkFilesFirst({download}, {output, log});
    LineReader reader = readDownload(bench, download);
    LineWriter& fields = bench.write(output);
    ElementExtractor extractor(bench, reader, fields, bench.write(log));
    if (!extractor.extract(pairs)) {
        // The fields stay as they were cut, one line for each element.
        bench.refreshFiles();
        return bench.setBox(concat("Stopped at a record that ends inside an element, after ", extractor.records(),
                                   " records made. Look at: ", output, " and ", log));
    }
    bench.closeOutputs();

    LineReader unmerged = bench.read(output);
    mergeFields(unmerged, bench.rewrite(output));
    bench.showResult(output, bench.box() + " and " + lookAt(output));
}

}  // namespace corvilan::importing
