// PubMed's MEDLINE layout: a tag padded to four characters, "- " and the value. A PMID line starts a record.

#include <array>

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/ris_field.h"

namespace corvilan::importing {
namespace {

bool startsField(std::string_view line) { return dropFirst(line, 4).starts_with("- ") || hasMarker(line, risMarker); }

class MedlineConverter {
public:
    explicit MedlineConverter(LineWriter& writer) : writer_(writer), field_(writer) {}

    void take(std::string_view line) {
        if (!startsField(line)) return continueField(trim(line));
        if (startsWithText(line, "PMID")) {
            finishRecord();
            insideRecord_ = true;
        }
        field_.add(line.substr(0, 2), risValue(line));
        finishListValue();
        for (List& list : lists_) {
            if (startsWithText(line, list.label)) listUnderWay_ = &(list.values += risValue(line));
        }
    }

    void finishRecord() {
        field_.finish();
        finishListValue();
        if (!insideRecord_) return;
        for (List& list : lists_) {
            writeField(writer_, list.prefix, withoutFinal(list.values, "; "));
            list.values.clear();
        }
        writeRecordEnd(writer_);
    }

private:
    /// Names and addresses alternate in a record, so each kind is also gathered into one field at its end.
    struct List {
        std::string_view label;
        std::string_view prefix;
        std::string values;
    };

    void continueField(std::string_view text) {
        appendTo(field_.text(), ' ', text);
        if (!listUnderWay_ || text.empty()) return;
        dropFinalBlanks(*listUnderWay_);
        appendTo(*listUnderWay_, listUnderWay_->empty() ? "" : " ", text);
    }

    void finishListValue() {
        if (listUnderWay_) *listUnderWay_ += "; ";
        listUnderWay_ = nullptr;
    }

    LineWriter& writer_;
    FieldGatherer field_;
    std::array<List, 3> lists_ = {{{"AU  ", "AY- ", ""}, {"FAU ", "FX- ", ""}, {"AD  ", "AX- ", ""}}};
    std::string* listUnderWay_ = nullptr;
    bool insideRecord_ = false;
};

}  // namespace

/// Misc > Convert to Dialog-format > Convert from Medline format
void ConvertMedline_Click(Workbench& bench) {
    bench.describe(
        "This procedure converts Medline format via PuBMed export to Dialog format.\r"
        "Note that the author fields and address field will occur at the end of each record.");
    convertToDocFile(bench, [](LineReader& reader, LineWriter& writer) {
        MedlineConverter converter(writer);
        if (const auto first = skipTo(reader, startsField)) {
            converter.take(*first);
            forEachLineAtAnyEnd(reader, [&](std::string_view line) { converter.take(line); });
        }
        converter.finishRecord();
    });
}

}  // namespace corvilan::importing
