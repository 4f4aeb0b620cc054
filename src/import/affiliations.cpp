/*
 * Cuts e-mails, their labels and the telephone numbers after them out of address text. firstEmail
 * finds the next e-mail, withoutEmails joins what stands around it, and affiliationLine and
 * listedAddress apply that to a whole line and to one address. A view that comes back points into
 * the argument or into the caller's `storage`, so it holds only until that storage is next
 * written.
 */
#include "import/affiliations.h"

#include <algorithm>

namespace corvilan::importing {
namespace {

// Has a name of its own because beforeEmailLabel cuts at this label even without an e-mail; the
// other labels go only when they stand right before one.
constexpr std::string_view electronicAddress = "Electronic address:";
constexpr std::string_view emailLabels[] = {electronicAddress, "E-mail:", "Email:"};

/// Where a word of the text begins and ends.
struct Word {
    std::size_t begin;
    std::size_t end;
};

constexpr Word noWord = {npos, npos};

Word wordAround(std::string_view text, std::size_t at) {
    const std::size_t blankBefore = text.rfind(' ', at);
    return {blankBefore == npos ? 0 : blankBefore + 1, std::min(text.find(' ', at), text.size())};
}

Word firstEmail(std::string_view text) {
    for (std::size_t at = text.find('@'); at != npos; at = text.find('@', at + 1)) {
        const Word word = wordAround(text, at);
        if (isEmail(text.substr(word.begin, word.end - word.begin))) return word;
    }
    return noWord;
}

bool isInTelephoneNumber(char c) {
    return isDigit(c) || c == '+' || c == '-' || c == '(' || c == ')' || c == '.' || c == '/';
}

/// "+91-98-99931682.", or a piece of one that is written with blanks: "+47 22 85 50 50".
bool isTelephoneNumber(std::string_view word) {
    // The digit is required so that a lone "-" stays in the address. Bare numbers pass too, so
    // this is asked only of words straight after an e-mail.
    return std::ranges::any_of(word, isDigit) && std::ranges::all_of(word, isInTelephoneNumber);
}

/// The text after an e-mail without the telephone numbers that follow it.
std::string_view withoutTelephoneNumbers(std::string_view text) {
    for (text = trimLeft(text); !text.empty(); text = trimLeft(text)) {
        const std::string_view word = text.substr(0, text.find(' '));
        if (!isTelephoneNumber(word)) break;
        text.remove_prefix(word.size());
    }
    return text;
}

/// The text before an e-mail without the label of the e-mail, and without the blanks, commas and semicolons before it.
std::string_view withoutEmailLabel(std::string_view text) {
    // The blank between label and e-mail must go first, or the text would not end with the label.
    text = trimRight(text);
    for (const std::string_view label : emailLabels) {
        if (endsWithText(text, label)) {
            text = dropLast(text, label.size());
            break;
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == ';')) text.remove_suffix(1);
    return text;
}

/// What an "Electronic address:" that no e-mail follows leaves of the text.
std::string_view beforeEmailLabel(std::string_view text) {
    const std::size_t label = findText(text, electronicAddress);
    return label == npos ? text : trimRight(text.substr(0, label));
}

void appendPiece(std::string& text, std::string_view piece) {
    if (piece.empty()) return;
    appendTo(text, text.empty() ? "" : " ", piece);
}

}  // namespace

bool isEmail(std::string_view word) {
    const std::size_t at = word.find('@');
    if (at == npos || at == 0) return false;
    // Closing punctuation is dropped before the full stop is sought, so the one that ends
    // "CINTESIS@RISE." does not make it an e-mail.
    std::string_view domain = word.substr(at + 1);
    while (!domain.empty() && std::string_view(".,;:)]>").find(domain.back()) != npos) domain.remove_suffix(1);
    const std::size_t dot = domain.find('.');
    return dot != npos && dot > 0;
}

bool holdsEmail(std::string_view address) { return firstEmail(address).begin != npos; }

std::string_view withoutEmails(std::string_view address, std::string& storage) {
    Word email = firstEmail(address);
    if (email.begin == npos) return beforeEmailLabel(address);
    // `address` must not view `storage`, which is overwritten from here on.
    storage.clear();
    std::string_view rest = address;
    for (; email.begin != npos; email = firstEmail(rest)) {
        appendPiece(storage, withoutEmailLabel(rest.substr(0, email.begin)));
        rest = withoutTelephoneNumbers(rest.substr(email.end));
    }
    appendPiece(storage, beforeEmailLabel(rest));
    return storage;
}

std::string affiliationLine(std::string_view line) {
    std::string value;
    std::string storage;
    std::string_view separator;
    forEachPiece(line, "; ", [&](std::string_view part) {
        const std::string_view address = withoutEmails(part, storage);
        if (address.size() < part.size() && trim(address).empty()) return;
        appendTo(value, separator, address);
        separator = "; ";
    });
    return std::string(trim(withoutFinal(trim(value), ";")));
}

bool namesNothing(std::string_view note) {
    bool nothing = true;
    forEachUnit(note, ";",
                [&](std::string_view part) { nothing = nothing && (part.empty() || equalText(part, "email:")); });
    return nothing;
}

std::string_view listedAddress(std::string_view address, std::string& storage) {
    address = trim(address);
    if (holdsEmail(address)) address = trim(withoutEmails(address, storage));
    while (address.ends_with('.') || address.ends_with(';')) address = trimRight(dropLast(address, 1));
    return address;
}

}  // namespace corvilan::importing
