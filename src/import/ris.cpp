// RIS as repositories and reference managers write it, with two, one or no blanks between tag and hyphen.

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/ris_field.h"

namespace corvilan::importing {
namespace {

constexpr std::string_view shortMarker = "- ";

/// Empty for a continuation line. A short word with a hyphen is a field without a value only in a file that uses
/// that marker.
std::string_view markerOf(std::string_view line, std::string_view markerOfFile) {
    for (const std::string_view marker : {risMarker, std::string_view(" - "), shortMarker}) {
        const bool mayBeBare = marker == risMarker || marker == markerOfFile;
        if (mayBeBare ? hasMarker(line, marker) : dropFirst(line, 2).starts_with(marker)) return marker;
    }
    return {};
}

bool startsField(std::string_view line) { return !markerOf(line, risMarker).empty(); }

class RisConverter {
public:
    RisConverter(LineWriter& writer, std::string_view firstLine)
        : writer_(writer), markerOfFile_(markerOf(firstLine, risMarker)), firstTag_(firstLine.substr(0, 2)) {
        startField(firstTag_, risFieldValue(firstTag_, dropFirst(firstLine, 2 + markerOfFile_.size())));
    }

    void take(std::string_view line) {
        line = withoutFinal(line, "///");
        const std::string_view marker = markerOf(line, markerOfFile_);
        if (marker.empty()) return continueField(line);
        const std::string_view tag = line.substr(0, 2);
        const std::string_view value = risFieldValue(tag, dropFirst(line, 2 + marker.size()));
        if (marker == shortMarker && markerOfFile_ == shortMarker) firstTagStartsRecords_ = true;
        if (hasTag(tag)) return appendTo(value_, "; ", value);
        finishField();
        if (firstTagStartsRecords_ && equalText(tag, firstTag_) && !hasTag("ER")) endRecord("");
        startField(tag, value);
    }

    void finish() {
        if (!hasTag("ER")) finishField();
        writeRecordEnd(writer_);
    }

private:
    bool hasTag(std::string_view tag) const { return startsWithText(prefix_, tag); }

    void startField(std::string_view tag, std::string_view value) {
        prefix_.replace(0, 2, tag);
        value_ = value;
    }

    /// Keywords come one to a line.
    void continueField(std::string_view line) {
        if (!hasTag("KW")) return appendWrapped(value_, line);
        if (trim(line).empty()) return;
        dropFinalBlanks(value_);
        if (value_.ends_with(';')) value_.pop_back();
        appendTo(value_, value_.empty() ? "" : "; ", trim(line));
    }

    void finishField() { hasTag("ER") ? endRecord(trim(value_)) : writeField(writer_, prefix_, trim(value_)); }

    void endRecord(std::string_view value) {
        writeLastField(writer_, concat("ER- ", value));
        writer_.line();
    }

    LineWriter& writer_;
    std::string_view markerOfFile_;
    std::string firstTag_;
    bool firstTagStartsRecords_ = false;  // files that keep to the short marker need have no ER lines
    std::string prefix_ = "XX- ";
    std::string value_;
};

}  // namespace

/// Misc > Convert to Dialog-format > Convert from RIS format (Diva, ProCite)
void ConvDivaRis_Click(Workbench& bench) {
    bench.describe("This procedure converts Diva RIS format to Dialog format.");
    convertToDocFile(bench, Format::Ris, [](LineReader& reader, LineWriter& writer) {
        const auto first = skipTo(reader, startsField);
        if (!first) return;
        RisConverter converter(writer, *first);
        forEachLineAtAnyEnd(reader, [&](std::string_view line) { converter.take(line); });
        converter.finish();
    });
}

}  // namespace corvilan::importing
