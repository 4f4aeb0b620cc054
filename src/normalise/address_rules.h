#pragma once

// How the address fields are read: which entries of a reprint-author field are addresses and which are names, which
// brackets after an address are notes, and when two addresses of a record are one. The shapes of the fields are those
// that the cleaning command cuts whole into rows (normalise/address_fields.cpp).

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_writer.h"
#include "common/text.h"
#include "common/text_index.h"
#include "import/affiliations.h"
#include "import/doc_file.h"

namespace corvilan::normalise {

/// The full-width comma (U+FF0C) with which the Chinese interface ends its mark of the reprint author. Its bytes are
/// matched exactly: read as Windows-1252 they have case pairs, and would also find other full-width signs.
inline constexpr std::string_view fullWidthComma = "\xEF\xBC\x8C";

/// Where the first mark of a reprint author ends: "(reprint author)", "(corresponding author)", or "(通讯作者)" of the
/// Chinese interface; npos where the text has none.
std::size_t authorMarkEnd(std::string_view text);

/// Where the last mark of a reprint author starts; npos where the text has none.
std::size_t lastAuthorMark(std::string_view text);

/// Each marked entry gives the address after its mark. Entries are joined by "; ", and so are the names of one
/// entry, so a piece without a mark is a name while a mark follows it, and else the end of the last address.
template <class Visit>
void forEachMarkedAddress(std::string_view unit, std::size_t lastMark, Visit visit) {
    std::size_t begin = npos;
    std::size_t end = 0;
    const auto visitAddress = [&] {
        if (begin == npos) return;
        std::string_view address = trim(unit.substr(begin, end - begin));
        if (address.starts_with(',')) address = trimLeft(address.substr(1));
        if (address.starts_with(fullWidthComma)) address = trimLeft(address.substr(fullWidthComma.size()));
        if (!address.empty()) visit(address);
        begin = npos;
    };
    for (std::size_t start = 0; start <= unit.size();) {
        const std::size_t stop = std::min(unit.find("; ", start), unit.size());
        if (const std::size_t markEnd = authorMarkEnd(unit.substr(start, stop - start)); markEnd != npos) {
            visitAddress();
            begin = start + markEnd;
            end = stop;
        } else if (start > lastMark) {
            end = begin == npos ? end : stop;
        } else {
            visitAddress();
        }
        start = stop + 2;
    }
    visitAddress();
}

/// Of an entry whose commas are spaced, "Roe, P, Univ B, ...", the first two parts: surname and initials where it
/// starts with a name. Empty where the entry has fewer than three parts.
std::string_view firstTwoParts(std::string_view unit);

/// The addresses of a reprint-author unit without the names: one for each marked entry; of a Scopus unit the text
/// between the names and the e-mail; of an entry without a mark the text after its first two parts where they are the
/// name of one of the record's authors (`isAuthor`), and else the entry whole. A shape is not enough: "UNIV MICHIGAN,
/// SCH BUSINESS ADM, ANN ARBOR, ..." looks like a surname and initials.
template <class IsAuthor, class Visit>
void forEachReprintAddress(std::string_view unit, IsAuthor isAuthor, Visit visit) {
    if (const std::size_t lastMark = lastAuthorMark(unit); lastMark != npos) {
        return forEachMarkedAddress(unit, lastMark, visit);
    }
    // A Scopus note without a name and an address, and one that names nothing, as a doc-file of an older conversion
    // may hold
    if (startsWithText(unit, "email:") || importing::namesNothing(unit)) return;
    const std::size_t names = unit.find("; ");
    if (names == npos) {
        const std::string_view name = firstTwoParts(unit);
        return visit(!name.empty() && isAuthor(name) ? trimLeft(unit.substr(name.size() + 1)) : unit);
    }
    const std::size_t email = findText(unit, "; email:", names);
    if (email == names) return;
    const std::string_view address = trim(unit.substr(names + 2, email - names - 2));
    if (!address.empty()) visit(address);
}

/// The authors of each record as its AU field names them: "Weick, KE", or "Weick KE" as the plain-text converter
/// writes them, letter case aside.
class RecordAuthors {
public:
    void add(std::string_view docnr, std::string_view authors);

    /// The authors of a record.
    void addAll(const DocRecord& record, std::string& storage);

    /// The authors of a record whose RP field has no mark, by whose names its entries are told from addresses.
    void addUnmarked(const DocRecord& record, std::string& storage);

    /// A name as RP writes it: "WEICK, KE".
    bool has(std::string_view docnr, std::string_view name) const { return names_.contains(key(docnr, name)); }

private:
    /// Surname and initials with one blank between them.
    static std::string key(std::string_view docnr, std::string_view name);

    TextIndex names_;  ///< docnr, TAB and name
};

/// A reprint-author row without the e-mails of its entries, which are joined by "; ", before its full stops go. An
/// entry that is only an e-mail goes with its "; "; the e-mail note of a Scopus correspondence address ("; email:
/// roe@b.edu") is left to the reading of such notes.
std::string_view withoutEntryEmails(std::string_view row, std::string& storage);

/// "S.N.", "M.B.-P." or "J. M.": the initials of one author, not those of a country such as "U.S.A." or "U.K.".
bool isAuthorsInitials(std::string_view name);

/// What a database writes in brackets after an address: an identifier of the institution, "GRID:grid.13402.34",
/// "ISNI:0000 0004 1759 700X" or "ROR:…", or the initials of the authors who work there, "D.H., O.K.J., R.S.".
bool isNoteAfterAddress(std::string_view note);

/// An address ends at its last part: "…, Hangzhou, China (GRID:grid.13402.34) (ISNI:0000 0004 1759 700X)" and
/// "…, Toronto, Canada (C.O.)." end at the country. A bracket that is a part of its own, or one that holds anything
/// else, stays: "…, Jaen, (Spain)", "…, Instituto Mexicano del Seguro Social (IMSS)".
std::string_view withoutNotesAfterAddress(std::string_view address);

/// As the reprint author's address is compared: a blank after every comma, full-width ones too, and no full stops.
void regularise(std::string_view text, std::string& regular);

/// A part of an address as addresses are compared: without blanks and full stops, and also without the words that hold
/// a digit, its postal codes and street numbers: "D-72072 Tubingen" is "D-72072Tubingen", or "Tubingen" without them.
struct ComparedPart {
    std::string whole;
    std::string unnumbered;  ///< the whole part where it holds no number
};

using Parts = std::vector<ComparedPart>;

/// The addresses of each record, each under its first spelling. The authors' addresses (C1, AD) are one address only
/// where their parts are equal. A corresponding author's address (RP, the Scopus note) is one with an address of its
/// record where the parts of either are all among those of the other: it leaves parts out, or adds a street or a post
/// box. The record's address then stands, so that it reads the same on every paper, unless it lacks the part that ends
/// the corresponding address, its country: the corresponding address then takes its place. Two corresponding
/// addresses of a record are compared in the same way.
class RecordAddresses {
public:
    /// Holds an authors' address unless the record has one with the same parts.
    void add(std::string_view docnr, std::string_view address);

    /// The row to write for a corresponding author's address, `row`: that of the record's address that it is one with,
    /// or `row` itself where it is a new address of the record or takes the place of one. The record then holds it.
    std::string_view addCorresponding(std::string_view docnr, std::string_view address, std::string_view row);

    bool replacedAny() const { return !replaced_.empty(); }

    /// Whether a corresponding address took the place of this address of the record.
    bool isReplaced(std::string_view docnr, std::string_view address) const;

private:
    struct Known {
        Parts parts;
        std::string row;
    };

    TextIndex heldParts_;                      ///< docnr, TAB and the parts of each authors' address
    TextMap<std::vector<Known>> addressesOf_;  ///< of each record, by docnr
    TextMap<std::vector<Parts>> replaced_;     ///< the parts of the addresses that a corresponding address replaced
};

/// Whether a C1 field holds MEDLINE's affiliations, as Web of Science exports MEDLINE records: it names no author in
/// brackets (`withNames` is the field before they were removed), and its last address ends in a full stop or an
/// e-mail, where the converters of Web of Science's own records drop the full stops.
bool holdsAffiliations(std::string_view withNames, std::string_view field);

/// Writes the addresses of one field, one a row, each without the blanks around it and without the notes after it;
/// an empty piece is none. Addresses that differ only by a final full stop are one address, written as the field first
/// spells it. An address that holds an e-mail, and every address of MEDLINE's affiliations, is written as the AX field
/// of a MEDLINE record would hold it, without e-mails and without the full stops that end it; one that is only an
/// e-mail is none.
class AddressSplitter {
public:
    template <class Written>
    void operator()(std::string_view docnr, std::string_view field, bool affiliations, LineWriter& out,
                    Written written) {
        spellings_.clear();
        listed_.clear();
        forEachUnit(field, "; ", [&](std::string_view address) {
            out.work().keepAlive();
            if (address.empty()) return;
            if (affiliations || importing::holdsEmail(address)) {
                address = importing::listedAddress(address, listed_.emplace_back());
                if (address.empty()) return;
            }
            address = withoutNotesAfterAddress(address);
            const std::string_view bare = withoutFinal(address, ".");
            const auto same = [&](std::string_view spelling) { return equalText(withoutFinal(spelling, "."), bare); };
            if (const auto first = std::ranges::find_if(spellings_, same); first != spellings_.end()) {
                address = *first;
            } else {
                spellings_.push_back(address);
            }
            out.row(docnr, address);
            written(docnr, address);
        });
    }

private:
    std::vector<std::string_view> spellings_;
    std::deque<std::string> listed_;  ///< of the field, for spellings_
};

}  // namespace corvilan::normalise
