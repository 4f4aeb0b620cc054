// PubMed's MEDLINE layout: a tag padded to four characters, "- " and the value. A PMID line starts a record.

#include <array>
#include <utility>

#include "common/text_index.h"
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

/// The text without its last word, and without the blanks, commas and semicolons before that word.
std::string_view withoutLastWord(std::string_view text) {
    text = text.substr(0, text.find_last_of(' ') + 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == ';')) text.remove_suffix(1);
    return text;
}

/// An address without the e-mails that end it: those after "Electronic address:", and the words with an "@" at its
/// end, with an "E-mail:" or "Email:" before them or not, and the blanks, commas and semicolons before them. An address
/// without an e-mail comes back as it stands.
std::string_view withoutEmails(std::string_view address) {
    const std::size_t label = findText(address, "Electronic address:");
    std::string_view text = trimRight(address.substr(0, label));
    const auto lastWord = [&] { return text.substr(text.find_last_of(' ') + 1); };
    if (lastWord().find('@') == npos) return label == npos ? address : text;
    while (lastWord().find('@') != npos) text = withoutLastWord(text);
    if (equalText(lastWord(), "E-mail:") || equalText(lastWord(), "Email:")) text = withoutLastWord(text);
    return text;
}

/// The AD field's value of an AD line, with its wrapped lines: trimmed, without a final ";", and each of the
/// addresses that it joins by "; " without its e-mails, so an author's second affiliation outlives the first one's
/// e-mail. A part that is only an e-mail goes with its "; "; a line without an e-mail stays as it stands.
std::string addressLine(std::string_view line) {
    std::string value;
    std::string_view separator;
    forEachPiece(line, "; ", [&](std::string_view part) {
        const std::string_view address = withoutEmails(part);
        if (address.size() < part.size() && trim(address).empty()) return;
        appendTo(value, separator, address);
        separator = "; ";
    });
    return std::string(trim(withoutFinal(trim(value), ";")));
}

/// An address of an AD field, as Prep cuts the field at "; ", without the full stops and semicolons that end it, as
/// the addresses of a C1 field end in none. So `Berlin, Germany.` and `Berlin, Germany` are one address.
std::string_view listedAddress(std::string_view part) {
    std::string_view address = trim(part);
    while (address.ends_with('.') || address.ends_with(';')) address = trimRight(dropLast(address, 1));
    return address;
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
        distinctAddresses_.clear();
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
        const std::string line = addressLine(address_);
        if (line.empty()) return;
        field_.add("AD", line);
        forEachPiece(line, "; ", [&](std::string_view part) {
            const std::string_view address = listedAddress(part);
            if (!address.empty() && distinctAddresses_.insert(address).isNew) {
                appendTo(addresses().values, address, "; ");
            }
        });
    }

    /// AD lines are gathered whole, by finishAddress(), and not as the names are.
    List& addresses() { return lists_.back(); }

    LineWriter& writer_;
    FieldGatherer field_;
    std::array<List, 3> lists_ = {{{"AU  ", "AY- ", ""}, {"FAU ", "FX- ", ""}, {"AD  ", "AX- ", ""}}};  // AD last
    std::string* listUnderWay_ = nullptr;
    TextIndex distinctAddresses_;  // of the record, for its list, which holds each once as C1 does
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
