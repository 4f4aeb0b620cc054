// A file of search commands that retrieve a doc-file's documents from a SilverPlatter host.

#include <algorithm>

#include "import/commands.h"
#include "import/doc_file.h"
#include "import/error_log.h"

namespace corvilan::importing {
namespace {

enum class Database { Medline, BiologicalAbstracts };

// Carries the choice of database from searchIn to SearchKeys, which takes only the bench; Medline
// holds until a choice is made.
struct SearchState {
    Database SearchDatabase = Database::Medline;
};

/// The terms that are not empty, joined by "and".
std::string allOf(std::initializer_list<std::string_view> terms) {
    std::string joined;
    for (const std::string_view term : terms) {
        if (!term.empty()) appendTo(joined, joined.empty() ? "" : " and ", term);
    }
    return joined;
}

// Empty terms give an empty string rather than "( in SO)", so that allOf leaves the whole
// condition out.
std::string inField(std::string_view terms, std::string_view tag) {
    return terms.empty() ? "" : concat('(', terms, " in ", tag, ')');
}

struct SearchKey {
    std::string surname;  ///< of the first author
    std::string summary;  ///< the value of a JN field: "J EXAMPLE, 1990, V12, N3, P123-130"
    std::int64_t lineNumber;
};

// With the surname "Smith" and the summary shown above, Medline gets "(Smith-* in AU) and (1990
// and 12 and 123-* in SO)", while Biological Abstracts gets the year as a condition of its own,
// "(1990 in PY)". The issue number is not used.
std::string searchCommand(const SearchKey& key, Database database, const Path& docFile) {
    const std::vector<std::string_view> parts = split(key.summary, ", ");
    if (parts.size() < 2) failAt(docFile, key.lineNumber, "the JN field has no comma before the year");
    const auto partAfter = [&](std::string_view mark) {
        // The search skips the journal and the year, so a journal name that begins with V or P is
        // not taken for a volume or page. The check for two parts above keeps begin() + 2 within
        // the vector.
        const auto part = std::find_if(parts.begin() + 2, parts.end(), [&](auto p) { return startsWithText(p, mark); });
        return part == parts.end() ? std::string_view() : trim(part->substr(mark.size()));
    };
    const std::string_view year = parts[1].substr(0, 4);
    const std::string_view volume = partAfter("V").empty() ? partAfter("NS") : partAfter("V");
    std::string page(partAfter("P"));
    // Drops the last page but keeps the hyphen: "123-130" becomes "123-" and then "123-*", while a
    // lone "123" becomes "123*".
    if (const std::size_t hyphen = page.find('-'); hyphen != npos) page.resize(hyphen + 1);
    if (!page.empty()) page += '*';

    const std::string author = inField(concat(withoutFinal(key.surname, ","), "-*"), "AU");
    if (database == Database::Medline) return allOf({author, inField(allOf({year, volume, page}), "SO")});
    return allOf({author, inField(year, "PY"), inField(allOf({volume, page}), "SO")});
}

/// Combines each hundred commands into one, and repeats the header after each block of commands.
class CommandFile {
public:
    CommandFile(LineWriter& writer, std::int64_t blockSize) : writer_(writer), blockSize_(blockSize) { writeHeader(); }

    // What follows a command is written only when the next one arrives or at finish. So after
    // exactly 100 commands the combining line comes once, from finish, and not a second time.
    void add(std::string_view command) {
        if (commands_ > 0) followCommand(commands_ % 100 == 0);
        writer_.line(command);
        ++commands_;
    }

    // Call it once, after the last add. At least one command is then still uncombined, which
    // followCommand relies on when it writes the first number without a check.
    void finish() {
        if (commands_ > 0) followCommand(true);
    }

private:
    void writeHeader() { writer_.line("SilverPlatterASCII 3.0WINNSelected Databases"); }

    // combined_ is the number of the last command already combined. With 250 commands the lines
    // cover #1 to #100, #101 to #200 and, from finish, #201 to #250.
    void followCommand(bool combine) {
        if (combine) {
            writer_.write('#', ++combined_);
            while (combined_ < commands_) writer_.write(" or #", ++combined_);
            writer_.line();
        }
        // A block size of 0 or less means no repeated header, and the test also keeps the
        // remainder from dividing by zero.
        if (blockSize_ > 0 && commands_ % blockSize_ == 0) writeHeader();
    }

    LineWriter& writer_;
    std::int64_t blockSize_;
    std::int64_t commands_ = 0;
    std::int64_t combined_ = 0;
};

/// Adds a key for each JN field of the record.
void addKeys(std::vector<SearchKey>& keys, const DocRecord& record) {
    // Starts empty for each record, so a record without authors does not take over the surname of
    // the one before.
    std::string_view surname;
    std::string storage;
    for (std::size_t index = 0; index < record.lines.size(); ++index) {
        const std::string_view line = record.lines[index];
        if (isFieldLine(line, "AU- ")) {
            const std::string_view authors = trimRight(line.substr(tagPrefixLength));
            // The surname ends at the first blank, or at the field's closing bar if there is none.
            // Trailing blanks are trimmed first, since one after the bar would otherwise be taken
            // as the end and leave the bar in the name.
            const std::size_t end = authors.find(' ') != npos ? authors.find(' ') : authors.find('|');
            if (end != npos) surname = authors.substr(0, end);
        } else if (isFieldLine(line, "JN- ")) {
            const DocField field = record.fieldAt(index);
            if (!field.closed) throw RowError("the file ends inside the record's JN field");
            keys.push_back({std::string(surname), std::string(field.value(storage)), field.lineNumber});
            // Skips the field's continuation lines; the loop's own increment then steps past its
            // last line.
            index += field.lines.size() - 1;
        }
    }
}

void logFailureNear(Workbench& bench, const SearchKey* key) {
    const std::string place = key ? concat(key->surname, "JN- ", key->summary) : "";
    logFailure(bench,
               concat("You must select a doc-file with your original records! You must also have an out-file!\r"
                      "Another common error: \rProbably there is something wrong with the doc-file near: ",
                      place),
               "Please correct AU or JN field at:", place);
}

void searchIn(Workbench& bench, Database database) {
    bench.stateOf<SearchState>().SearchDatabase = database;
    SearchKeys(bench);
}

}  // namespace

void SearchKeysMedline(Workbench& bench) { searchIn(bench, Database::Medline); }

void SearchKeysBiologicalAbstracts(Workbench& bench) { searchIn(bench, Database::BiologicalAbstracts); }

void SearchKeys(Workbench& bench) {
    bench.describe(
        "Search key for retrieving the same doc from another database.\r"
        "Remember to write the max numer of searchkeys in Min number box!");
    if (trim(bench.minNumber().text()).empty()) {
        throw Refusal{
            "You must set number of searchkeys in Min frequencies box! WinSpirs-Erl server often have a max limit of "
            "500 search commands!"};
    }
    const std::int64_t blockSize = bench.minNumber().integer();
    const Database database = bench.stateOf<SearchState>().SearchDatabase;
    const Path output = bench.derivedPath("his");
    LineReader reader = bench.read(bench.currentFile());
    bench.checkFilesFirst({}, {output});
    std::vector<SearchKey> keys;
    // Stays null while records are read, then points at the key whose command is being made. The
    // vector must not grow from then on, or the pointer would dangle.
    const SearchKey* inHand = nullptr;
    try {
        // All keys are gathered before the output is opened for writing, so a record that cannot
        // be read stops the run before that.
        forEachRecord(reader, [&](const DocRecord& record) { addKeys(keys, record); });
        CommandFile commands(bench.write(output), blockSize);
        for (const SearchKey& key : keys) {
            inHand = &key;
            commands.add(searchCommand(key, database, reader.path()));
        }
        commands.finish();
    } catch (const Error&) {
        // An error before the first command is placed near the last key gathered, the closest
        // known spot. With no keys at all the log names no place.
        if (!inHand && !keys.empty()) inHand = &keys.back();
        logFailureNear(bench, inHand);
        throw;
    }
    bench.Selectfilnamnet(output);
}

}  // namespace corvilan::importing
