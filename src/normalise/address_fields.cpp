// The address fields, each cut whole into one row.
//   C1: "[Smith, J; Doe, K] Univ A, City A, Country A; [Roe, P] Univ B, City B, Country B"
//   RP: "Roe, P, Univ B, City B, Country B", or of several entries "Roe, P (corresponding author), Univ B, City B,
//       Country B.; Poe, E; Lee, K (corresponding author), Univ C, City C, Country C.", or from the Chinese interface
//       "Roe, P (通讯作者)，Univ B, City B, Country B.", the mark and the full-width comma in UTF-8, or from Scopus
//       "Roe, P.; Univ B, City B, Country B; email: roe@b.edu"
//   AD: "Univ B, City B, Country B; Univ C, City C, Country C", the affiliations of a Scopus record

#include <algorithm>

#include "common/rows.h"
#include "frequency/commands.h"
#include "frequency/unit_type_names.h"
#include "import/affiliations.h"
#include "import/doc_file.h"
#include "import/formats.h"
#include "normalise/address_rules.h"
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
        forEachUnit(parts.left, ";", [&](std::string_view address) {
            forEachUnit(parts.right, ";", [&](std::string_view name) { out.row(parts.value, address, name); });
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
        LineReader bracketed = bench_.read(fields_);
        LineReader unbracketed = bench_.read(unbracketed_);
        LineReader records = bench_.read(docFile_);
        LineWriter& out = bench_.write(addresses_);
        AddressSplitter split;
        const auto hold = [&](std::string_view docnr, std::string_view address) { holdSpelling(docnr, address); };
        unbracketed.forEach([&](std::string_view row) {
            const SplitRow field = splitAtTab(row);
            const bool affiliations = holdsAffiliations(bracketed.next().value_or(""), field.rest);
            split(field.first, field.rest, affiliations, out, hold);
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
                    address = withoutNotesAfterAddress(address);
                    out.row(docnr, address);
                    hold(docnr, address);
                });
            });
        });
        out.close();
    }

    void holdAuthors(const DocRecord& record, std::string& storage) { authors_.addUnmarked(record, storage); }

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
        bench_.setUnitType(frequency::unitType::wholeString);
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
    const Path input = bench.useSelectedFile();
    // The doc-file that the rows were cut from tells which entries without a mark start with a name. Without it they
    // all do, as in the older records, which name the reprint author before the address.
    const Path docFile = bench.derivedPath("doc");
    const bool knowsAuthors = docFile != input && FileExist(docFile);
    bench.checkFilesFirst({input, knowsAuthors ? docFile : input}, {bench.derivedPath("rpr")});
    const Workbench::PassingPhase removing(bench, "Removing the reprint authors");
    LongWork::Stages stages(bench.work(),
                            {{"records", knowsAuthors ? bytesToRead(docFile) : 0}, {"rows", bytesToRead(input)}});
    RecordAuthors authors;
    if (knowsAuthors) {
        stages.start("records");
        LineReader records = bench.read(docFile);
        std::string storage;
        forEachRecord(records, [&](const DocRecord& record) {
            records.work().keepAlive();
            authors.addAll(record, storage);
        });
    }
    stages.start("rows");
    // The addresses of a row, without the names and marks, joined by "; " as the field joins its entries.
    std::string addresses;
    editIntoDerivedFile(bench, input, "rpr", lookAtWithBlankFirst, Preview::EvenIfHidden,
                        [&](std::string_view row, LineWriter& out) {
                            const std::string_view docnr = docPrefix(row);
                            const auto isAuthor = [&](std::string_view name) {
                                return !knowsAuthors || authors.has(withoutFinal(docnr, "\t"), name);
                            };
                            // A unit that is only a name, as Prep of "; "-separated entries leaves each co-author
                            // named before a mark, holds no address.
                            const std::string_view unit = trim(afterFirstTab(row));
                            if (knowsAuthors && authors.has(withoutFinal(docnr, "\t"), unit)) return;
                            addresses.clear();
                            std::string_view separator;
                            bool found = false;
                            forEachReprintAddress(unit, isAuthor, [&](std::string_view address) {
                                appendTo(addresses, separator, address);
                                separator = "; ";
                                found = true;
                            });
                            if (found) out.line(docnr, addresses);
                        });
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
