#pragma once

// The addresses of an author as a MEDLINE AD line gives them: the affiliations joined by "; ", an e-mail and a
// telephone number perhaps among them.
//   "Univ X, Oslo, Norway. Electronic address: berg@x.no; Univ Y, New Delhi 110070, India a@y.in +91-98-99931682."
// One reading serves the converter, which writes the AX field from it, and the address cleaning, which reads the AD
// fields of a doc-file, so that both hold the same addresses.

#include <string>
#include <string_view>

#include "common/text.h"
#include "common/text_index.h"

namespace corvilan::importing {

/// Whether a word is an e-mail: an "@" with a full stop after it within the word, so "berg@x.no." is one and
/// "CINTESIS@RISE" is none.
bool isEmail(std::string_view word);

/// Whether an address holds an e-mail.
bool holdsEmail(std::string_view address);

/// The address without its e-mails, wherever they stand: each e-mail goes with a label before it ("Electronic
/// address:", "E-mail:", "Email:"), the blanks, commas and semicolons before that, and the e-mails and telephone
/// numbers straight after it. An "Electronic address:" without an e-mail after it ends the address. An address without
/// an e-mail comes back as it stands; `storage` holds the text where it must be joined.
std::string_view withoutEmails(std::string_view address, std::string& storage);

/// An AD line as the AD field keeps it: trimmed, without a final ";", and each of its addresses between "; " without
/// its e-mails. A part that is only an e-mail goes with its "; "; a line without an e-mail stays as it stands.
std::string affiliationLine(std::string_view line);

/// An address as the AX field holds it: trimmed, without its e-mails, and without the full stops and semicolons that
/// end it, as the addresses of a C1 field end in none. So "Berlin, Germany." and "Berlin, Germany" are one address.
std::string_view listedAddress(std::string_view address, std::string& storage);

/// Whether a Scopus correspondence note, "R.J.W. Brewin; Univ Exeter, Penryn, United Kingdom; email: r@x.uk", names
/// nothing: no one, no address and no e-mail, as in "; ; ;" or "; ; email:".
bool namesNothing(std::string_view note);

/// The distinct addresses of one record's AD lines, as AX holds them: each part of a line between "; ", once a record
/// whatever its letter case, where it first stands and in its first spelling.
class RecordAffiliations {
public:
    /// Visits each address of the line that the record has not had yet.
    template <class Visit>
    void add(std::string_view line, Visit visit) {
        forEachPiece(line, "; ", [&](std::string_view part) {
            const std::string_view address = listedAddress(part, storage_);
            if (!address.empty() && distinct_.insert(address).isNew) visit(address);
        });
    }

    void startRecord() { distinct_.clear(); }

private:
    TextIndex distinct_;
    std::string storage_;
};

}  // namespace corvilan::importing
