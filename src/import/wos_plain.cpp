// Web of Science plain text: a field is a two-letter tag, a blank and lines of text; a record runs from PT to ER.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "import/cited_reference.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/web_of_science_tags.h"

namespace corvilan::importing {
namespace {

bool startsField(std::string_view line) { return line.size() > 2 && line[2] == ' ' && !line.starts_with("  "); }
bool startsRecord(std::string_view line) { return startsWithText(line, "PT "); }
bool endsRecord(std::string_view line) {
    return startsWithText(line, "ER") && withoutFinalBlanksAndTabs(line).size() == 2;
}

/// Such as "SO " or "ER": a tag of the list, and a blank or nothing. "UK Biobank" or "AI tools" begins none.
bool beginsWithTag(std::string_view line) {
    line = withoutFinalBlanksAndTabs(line);
    return (line.size() == 2 || (line.size() > 2 && line[2] == ' ')) && isWebOfScienceTag(line.substr(0, 2));
}

/// A field line that lost the blank after its tag, such as "AUGilles, H": a tag of the list that starts a field within
/// a record, then a letter. Only a line that Web of Science itself ended can be one: a continuation line starts with
/// three blanks, and running text after a stray line feed ("DNA", "CRISPR") is no field.
bool lacksBlankAfterTag(std::string_view line) {
    const std::string_view tag = line.substr(0, 2);
    if (line.size() < 3 || !isLetter(line[2]) || !isWebOfScienceTag(tag)) return false;
    return !equalText(tag, "FN") && !equalText(tag, "VR") && !equalText(tag, "PT") && !equalText(tag, "ER") &&
           !equalText(tag, "EF");
}

/// Between records Web of Science writes only empty lines and a download's FN, VR and EF lines.
bool standsBetweenRecords(std::string_view line) {
    line = withoutFinalBlanksAndTabs(line);
    if (line.empty()) return true;
    const std::string_view tag = line.substr(0, 2);
    return beginsWithTag(line) && (tag == "FN" || tag == "VR" || tag == "EF");
}

bool opensRecord(std::string_view line) { return !standsBetweenRecords(line); }

/// A stray line feed ends a line too, but what follows it goes on with the field unless it begins with a tag.
bool continuesField(std::string_view line, bool afterLineFeed) {
    if (afterLineFeed) return !beginsWithTag(line) || (!startsField(line) && !endsRecord(line));
    return !startsField(line) && !endsRecord(line) && !lacksBlankAfterTag(line);
}

enum class FieldKind {
    Text,
    Journal,     ///< holds no comma
    List,        ///< a value on each line
    Authors,     ///< a list of "Surname, Initials"
    References,  ///< a list of "Author, Year, Work, Volume, Page, DOI"
};

bool isList(FieldKind kind) { return kind != FieldKind::Text && kind != FieldKind::Journal; }

/// The other lists of a value a line: full names of authors (AF), book authors (BA, BF), editors (BE), groups (CA, GP)
/// and addresses (C1).
bool isListTag(std::string_view tag) {
    return equalText(tag, "AF") || equalText(tag, "BA") || equalText(tag, "BF") || equalText(tag, "BE") ||
           equalText(tag, "CA") || equalText(tag, "GP") || equalText(tag, "C1");
}

FieldKind kindOf(std::string_view tag) {
    if (equalText(tag, "AU")) return FieldKind::Authors;
    if (equalText(tag, "CR") || equalText(tag, "CD")) return FieldKind::References;
    if (isListTag(tag)) return FieldKind::List;
    return equalText(tag, "SO") ? FieldKind::Journal : FieldKind::Text;
}

/// A record's JN field: "JN- SCIENTOMETRICS, 2005, V62, N1, P133-143".
class JournalSummary {
public:
    void note(std::string_view field) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (!startsWithText(field, sources[i].tag)) continue;
            parts_[i] = sources[i].mark;
            parts_[i] += trim(dropFirst(field, 3));
            return;
        }
    }

    void writeAndClear(LineWriter& writer) {
        field_.clear();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            appendTo(field_, sources[i].before, parts_[i]);
            parts_[i].clear();
        }
        writeField(writer, field_);
    }

private:
    struct Source {
        std::string_view tag;
        std::string_view before;  // written even if the record lacks the field
        std::string_view mark;
    };
    static constexpr std::array<Source, 6> sources = {{
        {"SO", "JN- ", ""},
        {"PY", ", ", ""},
        {"VL", ", ", "V"},
        {"IS", ", ", "N"},
        {"BP", ", ", "P"},
        {"EP", "", "-"},
    }};

    std::array<std::string, sources.size()> parts_;
    std::string field_;
};

void appendAuthor(std::string& field, std::string_view author) {
    const std::size_t comma = std::min(author.find(','), author.size());
    appendTo(field, author.substr(0, comma), dropFirst(author, comma + 1));
}

/// Turns each "; " from `start` on into a blank, so that the text stays one value of its field.
void removeSeparators(std::string& field, std::size_t start) {
    std::size_t kept = field.find(';', start);
    if (kept == npos) return;
    for (const char c : field.substr(kept)) {
        while (c == ' ' && kept > start && field[kept - 1] == ';') --kept;
        field[kept++] = c;
    }
    field.resize(kept);
}

/// Where a closing "; TC 12" starts: some downloads have the times cited on the last line of the field before.
std::size_t timesCitedIn(std::string_view field) {
    constexpr std::string_view mark = "; TC ";
    std::string_view beforeCount = field;
    while (!beforeCount.empty() && isDigit(beforeCount.back())) beforeCount.remove_suffix(1);
    const bool found = beforeCount.size() < field.size() && endsWithText(beforeCount, mark);
    return found ? beforeCount.size() - mark.size() : npos;
}

/// A line that stands where a record should start but is no record start, such as "nullnullPT J", and the record
/// that begins there; or a field line without the blank after its tag, and the record whose field it begins.
struct DamagedLine {
    std::int64_t number = 0;
    std::string text;
    std::int64_t record = 0;  ///< 0 where none begins: the line is left out
};

struct DamagedLines {
    std::vector<DamagedLine> recordStarts;
    std::vector<DamagedLine> fieldStarts;

    bool empty() const { return recordStarts.empty() && fieldStarts.empty(); }
};

class PlainTextConverter {
public:
    PlainTextConverter(LineReader& reader, LineWriter& writer, bool keepDois)
        : reader_(reader), lines_(reader), writer_(writer), keepDois_(keepDois) {}

    /// Returns the damaged lines.
    DamagedLines convert() {
        const auto first = skipTo(reader_, opensRecord);
        if (!first) return {};
        startRecord(*first);
        if (lines_.atEnd()) return std::move(damaged_);  // a record that starts on the last line writes nothing
        while (const auto line = lines_.next()) take(*line);
        if (insideRecord()) endRecordOn(field_);
        return std::move(damaged_);
    }

private:
    bool insideRecord() const { return !field_.empty(); }

    /// The fields that follow an ER are a record even where the line that should start it is damaged: the record
    /// starts with the line if it begins a field, else at the "PT " that the line holds ("nullnullPT J").
    void startRecord(std::string_view line) {
        if (startsRecord(line)) return startField(line);
        if (standsBetweenRecords(line)) return;
        const std::size_t start = startsField(line) && beginsWithTag(line) ? 0 : line.rfind("PT ");
        damaged_.recordStarts.push_back({reader_.lineNumber(), std::string(line), start == npos ? 0 : records_ + 1});
        if (start != npos) startField(line.substr(start));
    }

    void take(std::string_view line) {
        if (!insideRecord()) {
            startRecord(withoutByteOrderMark(line));
        } else if (continuesField(line, lines_.lastAfterLineFeed())) {
            if (!line.empty() || !lines_.lastAfterLineFeed()) addLine(line, true);  // as if the LF were not there
        } else if (endsRecord(line)) {
            finishField();
            writeTidiedField();
            endRecordOn("ER- ");
        } else {
            finishField();
            startsRecord(line) ? endRecordOn(field_) : writeTidiedField();
            startsField(line) ? startField(line) : startFieldWithoutBlank(line);
        }
    }

    void startFieldWithoutBlank(std::string_view line) {
        damaged_.fieldStarts.push_back({reader_.lineNumber(), std::string(line), records_ + 1});
        startField(concat(line.substr(0, 2), ' ', line.substr(2)));
    }

    void startField(std::string_view line) {
        const std::string_view tag = line.substr(0, 2);
        kind_ = kindOf(tag);
        field_ = kind_ == FieldKind::References ? "CD" : tag;
        field_ += '-';
        addLine(line.substr(2), false);
    }

    /// `line` is a continuation line, or a field line after its tag.
    void addLine(std::string_view line, bool continues) {
        std::string_view text = wholeLine(line);
        if (text.ends_with('.')) text.remove_suffix(1);
        field_ += ' ';
        text = continues ? trimLeft(text) : dropFirst(text, 1);
        const std::size_t start = field_.size();
        if (kind_ == FieldKind::References) {
            appendCitedReference(field_, text);
            if (keepDois_) field_ += doi_;
            removeSeparators(field_, start);
        } else if (kind_ == FieldKind::Authors) {
            appendAuthor(field_, text);
        } else {
            field_ += text;
        }
        while (continues && field_.size() > start && field_.back() == ' ') field_.pop_back();
        if (isList(kind_)) field_ += ';';
    }

    /// The line as its field holds it. Web of Science wraps its lines at a blank, so a line that ends in a hyphen
    /// ("Micro-") goes on after one blank as any other. A reference leaves its DOI in doi_.
    std::string_view wholeLine(std::string_view line) {
        line = withoutFinalBlanksAndTabs(line);
        if (kind_ == FieldKind::References) line = withoutDoiAcrossLines(line);
        if (kind_ != FieldKind::Journal) return line;
        line_ = line;
        std::ranges::replace(line_, ',', ' ');
        return line_;
    }

    /// A line that ends with ", DOI" has its DOI on the next one.
    std::string_view withoutDoiAcrossLines(std::string_view reference) {
        const std::size_t doi = std::min(doiStart(reference), reference.size());
        doi_ = reference.substr(doi);
        reference = trimRight(reference.substr(0, doi));
        if (!endsWithText(reference, trimRight(doiMark))) return reference;
        line_ = trimRight(dropLast(reference, trimRight(doiMark).size()));
        const std::string_view wrapped = trimLeft(withoutFinalBlanksAndTabs(takeWrappedLine()));
        if (!wrapped.empty()) doi_ = concat(doiMark, wrapped);
        return line_;
    }

    /// The next line if it belongs to this field; otherwise nothing is read.
    std::string_view takeWrappedLine() {
        const auto next = lines_.peek();
        return next && continuesField(*next, lines_.nextAfterLineFeed()) ? *lines_.next() : std::string_view();
    }

    void finishField() {
        journal_.note(field_);
        if (field_.ends_with(';')) field_.pop_back();
        // RP holds an entry for each corresponding address on one line: each loses its full stop, as the last does.
        if (startsWithText(field_, "RP-")) replaceIn(field_, ".; ", "; ");
    }

    void writeTidiedField() {
        if (field_.ends_with("; ")) field_.resize(field_.size() - 2);
        if (dropFirst(field_, tagPrefixLength).starts_with("; ")) field_.erase(tagPrefixLength, 2);
        const std::string_view field = field_;
        const std::size_t timesCited = timesCitedIn(field);
        writeField(writer_, field.substr(0, timesCited));
        if (timesCited != npos)
            writeField(writer_, concat(field.substr(timesCited + 2, 2), '-'), field.substr(timesCited + 4));
    }

    void endRecordOn(std::string_view lastField) {
        journal_.writeAndClear(writer_);
        writeLastField(writer_, lastField);
        writer_.line();
        field_.clear();
        ++records_;
    }

    LineReader& reader_;  // up to the first record
    LinesAtAnyEnd lines_;
    LineWriter& writer_;
    bool keepDois_;
    std::string field_;  // with its prefix; empty between records
    FieldKind kind_ = FieldKind::Text;
    JournalSummary journal_;
    std::string line_;  // a line that had to be copied
    std::string doi_;
    std::int64_t records_ = 0;  // written
    DamagedLines damaged_;
};

/// The log: each damaged line and the record, or the field, that begins there.
void writeDamagedLines(LineWriter& log, std::string_view download, std::string_view output,
                       const DamagedLines& damaged) {
    if (!damaged.recordStarts.empty()) {
        log.line(concat("Lines of ", download, " that stand where a record should start, and the record of ", output,
                        " that begins at each:"));
    }
    for (const DamagedLine& line : damaged.recordStarts) {
        const std::string place = concat("Line ", line.number, ": ", line.text, "   ");
        log.line(line.record == 0 ? concat(place, "begins no record") : concat(place, "begins record ", line.record));
    }
    if (!damaged.fieldStarts.empty()) {
        log.line(concat("Lines of ", download, " that lack the blank after their tag, and the field of ", output,
                        " that begins at each:"));
    }
    for (const DamagedLine& line : damaged.fieldStarts) {
        log.line(concat("Line ", line.number, ": ", line.text, "   begins ", std::string_view(line.text).substr(0, 2),
                        " of record ", line.record));
    }
}

/// "line 9, nullnullPT J; line 17, nullPT J"
std::string namedLines(const std::vector<DamagedLine>& lines) {
    std::string named;
    for (std::string_view separator; const DamagedLine& line : lines) {
        appendTo(named, std::exchange(separator, "; "), "line ", line.number, ", ", line.text);
    }
    return named;
}

/// "A line stands where a record should start: line 9, nullnullPT J. Look at: LOG"
std::string toldInTheBox(const DamagedLines& damaged, const Path& log) {
    std::string told;
    if (const auto& lines = damaged.recordStarts; !lines.empty()) {
        told = concat(lines.size() == 1 ? "A line stands" : concat(lines.size(), " lines stand"),
                      " where a record should start: ", namedLines(lines), ". ");
    }
    if (const auto& lines = damaged.fieldStarts; !lines.empty()) {
        appendTo(told,
                 lines.size() == 1 ? "A line lacks the blank after its tag: "
                                   : concat(lines.size(), " lines lack the blank after their tag: "),
                 namedLines(lines), ". ");
    }
    return concat(told, lookAt(log));
}

}  // namespace

/// Misc > Convert to Dialog-format > Convert from Web of Science plain text
void ConvertWebofScienceII_Click(Workbench& bench) {
    bench.describe(
        "This procedure converts records downloaded via Web of Science Welcome (v4.3.1 - ISI2), using save to file "
        "with addresses and cited references, to Dialog format.\r"
        "A typical record should have field tags in two letters, followed by a blank. The ER-field must end each "
        "record.\r"
        "NOTE: I will put CR-field in CD-field!!");
    checkDownloadFirst(bench, "doc");
    requireFormat(bench, Format::WebOfSciencePlain);  // before the question, not only before the output
    const bool keepDois = bench.askYesNo(
        "Do you wish to keep the DOI-number at the end of the cited references.\r"
        "Keeping DOI enables you to identify citations among docs as an alternative method.\r"
        "If you wish you can later remove DOI:s from cited references by running Edit out-file/Remove DOI from end "
        "of cited reference string.");
    DamagedLines damaged;
    const Path output =
        convertDownload(bench, Format::WebOfSciencePlain, "doc", [&](LineReader& reader, LineWriter& writer) {
            damaged = PlainTextConverter(reader, writer, keepDois).convert();
        });
    if (damaged.empty()) return showNewFile(bench, output);
    const Path log = bench.derivedPath("log");
    writeDamagedLines(bench.write(log), fileNameOf(bench.currentFile()), fileNameOf(output), damaged);
    showNewFile(bench, output);
    bench.setBox(concat(bench.box(), "   ", toldInTheBox(damaged, log)));
}

}  // namespace corvilan::importing
