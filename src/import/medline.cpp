// PubMed's MEDLINE layout: a tag padded to four characters, "- " and the value. A PMID line starts a record.

#include <array>
#include <utility>

#include "import/affiliations.h"
#include "import/commands.h"
#include "import/doc_file.h"
#include "import/download.h"
#include "import/ris_field.h"

namespace corvilan::importing {
namespace {

bool startsField(std::string_view line) { return dropFirst(line, 4).starts_with("- ") || hasMarker(line, risMarker); }

/// Tags of more than two letters that share their first two with another tag. Each gets a doc-file tag of its own;
/// every other tag gives its first two letters.
constexpr std::pair<std::string_view, std::string_view> ownTags[] = {
    {"AUID", "ID"}, {"CIN", "IN"},  {"CON", "ON"},  {"CRF", "CF"},  {"CRI", "RC"},  {"ECF", "CE"},
    {"EDAT", "ET"}, {"IRAD", "IA"}, {"ISBN", "IB"}, {"MHDA", "MD"}, {"OABL", "OL"}, {"OTO", "OO"},
    {"PMC", "PC"},  {"PMCR", "RL"}, {"PROF", "PF"}, {"PST", "PA"},  {"RPF", "FR"},  {"RRF", "RA"},
};

std::string_view docTagOf(std::string_view line) {
    const std::string_view tag = trimRight(line.substr(0, 4));
    if (tag.size() > 2) {
        for (const auto& [medline, own] : ownTags) {
            if (equalText(tag, medline)) return own;
        }
    }
    return line.substr(0, 2);
}

class MedlineConverter {
public:
    explicit MedlineConverter(LineWriter& writer) : writer_(writer), field_(writer) {}

    void take(std::string_view line) {
        if (!startsField(line)) return continueField(trim(line));
        finishListValue();
        finishAddress();
        if (startsWithText(line, "PMID")) {
            finishRecord();
            insideRecord_ = true;
        }
        if (startsWithText(line, "AD  ")) {
            address_ = risValue(line);
            addressUnderWay_ = true;
            return;
        }
        field_.add(docTagOf(line), risValue(line));
        for (List& list : lists_) {
            if (startsWithText(line, list.label)) listUnderWay_ = &(list.values += risValue(line));
        }
    }

    void finishRecord() {
        finishAddress();
        field_.finish();
        finishListValue();
        if (!insideRecord_) return;
        for (List& list : lists_) {
            writeField(writer_, list.prefix, withoutFinal(list.values, "; "));
            list.values.clear();
        }
        affiliations_.startRecord();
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
        if (addressUnderWay_) {
            dropFinalBlanks(address_);
            if (!text.empty()) appendTo(address_, ' ', text);
            return;
        }
        appendTo(field_.text(), ' ', text);
        if (!listUnderWay_ || text.empty()) return;
        dropFinalBlanks(*listUnderWay_);
        appendTo(*listUnderWay_, listUnderWay_->empty() ? "" : " ", text);
    }

    void finishListValue() {
        if (listUnderWay_) *listUnderWay_ += "; ";
        listUnderWay_ = nullptr;
    }

    /// The AD line goes into the AD field under way, or starts one. Each of its addresses, an author's affiliations
    /// being joined by "; ", goes into the record's list unless the list holds it already.
    void finishAddress() {
        if (!std::exchange(addressUnderWay_, false)) return;
        const std::string line = affiliationLine(address_);
        if (line.empty()) return;
        field_.add("AD", line);
        affiliations_.add(line, [&](std::string_view address) { appendTo(addresses().values, address, "; "); });
    }

    /// AD lines are gathered whole, by finishAddress(), and not as the names are.
    List& addresses() { return lists_.back(); }

    LineWriter& writer_;
    FieldGatherer field_;
    std::array<List, 3> lists_ = {{{"AU  ", "AY- ", ""}, {"FAU ", "FX- ", ""}, {"AD  ", "AX- ", ""}}};  // AD last
    std::string* listUnderWay_ = nullptr;
    RecordAffiliations affiliations_;  // for the record's list, which holds each address once as C1 does
    std::string address_;
    bool addressUnderWay_ = false;
    bool insideRecord_ = false;
};

}  // namespace

/// Misc > Convert to Dialog-format > Convert from Medline format
void ConvertMedline_Click(Workbench& bench) {
    bench.describe(
        "This procedure converts Medline format via PuBMed export to Dialog format.\r"
        "Note that the author fields and address field will occur at the end of each record.");
    convertToDocFile(bench, Format::Medline, [](LineReader& reader, LineWriter& writer) {
        MedlineConverter converter(writer);
        if (const auto first = skipTo(reader, startsField)) {
            converter.take(*first);
            forEachLineAtAnyEnd(reader, [&](std::string_view line) { converter.take(line); });
        }
        converter.finishRecord();
    });
}

}  // namespace corvilan::importing
