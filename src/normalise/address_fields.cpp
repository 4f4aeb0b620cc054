// The address fields, each cut whole into one row.
//   C1: "[Smith, J; Doe, K] Univ A, City A, Country A; [Roe, P] Univ B, City B, Country B"
//   RP: "Roe, P, Univ B, City B, Country B", or of several entries "Roe, P (corresponding author), Univ B, City B,
//       Country B.; Poe, E; Lee, K (corresponding author), Univ C, City C, Country C.", or from the Chinese interface
//       "Roe, P (通讯作者)，Univ B, City B, Country B.", the mark and the full-width comma in UTF-8, or from Scopus
//       "Roe, P.; Univ B, City B, Country B; email: roe@b.edu"
//   AD: "Univ B, City B, Country B; Univ C, City C, Country C", the affiliations of a Scopus record

#include <algorithm>

#include "common/encoding.h"
#include "common/rows.h"
#include "common/text_index.h"
#include "frequency/commands.h"
#include "import/doc_file.h"
#include "import/formats.h"
#include "normalise/commands.h"
#include "normalise/row_commands.h"
#include "outfile/commands.h"
#include "prep/commands.h"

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

bool isInSurname(char c) { return isAsciiLetter(c) || codeOf(c) >= 0x80 || c == ' ' || c == '-' || c == '\''; }
bool isInInitials(char c) { return isAsciiCapital(c) || codeOf(c) >= 0x80 || c == ' ' || c == '-'; }

/// Whether the unit begins with a name as RP writes it: a surname, ", ", initials in capitals ("Roe, P", "Hill, ET II")
/// and ", " before the address. "Univ Bayreuth, D-95440 Bayreuth" and "Princeton Univ, Ctr Energy" are no names.
bool startsWithName(std::string_view unit) {
    const std::size_t first = unit.find(", ");
    const std::size_t second = first == npos ? npos : unit.find(", ", first + 2);
    if (second == npos) return false;
    const std::string_view surname = unit.substr(0, first);
    const std::string_view initials = unit.substr(first + 2, second - first - 2);
    return !surname.empty() && std::ranges::all_of(surname, isInSurname) && !initials.empty() && initials[0] != ' ' &&
           initials[0] != '-' && std::ranges::all_of(initials, isInInitials);
}

/// The addresses of a reprint-author unit without the names: one for each marked entry; of a Scopus unit the text
/// between the names and the e-mail; of an entry without a mark the text after the name, or the entry whole where it
/// has no name, or where `isAddress` holds for it whole but not for it without the name (an initials-like second part:
/// "Univ Toulouse, CNRS, ...").
template <class IsAddress, class Visit>
void forEachReprintAddress(std::string_view unit, IsAddress isAddress, Visit visit) {
    if (const std::size_t lastMark = lastAuthorMark(unit); lastMark != npos) {
        return forEachMarkedAddress(unit, lastMark, visit);
    }
    if (startsWithText(unit, "email:")) return;  // a Scopus note without a name and an address
    const std::size_t names = unit.find("; ");
    if (names == npos) {
        if (!startsWithName(unit)) return visit(unit);
        const std::string_view address = withoutReprintAuthor(unit);
        return visit(isAddress(unit) && !isAddress(address) ? unit : address);
    }
    const std::size_t email = findText(unit, "; email:", names);
    if (email != names) visit(trim(unit.substr(names + 2, email - names - 2)));
}

/// As the reprint author's address is compared: a blank after every comma, full-width ones too, and no full stops.
void regularise(std::string_view text, std::string& regular) {
    const std::string commas =
        text.find(fullWidthComma) == npos ? std::string(text) : join(split(text, fullWidthComma), ",");
    regular = replaceText(replaceText(commas, ", ", ","), ",", ", ");
    std::erase(regular, '.');
}

/// The parts by which addresses are compared, sorted, whatever their order, letter case, blanks and full stops:
/// "Univ A, Winnipeg, Manitoba" and "UNIV. A,Manitoba, Winnipeg" both give "Manitoba", "UnivA", "Winnipeg".
std::vector<std::string> comparedParts(std::string_view address) {
    std::vector<std::string> parts;
    forEachPiece(address, ",", [&](std::string_view part) {
        std::string bare(part);
        std::erase_if(bare, [](char c) { return c == ' ' || c == '.'; });
        if (!bare.empty()) parts.push_back(std::move(bare));
    });
    std::ranges::sort(parts, lessText);
    return parts;
}

/// The addresses of each record, each under its first spelling. An address of a reprint author is one of them where it
/// has all the parts of one: the same parts, or those and more, such as a street or a post box that the authors'
/// address leaves out. The authors' addresses themselves are each one address where their parts are equal.
/// An address without parts holds no other.
class RecordAddresses {
public:
    /// Holds the address unless the record has one with the same parts.
    void add(std::string_view docnr, std::string_view address) {
        std::vector<std::string> parts = comparedParts(address);
        const std::size_t held = spellings_.size();
        spellings_.addIfNew(key(docnr, parts), concat(docnr, '\t', address));
        if (spellings_.size() > held && !parts.empty()) partsOf_[docnr].push_back({std::move(parts), held});
    }

    /// The row of the record's address whose parts are all parts of `address`: one with the same parts, or else the
    /// first with fewer.
    const std::string* find(std::string_view docnr, std::string_view address) const {
        const std::vector<std::string> parts = comparedParts(address);
        if (const std::string* same = spellings_.find(key(docnr, parts))) return same;
        const std::vector<Known>* known = partsOf_.find(docnr);
        if (known == nullptr) return nullptr;
        const auto held = std::ranges::find_if(
            *known, [&](const Known& other) { return std::ranges::includes(parts, other.parts, lessText); });
        return held == known->end() ? nullptr : &spellings_.values()[held->spelling];
    }

private:
    struct Known {
        std::vector<std::string> parts;
        std::size_t spelling;  ///< in spellings_
    };

    static std::string key(std::string_view docnr, std::span<const std::string> parts) {
        return concat(docnr, '\t', join(parts, ","));
    }

    TextMap<std::string> spellings_;       ///< the row of each address, under its docnr and parts
    TextMap<std::vector<Known>> partsOf_;  ///< of the addresses of each record, by docnr
};

/// Writes the addresses of one field, one a row. Addresses that differ only by a final full stop are one address,
/// written as the field first spells it.
class AddressSplitter {
public:
    template <class Written>
    void operator()(std::string_view docnr, std::string_view field, LineWriter& out, Written written) {
        spellings_.clear();
        forEachItem(out.work(), field, "; ", [&](std::string_view address) {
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
        bench_.protect(docFile_);
        for (const Path* output : {&fields_, &unbracketed_, &addresses_, &reprint_, &result_}) {
            bench_.checkOutput(*output);
        }
    }

    void run() {
        checkForAddressFields();
        listAuthorAddresses();
        appendReprintAddresses();
        if (addressRows_ == 0) {
            settleIntermediateFiles(true);
            throw Refusal{concat(fileNameOf(docFile_), " holds no address: its C1-, RP- and AD- fields give none.")};
        }
        runOn(addresses_, outfile::SortNumAscen_Click);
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
        importing::requireDocFile(bench_, docFile_);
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
        bench_.setFieldKind("Whole field intact");
        bench_.setOldTag(tag);
        runOn(docFile_, prep::cmdPrepare_Click);
    }

    /// The C1 addresses, and the AD addresses of the records that have no C1 field.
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
        std::string docnr;
        std::string storage;
        forEachRecord(records, [&](const DocRecord& record) {
            records.work().keepAlive();
            if (record.field(addressesPrefix)) return;
            record.forEachField(affiliationsPrefix, [&](const DocField& field) {
                if (field.closed) split(docnr = concat(record.docnr), field.value(storage), out, hold);
            });
        });
        out.close();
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
                 [&, regular = std::string()](std::string_view row, LineWriter& out) mutable {
                     regularise(row, regular);
                     const std::string_view docnr = docPrefix(regular);
                     const auto isRecordAddress = [&](std::string_view address) {
                         return known_.find(withoutFinal(docnr, "\t"), address) != nullptr;
                     };
                     forEachReprintAddress(trim(afterFirstTab(regular)), isRecordAddress,
                                           [&](std::string_view address) { out.line(docnr, address); });
                 });
        bench_.setTypedPath(addresses_);
        LineReader reader = bench_.read(reprint_);
        LineWriter& out = bench_.writeTyped(WriteMode::Append);
        // An address that the record has already is written as it was first spelled, so that it counts once.
        reader.forEach([&](std::string_view row) {
            const SplitRow address = splitAtTab(row);
            ++addressRows_;
            if (const std::string* spelling = known_.find(address.first, address.rest)) return out.line(*spelling);
            known_.add(address.first, address.rest);
            out.line(row);
        });
        bench_.refreshFiles();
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
