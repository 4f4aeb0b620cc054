// The address fields, each cut whole into one row.
//   C1: "[Smith, J; Doe, K] Univ A, City A, Country A; [Roe, P] Univ B, City B, Country B"
//   RP: "Roe, P, Univ B, City B, Country B", or of several entries "Roe, P (corresponding author), Univ B, City B,
//       Country B.; Poe, E; Lee, K (corresponding author), Univ C, City C, Country C.", or from the Chinese interface
//       "Roe, P (通讯作者)，Univ B, City B, Country B.", the mark and the full-width comma in UTF-8, or from Scopus
//       "Roe, P.; Univ B, City B, Country B; email: roe@b.edu"
//   AD: "Univ B, City B, Country B; Univ C, City C, Country C", the affiliations of a Scopus record

#include <algorithm>
#include <deque>

#include "common/encoding.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "frequency/commands.h"
#include "import/affiliations.h"
#include "import/doc_file.h"
#include "import/formats.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"
#include "outfile/commands.h"
#include "prep/commands.h"
#include "prep/field_kinds.h"

namespace corvilan::normalise {
namespace {

/// Cuts a list wherever `separator` stands. Only its leading ";" and the blanks after that are dropped.
template <class Visit>
void forEachItem(LongWork& work, std::string_view list, std::string_view separator, Visit visit) {
    for (std::size_t end; (end = list.find(separator)) != npos; list = trim(list.substr(end + 1))) {
        work.keepAlive();
        visit(list.substr(0, end));
    }
    visit(list);
}

void removeBrackets(std::string& text) {
    std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
}

/// An entry of the C1 field as docnr, address and names. Without a "] " the names cannot be told from the address.
std::string entryColumns(std::string_view prefix, std::string_view entry) {
    const bool hasNames = entry.find('[') != npos;
    if (!hasNames && prefix.empty()) failWithoutTab();
    std::string row =
        replaceText(hasNames ? concat(prefix, entry) : concat(prefix, '\t', trimRight(entry)), "] ", "\t");
    removeBrackets(row);
    const std::size_t names = row.find('\t');
    if (const std::size_t address = names == npos ? npos : row.find('\t', names + 1); address != npos) {
        std::rotate(row.data() + names, row.data() + address, row.data() + row.size());
    }
    return row;
}

/// A row for each address and author of each entry. An address without names belongs to the entry before it.
void writeAuthorAddresses(std::string_view row, LineWriter& out) {
    const std::string_view prefix = docPrefix(row);
    forEachItem(out.work(), row.substr(prefix.size()), "; [", [&](std::string_view entry) {
        const std::string columns = entryColumns(prefix, entry);
        if (afterFirstTab(columns).find('\t') == npos) return out.line(trim(columns));
        const PairRow parts = splitPairRow(trim(columns));
        forEachItem(out.work(), parts.left, ";", [&](std::string_view address) {
            forEachItem(out.work(), parts.right, ";",
                        [&](std::string_view name) { out.row(parts.value, address, name); });
        });
    });
}

/// A group runs from each "[" to the next "]", so those of nested brackets are the ends of one another.
void writeBracketedGroups(std::string_view row, LineWriter& out) {
    const std::string_view prefix = docPrefix(row);
    row.remove_prefix(prefix.size());
    bool found = false;
    std::string names;
    for (std::size_t close; (close = row.find(']')) != npos; row.remove_prefix(close + 1)) {
        const std::string_view group = dropFirst(row.substr(0, close), row.substr(0, close).find('['));
        if (group.empty()) continue;
        found = true;
        removeBrackets(names = group);
        std::size_t start = 0;
        forEachPiece(group.substr(1), "[", [&](std::string_view piece) {
            out.line(prefix, dropFirst(names, start));
            start += piece.size();
        });
    }
    if (!found) out.line(prefix, "No brackets");
}

/// The full-width comma (U+FF0C) with which the Chinese interface ends its mark of the reprint author. Its bytes are
/// matched exactly: read as Windows-1252 they have case pairs, and would also find other full-width signs.
constexpr std::string_view fullWidthComma = "\xEF\xBC\x8C";

/// Where the part after the next comma from `from` begins, blanks not yet trimmed. Parts are separated by ", ", or by a
/// full-width comma.
std::size_t nextPart(std::string_view unit, std::size_t from) {
    const std::size_t comma = unit.find(", ", from);
    if (const std::size_t wide = unit.find(fullWidthComma, from); wide < comma) return wide + fullWidthComma.size();
    return comma == npos ? npos : comma + 1;
}

/// The author is the first two parts: surname and initials.
std::string_view withoutReprintAuthor(std::string_view unit) {
    const std::size_t first = nextPart(unit, 0);
    const std::size_t second = first == npos ? npos : nextPart(unit, first);
    return second == npos ? unit : trimLeft(unit.substr(second));
}

void writeWithoutReprintAuthor(std::string_view row, LineWriter& out) {
    out.line(docPrefix(row), withoutReprintAuthor(trim(afterFirstTab(row))));
}

/// The marks of a reprint author: those of the English interface, and "(通讯作者)" of the Chinese one, in UTF-8.
constexpr std::array authorMarks = {std::string_view("(reprint author)"), std::string_view("(corresponding author)"),
                                    std::string_view("(\xE9\x80\x9A\xE8\xAE\xAF\xE4\xBD\x9C\xE8\x80\x85)")};

/// A mark that is not ASCII is matched byte for byte, as the full-width comma is.
std::size_t findMark(std::string_view text, std::string_view mark, std::size_t from = 0) {
    return isAscii(mark) ? findText(text, mark, from) : text.find(mark, from);
}

/// Where the first mark of a reprint author ends.
std::size_t authorMarkEnd(std::string_view text) {
    std::size_t end = npos;
    for (const std::string_view mark : authorMarks) {
        if (const std::size_t at = findMark(text, mark); at != npos) end = std::min(end, at + mark.size());
    }
    return end;
}

std::size_t lastAuthorMark(std::string_view text) {
    std::size_t last = npos;
    for (const std::string_view mark : authorMarks) {
        for (std::size_t at = findMark(text, mark); at != npos; at = findMark(text, mark, at + 1)) {
            last = last == npos ? at : std::max(last, at);
        }
    }
    return last;
}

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
std::string_view firstTwoParts(std::string_view unit) {
    const std::size_t first = unit.find(", ");
    const std::size_t second = first == npos ? npos : unit.find(", ", first + 2);
    return second == npos ? std::string_view() : unit.substr(0, second);
}

/// The addresses of a reprint-author unit without the names: one for each marked entry; of a Scopus unit the text
/// between the names and the e-mail; of an entry without a mark the text after its first two parts where they are the
/// name of one of the record's authors (`isAuthor`), and else the entry whole. A shape is not enough: "UNIV MICHIGAN,
/// SCH BUSINESS ADM, ANN ARBOR, ..." looks like a surname and initials.
template <class IsAuthor, class Visit>
void forEachReprintAddress(std::string_view unit, IsAuthor isAuthor, Visit visit) {
    if (const std::size_t lastMark = lastAuthorMark(unit); lastMark != npos) {
        return forEachMarkedAddress(unit, lastMark, visit);
    }
    if (startsWithText(unit, "email:")) return;  // a Scopus note without a name and an address
    const std::size_t names = unit.find("; ");
    if (names == npos) {
        const std::string_view name = firstTwoParts(unit);
        return visit(!name.empty() && isAuthor(name) ? trimLeft(unit.substr(name.size() + 1)) : unit);
    }
    const std::size_t email = findText(unit, "; email:", names);
    if (email != names) visit(trim(unit.substr(names + 2, email - names - 2)));
}

/// The authors of each record as its AU field names them: "Weick, KE", or "Weick KE" as the plain-text converter
/// writes them, letter case aside.
class RecordAuthors {
public:
    void add(std::string_view docnr, std::string_view authors) {
        forEachPiece(authors, ";", [&](std::string_view name) { names_.insert(key(docnr, trim(name))); });
    }

    /// A name as RP writes it: "WEICK, KE".
    bool has(std::string_view docnr, std::string_view name) const { return names_.contains(key(docnr, name)); }

private:
    /// Surname and initials with one blank between them.
    static std::string key(std::string_view docnr, std::string_view name) {
        const std::size_t comma = name.find(',');
        if (comma == npos) return concat(docnr, '\t', name);
        return concat(docnr, '\t', trimRight(name.substr(0, comma)), ' ', trimLeft(name.substr(comma + 1)));
    }

    TextIndex names_;  ///< docnr, TAB and name
};

/// A reprint-author row without the e-mails of its entries, which are joined by "; ", before its full stops go. An
/// entry that is only an e-mail goes with its "; "; the e-mail note of a Scopus correspondence address ("; email:
/// roe@b.edu") is left to the reading of such notes.
std::string_view withoutEntryEmails(std::string_view row, std::string& storage) {
    if (!importing::holdsEmail(row)) return row;
    const std::string_view docnr = docPrefix(row);
    std::string entries(docnr);
    std::string entryStorage;
    std::string_view separator;
    forEachPiece(row.substr(docnr.size()), "; ", [&](std::string_view entry) {
        const std::string_view kept =
            startsWithText(trimLeft(entry), "email:") ? entry : importing::withoutEmails(entry, entryStorage);
        if (kept.size() < entry.size() && trim(kept).empty()) return;
        appendTo(entries, separator, kept);
        separator = "; ";
    });
    storage = std::move(entries);
    return storage;
}

/// As the reprint author's address is compared: a blank after every comma, full-width ones too, and no full stops.
void regularise(std::string_view text, std::string& regular) {
    const std::string commas =
        text.find(fullWidthComma) == npos ? std::string(text) : join(split(text, fullWidthComma), ",");
    regular = replaceText(replaceText(commas, ", ", ","), ",", ", ");
    std::erase(regular, '.');
}

/// A part of an address as addresses are compared: without blanks and full stops.
std::string comparedPart(std::string_view part) {
    std::string bare(part);
    std::erase_if(bare, [](char c) { return c == ' ' || c == '.'; });
    return bare;
}

using Parts = std::vector<std::string>;

/// The parts by which addresses are compared, sorted, whatever their order, letter case, blanks and full stops:
/// "Univ A, Winnipeg, Manitoba" and "UNIV. A,Manitoba, Winnipeg" both give "Manitoba", "UnivA", "Winnipeg".
Parts comparedParts(std::string_view address) {
    Parts parts;
    forEachPiece(address, ",", [&](std::string_view part) {
        if (std::string bare = comparedPart(part); !bare.empty()) parts.push_back(std::move(bare));
    });
    std::ranges::sort(parts, lessText);
    return parts;
}

/// The part that ends an address, where its country stands, as it is compared.
std::string lastComparedPart(std::string_view address) {
    std::string last;
    forEachPiece(address, ",", [&](std::string_view part) {
        if (std::string bare = comparedPart(part); !bare.empty()) last = std::move(bare);
    });
    return last;
}

/// Whether every part of `fewer` is among the parts of `more`. An address without parts is held by none but another
/// without parts, and holds none but those.
bool holdsAll(const Parts& more, const Parts& fewer) {
    return more.empty() == fewer.empty() && std::ranges::includes(more, fewer, lessText);
}

bool hasPart(const Parts& parts, std::string_view part) { return std::ranges::binary_search(parts, part, lessText); }

/// The addresses of each record, each under its first spelling. The authors' addresses (C1, AD) are one address only
/// where their parts are equal. A corresponding author's address (RP, the Scopus note) is one with an address of its
/// record where the parts of either are all among those of the other: it leaves parts out, or adds a street or a post
/// box. The record's address then stands, so that it reads the same on every paper, unless it lacks the part that ends
/// the corresponding address, its country: the corresponding address then takes its place. Two corresponding
/// addresses of a record are compared in the same way.
class RecordAddresses {
public:
    /// Holds an authors' address unless the record has one with the same parts.
    void add(std::string_view docnr, std::string_view address) {
        Parts parts = comparedParts(address);
        if (heldParts_.insert(concat(docnr, '\t', join(parts, ","))).isNew) {
            addressesOf_[docnr].push_back({std::move(parts), concat(docnr, '\t', address)});
        }
    }

    /// The row to write for a corresponding author's address, `row`: that of the record's address that it is one with,
    /// or `row` itself where it is a new address of the record or takes the place of one. The record then holds it.
    std::string_view addCorresponding(std::string_view docnr, std::string_view address, std::string_view row) {
        Parts parts = comparedParts(address);
        std::vector<Known>& known = addressesOf_[docnr];
        const auto holder =
            std::ranges::find_if(known, [&](const Known& other) { return holdsAll(other.parts, parts); });
        if (holder != known.end()) return holder->row;
        // Of the addresses whose parts it holds all of, the one closest to it.
        Known* held = nullptr;
        for (Known& other : known) {
            if (holdsAll(parts, other.parts) && (held == nullptr || other.parts.size() > held->parts.size())) {
                held = &other;
            }
        }
        if (held == nullptr) {
            known.push_back({std::move(parts), std::string(row)});
        } else if (hasPart(held->parts, lastComparedPart(address))) {
            return held->row;
        } else {
            replaced_[docnr].push_back(std::exchange(held->parts, std::move(parts)));
            held->row = row;
        }
        return row;
    }

    bool replacedAny() const { return !replaced_.empty(); }

    /// Whether a corresponding address took the place of this address of the record.
    bool isReplaced(std::string_view docnr, std::string_view address) const {
        const std::vector<Parts>* replaced = replaced_.find(docnr);
        if (replaced == nullptr) return false;
        const Parts parts = comparedParts(address);
        return std::ranges::any_of(*replaced,
                                   [&](const Parts& other) { return std::ranges::equal(other, parts, equalText); });
    }

private:
    struct Known {
        Parts parts;
        std::string row;
    };

    TextIndex heldParts_;                      ///< docnr, TAB and the parts of each authors' address
    TextMap<std::vector<Known>> addressesOf_;  ///< of each record, by docnr
    TextMap<std::vector<Parts>> replaced_;     ///< the parts of the addresses that a corresponding address replaced
};

/// Writes the addresses of one field, one a row. Addresses that differ only by a final full stop are one address,
/// written as the field first spells it. An address that holds an e-mail is written as the AX field of a MEDLINE
/// record would hold it, without the e-mail and the full stop that ended it; one that is only an e-mail is none.
class AddressSplitter {
public:
    template <class Written>
    void operator()(std::string_view docnr, std::string_view field, LineWriter& out, Written written) {
        spellings_.clear();
        withoutEmails_.clear();
        forEachItem(out.work(), field, "; ", [&](std::string_view address) {
            if (importing::holdsEmail(address)) {
                std::string& storage = withoutEmails_.emplace_back();
                address = importing::listedAddress(address, storage);
                if (address.empty()) return;
            }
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
    std::deque<std::string> withoutEmails_;  ///< of the field, for spellings_
};

/// "a", "a and b", "a, b and c".
std::string listed(std::span<const std::string_view> names) {
    if (names.size() < 2) return join(names, "");
    return concat(join(names.first(names.size() - 1), ", "), " and ", names.back());
}

/// Leads from a doc-file to the distinct addresses of each record, by way of other commands and their files.
class AddressCleaning {
public:
    explicit AddressCleaning(Workbench& bench) : bench_(bench) {
        bench_.checkFilesFirst({docFile_}, {fields_, unbracketed_, addresses_, reprint_, result_});
    }

    void run() {
        importing::requireDocFile(bench_, docFile_);  // before the long work, which shows the description
        // As measured on 20,000 records: Prep, sort and Start within their steps.
        LongWork::Stages stages(bench_.work(), {{"checking", 10},
                                                {"author addresses", 45},
                                                {"reprint addresses", 25},
                                                {"sorting", 8},
                                                {"removing duplicates", 12}});
        stages.start("checking");
        checkForAddressFields();
        stages.start("author addresses");
        listAuthorAddresses();
        stages.start("reprint addresses");
        appendReprintAddresses();
        if (addressRows_ == 0) {
            settleIntermediateFiles(true);
            throw Refusal{concat(fileNameOf(docFile_), " holds no address: its C1-, RP- and AD- fields give none.")};
        }
        stages.start("sorting");
        runOn(addresses_, outfile::SortNumAscen_Click);
        stages.start("removing duplicates");
        removeDuplicates();
        bench_.Selectfilnamnet(result_);
    }

    struct IntermediateFiles {
        std::vector<std::string_view> kept;
        std::vector<std::string_view> asTheyWere;  ///< the user's, which files made on the way had replaced
    };

    /// Deletes the files made on the way, or keeps them. A file of the user's that one of them replaced takes its place
    /// again either way.
    IntermediateFiles settleIntermediateFiles(bool deleting) {
        IntermediateFiles files;
        for (const Path* file : intermediateFiles_) {
            if (bench_.putBackReplacedFile(*file)) {
                files.asTheyWere.push_back(fileNameOf(*file));
            } else if (deleting) {
                removeFile(*file);
            } else {
                files.kept.push_back(fileNameOf(*file));
            }
        }
        return files;
    }

    /// Yes deletes the files made on the way; No and Cancel keep them, and Cancel says so. The Box names a file of the
    /// user's that is as it was.
    void endWithIntermediateFiles(Answer answer) {
        const auto [kept, asTheyWere] = settleIntermediateFiles(answer == Answer::Yes);
        if (answer == Answer::Yes) bench_.selectFile(result_);
        std::string told;
        if (answer == Answer::Cancel && !kept.empty()) appendTo(told, "   Kept as well: ", listed(kept));
        if (!asTheyWere.empty()) {
            appendTo(told,
                     asTheyWere.size() == 1 ? "   Kept as it was: " : "   Kept as they were: ", listed(asTheyWere));
        }
        if (!told.empty()) bench_.setBox(concat(bench_.box(), told));
    }

private:
    /// A command that did not complete has told the user why, and the steps after it would read the wrong file.
    void runOn(const Path& input, Handler command) {
        bench_.state.CurrentFile = input;
        if (bench_.call(command) == Outcome::Completed) return;
        bench_.useSelectedFile();  // or a sort in place would rewrite another file than the window names
        throw Cancelled{};
    }

    /// Without a field to read, every step would make an empty file, and Start would fail on the last one.
    void checkForAddressFields() {
        LineReader reader = bench_.read(docFile_);
        const std::array prefixes = {tagPrefixOf("C1"), tagPrefixOf("RP"), tagPrefixOf("AD")};
        const auto hasAddressField = [&](const DocRecord& record) {
            return std::ranges::any_of(prefixes,
                                       [&](const std::string& prefix) { return record.field(prefix).has_value(); });
        };
        DocRecord record;
        while (readRecord(reader, record)) {
            if (hasAddressField(record)) return;
        }
        throw Refusal{concat(fileNameOf(docFile_), " holds no address field: no record has a C1-, RP- or AD- field.")};
    }

    void cutField(std::string_view tag) {
        bench_.setFieldKind(prep::fieldKind::wholeField);
        bench_.setOldTag(tag);
        runOn(docFile_, prep::cmdPrepare_Click);
    }

    /// The C1 addresses, and the AD addresses of the records that have no C1 field, the latter each once a record and
    /// as the AX field of a MEDLINE record holds them.
    void listAuthorAddresses() {
        cutField("C1");
        runOn(fields_, outfile::RemoveBrackets_Click);
        LineReader unbracketed = bench_.read(unbracketed_);
        LineReader records = bench_.read(docFile_);
        LineWriter& out = bench_.write(addresses_);
        AddressSplitter split;
        const auto hold = [&](std::string_view docnr, std::string_view address) { holdSpelling(docnr, address); };
        unbracketed.forEach([&](std::string_view row) {
            const SplitRow field = splitAtTab(row);
            split(field.first, field.rest, out, hold);
        });
        const std::string addressesPrefix = tagPrefixOf("C1");
        const std::string affiliationsPrefix = tagPrefixOf("AD");
        importing::RecordAffiliations affiliations;
        std::string docnr;
        std::string storage;
        forEachRecord(records, [&](const DocRecord& record) {
            records.work().keepAlive();
            holdAuthors(record, storage);
            if (record.field(addressesPrefix)) return;
            affiliations.startRecord();
            docnr = concat(record.docnr);
            record.forEachField(affiliationsPrefix, [&](const DocField& field) {
                if (!field.closed) return;
                affiliations.add(field.value(storage), [&](std::string_view address) {
                    out.row(docnr, address);
                    hold(docnr, address);
                });
            });
        });
        out.close();
    }

    /// The authors of a record whose RP field has no mark, by whose names its entries are told from addresses.
    void holdAuthors(const DocRecord& record, std::string& storage) {
        static const std::string reprintPrefix = tagPrefixOf("RP");
        static const std::string authorsPrefix = tagPrefixOf("AU");
        bool unmarked = false;
        record.forEachField(reprintPrefix, [&](const DocField& field) {
            unmarked = unmarked || authorMarkEnd(field.value(storage)) == npos;
        });
        if (!unmarked) return;
        const std::string docnr = concat(record.docnr);
        record.forEachField(authorsPrefix, [&](const DocField& field) { authors_.add(docnr, field.value(storage)); });
    }

    /// Keeps the first spelling of each address of a record, for a reprint address that is one of them, and counts the
    /// address.
    void holdSpelling(std::string_view docnr, std::string_view address) {
        ++addressRows_;
        known_.add(docnr, address);
    }

    void appendReprintAddresses() {
        cutField("RP");
        editRows(bench_, fields_, reprint_,
                 [&, regular = std::string(), mended = std::string()](std::string_view row, LineWriter& out) mutable {
                     regularise(withoutEntryEmails(row, mended), regular);
                     const std::string_view docnr = docPrefix(regular);
                     const auto isAuthor = [&](std::string_view name) {
                         return authors_.has(withoutFinal(docnr, "\t"), name);
                     };
                     forEachReprintAddress(trim(afterFirstTab(regular)), isAuthor,
                                           [&](std::string_view address) { out.line(docnr, address); });
                 });
        bench_.setTypedPath(addresses_);
        LineReader reader = bench_.read(reprint_);
        LineWriter& out = bench_.writeTyped(WriteMode::Append);
        // An address that the record has already is written as it was first spelled, so that it counts once.
        reader.forEach([&](std::string_view row) {
            const SplitRow address = splitAtTab(row);
            ++addressRows_;
            out.line(known_.addCorresponding(address.first, address.rest, row));
        });
        out.close();
        if (known_.replacedAny()) dropReplacedAddresses();
        bench_.refreshFiles();
    }

    /// The rows of the addresses whose place a corresponding address took go.
    void dropReplacedAddresses() {
        LineReader reader = bench_.read(addresses_);
        LineWriter& out = bench_.rewrite(addresses_);
        reader.forEach([&](std::string_view row) {
            const SplitRow address = splitAtTab(row);
            if (!known_.isReplaced(address.first, address.rest)) out.line(row);
        });
        out.close();
    }

    void removeDuplicates() {
        bench_.setBox(addresses_ + " now contains all addresses, and with duplicate adresses removed");
        // Start reads the selected file, so the file list must not hide it.
        if (!bench_.selectFile(addresses_)) {
            bench_.files.setPattern(FileBrowser::allFiles);
            bench_.selectFile(addresses_);
        }
        bench_.setUnitType("Whole string");
        bench_.setTicked(Option::SortDescending, false);
        bench_.setTicked(Option::RemoveDuplicates, true);
        bench_.setTicked(Option::MakeNewOutFile, true);
        runOn(addresses_, frequency::Command2_Click);
    }

    Workbench& bench_;
    const Path docFile_ = bench_.currentFile();
    const Path fields_ = bench_.derivedPath("out");
    const Path unbracketed_ = bench_.derivedPath("wcm");
    const Path addresses_ = bench_.derivedPath("nnu");
    const Path reprint_ = bench_.derivedPath("rpr");
    const Path result_ = bench_.derivedPath("oux");
    const std::array<const Path*, 4> intermediateFiles_ = {&fields_, &addresses_, &unbracketed_, &reprint_};
    RecordAuthors authors_;         ///< of the records whose RP field has no mark
    RecordAddresses known_;         ///< the addresses of each record so far
    std::int64_t addressRows_ = 0;  ///< written to the file of all addresses
};

}  // namespace

/// Edit out-files > Extract author name and address from C1 field
void AuthorAddress_Click(Workbench& bench) {
    bench.describe(
        "This procedure combines author name and address from an outfile made from the C1-field using 'Whole field "
        "intact', and puts the result in filename.oxx");
    editIntoDerivedFile(bench, bench.currentFile(), "oxx", lookAt, Preview::EvenIfHidden, writeAuthorAddresses);
    bench.state.CurrentFile = bench.derivedPath("oxx");  // even if the file list hides it
}

/// Edit out-files > Extract authors in brackets from C1 field
void ExtractBrackets_Click(Workbench& bench) {
    bench.describe(
        "This procedure extracts all auhors in bracket parenthesis from C1-field listed as whole field intact and "
        "puts it in filename.brc");
    editIntoDerivedFile(bench, bench.currentFile(), "brc", lookAt, Preview::EvenIfHidden, writeBracketedGroups);
}

/// Edit out-files > Remove reprint author
void RemoveRPAU_Click(Workbench& bench) {
    bench.describe("Makes a new out-file with reprint author name removed.");
    editIntoDerivedFile(bench, bench.useSelectedFile(), "rpr", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        writeWithoutReprintAuthor);
}

/// Edit out-files > Standardize addresses > Clean and add address fields
void CleanAddress_Click(Workbench& bench) {
    bench.describe(
        "Select filename.doc and this routine will get addresses from C1-and RP-field, clean bracket contents from C1 "
        "and reprint author from RP, split addresses, add them up, sort and remove duplicates.\r"
        "This routine uses several other routines that asks OK/Cancel or YES/Cancel. Answer OK or YES to them all, "
        "and this will work!");
    const PanelSettingsKept settings(bench.panel);  // the steps set the panel for the commands that they run
    AddressCleaning cleaning(bench);
    try {
        cleaning.run();
    } catch (const Error&) {
        cleaning.settleIntermediateFiles(false);  // the files made on the way stay, as after any error
        throw;
    }
    const Answer answer =
        bench.askAfterWork({"Do you wish to delete temporary files mad during this run?", Buttons::YesNoCancel});
    cleaning.endWithIntermediateFiles(answer);
}

}  // namespace corvilan::normalise
