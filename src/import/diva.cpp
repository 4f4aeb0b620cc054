// From Diva's raw data to the ops-file: a row for each author and address, with its fraction of the record, its
// department code and a flag for duplicate titles. The download is read twice, first for the titles alone.

#include "common/numbers.h"
#include "common/rows.h"
#include "common/sorting.h"
#include "import/commands.h"
#include "import/diva_record.h"
#include "import/download.h"
#include "import/line_ends.h"

namespace corvilan::importing {
namespace {

// The names follow the order in which writePublication fills a row: number, short title, type and
// duplicate flag from the title key, then number, fraction, address and department code, then the
// record's own columns from the title on. A change in one place needs the same change in the
// other.
constexpr std::string_view opsHeader =
    "Doc nr\tShort title\tDoc type\tDuplicate\tDIVA nr\tAuthor fractions\tAuthor&Department\tDept code\tTitle\t"
    "PublicationType\tContentType\tLanguage\tJournal\tJournalISSN\tStatus\tVolume\tIssue\tHostPublication\tStartPage\t"
    "EndPage\tYear\tEdition\tPages\tCity\tPublisher\tSeries\tSeriesISSN\tISBN\tUrls\tISRN\tDOI\tISI\tPMID\tScopusId\t"
    "NBN\tLocalId\tArchiveNumber\tKeywords\tCategories\tResearchSubjects\tProjects\tNotes\tAbstract\tOpponents\t"
    "Supervisors\tExaminers\tPatent\tThesisLevel\tCredits\tProgramme\tSubject\tUppsok\tDefencePlace\t"
    "DefenceLanguage\tDefenceDate\tCreatedDate\tPublicationDate\tLastUpdated\tFullTextLink\tFunder\tNumberOfAuthors\t"
    "ExternalCooperation\tFridaLevel\tPartOfThesis\tPublicationSubtype\tConference\tTerm";

/// The records' title keys. They are in small letters already, and are told apart by their bytes, since ignoring
/// case would confuse UTF-8 characters.
class Titles {
public:
    // A key equal to the one just added is skipped, so neighbouring lines of one publication leave
    // a single title and do not count as duplicates of each other.
    void add(const DivaRecord& record) {
        const std::string key = record.titleKey();
        if (titles_.empty() || titles_.back().key != key) {
            // The title must refer to the text that store_ keeps, because the local key ends with
            // this call.
            titles_.push_back({store_.keep(key), toInteger(firstColumn(key))});
        }
    }

    bool empty() const { return titles_.empty(); }

    // Brings equal texts next to each other, which flagDuplicates relies on.
    void sortByTitle(LongWork& work) {
        std::vector<std::string_view> texts;
        for (const Title& title : titles_) texts.push_back(title.text());
        const std::vector<std::uint32_t> ranks = textRanks(work, texts);
        for (std::size_t i = 0; i < ranks.size(); ++i) titles_[i].rank = ranks[i];
        combSort(work, titles_, [](const Title& a, const Title& b) {
            // The ranks decide most comparisons without touching the text. Texts that share a rank
            // are told apart by their bytes, so that only identical ones form a run.
            return a.rank != b.rank ? a.rank < b.rank : a.text() < b.text();
        });
    }

    /// Of equal titles, the one that the sort left last counts as the original.
    void flagDuplicates() {
        // Each title is compared with its successor, so a run flags all but its last: the sorted
        // texts a, a, a, b give duplicate, duplicate, not, not. With fewer than two titles nothing
        // is flagged.
        for (std::size_t i = 1; i < titles_.size(); ++i) {
            titles_[i - 1].isDuplicate = titles_[i - 1].text() == titles_[i].text();
        }
    }

    // Must come after flagDuplicates, since it tears equal titles apart, and before columnsOf,
    // whose search by halving needs ascending numbers.
    void sortByNumber(LongWork& work) {
        sortBy(
            work, titles_, [](const Title& title) { return title.number; }, Sorter::Comb);
    }

    /// The first columns of that record's rows. The way of halving decides between titles with one number.
    std::string columnsOf(std::int64_t number) const {
        // The positions count from 1, so `high` can fall to 0 without wrapping around. With the
        // numbers 10, 20, 30, a search for 30 looks at position 2, moves `low` to 3 and finds it
        // there.
        for (std::size_t low = 1, high = titles_.size(); low <= high;) {
            const auto middle = static_cast<std::size_t>(roundToInteger(static_cast<double>(low + high) / 2));
            const Title& title = titles_[middle - 1];
            if (title.number == number) {
                return concat(title.key, '\t', title.isDuplicate ? "Duplicate" : "No duplicate");
            }
            if (number > title.number) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return "zzzz couldn't find";
    }

private:
    struct Title {
        // Number, title and publication type, separated by tabs.
        std::string_view key;
        std::int64_t number;
        std::uint32_t rank = 0;
        bool isDuplicate = false;

        // Title and type without the number: two records are duplicates only if both agree.
        std::string_view text() const { return afterFirstTab(key); }
    };

    TextStore store_;
    std::vector<Title> titles_;
};

std::string fractionText(double fraction) { return formatFixed(fraction, 3, '.'); }

/// `lines` have one Diva number, and so are one publication.
void writePublication(LineWriter& writer, const Rows& lines, const Titles& titles) {
    std::int64_t creators = 0;
    // The creators of all lines are counted before any row is written, because each one's share
    // depends on the total. Every line counts at least one, so the division below never meets
    // zero.
    for (const std::string_view line : lines) creators += DivaRecord(line).creatorCount();
    const std::string authorFraction = fractionText(1.0F / static_cast<float>(creators));
    // The share is read back as it was written, with three decimals, so that several addresses
    // divide the printed figure. With four creators each has 0.250, and one with two addresses
    // gets two rows of 0.125.
    const double writtenFraction = toNumber(authorFraction, '.');

    for (const std::string_view line : lines) {
        const DivaRecord record(line);
        const std::string number = replaceText(record.number, ",", ".");
        const std::string titleColumns = titles.columnsOf(toInteger(number));
        record.forEachCreator([&](std::string_view entry, std::string_view columns) {
            const std::vector<std::string> addresses = creatorAddresses(entry);
            const bool isShared = addresses.size() > 1;
            const std::string fraction =
                isShared ? fractionText(writtenFraction / static_cast<double>(addresses.size())) : authorFraction;
            for (const std::string& address : addresses) {
                // Compares positions and not texts, since a creator may have the same address
                // twice. The loop must therefore go by reference.
                const bool endsEntry = isShared && &address == &addresses.back();
                // Among several addresses the last row loses the final blanks of its columns, in
                // the same way as forEachCreator treats the last of several creators.
                writer.row(titleColumns, number, fraction, address, departmentCode(address),
                           endsEntry ? trimRight(columns) : columns);
            }
        });
    }
}

// Gathers neighbouring lines with the same number and writes them as one publication when the
// number changes. Lines of one number that stand apart are counted as separate publications, each
// with its own fractions.
void writeOpsFile(LineReader& reader, DivaForm form, const Titles& titles, LineWriter& writer) {
    writer.line(opsHeader);
    Rows publication;
    forEachDivaLine(reader, form, [&](std::string_view line) {
        if (!publication.empty() && !equalText(firstColumn(publication.front()), firstColumn(line))) {
            writePublication(writer, publication, titles);
            publication.clear();
        }
        publication.add(line);
    });
    // No later line sets off the last publication. It is written after the reading loop, which
    // would have placed an error in the file, so inFile has to do that here.
    if (!publication.empty()) inFile(reader.path(), [&] { writePublication(writer, publication, titles); });
}

bool firstLineEndsWithLineFeed(InputFile file) {
    std::string buffer(4096, '\0');
    for (std::string_view block; !(block = file.read(buffer)).empty();) {
        // The first line end decides. A CR and LF pair is met at its CR and gives false, as does a
        // file without any line end.
        if (const std::size_t end = block.find_first_of("\r\n"); end != npos) return block[end] == '\n';
    }
    return false;
}

/// A copy of the download with repaired line ends.
Path repairedCopy(Workbench& bench, const Path& download, const Path& copyPath) {
    InputFile input = bench.readBytes(download);
    LineWriter& copy = bench.write(copyPath);
    repairLineEnds(input, copy);
    // The copy must be complete before its path is handed on for reading.
    copy.close();
    return copy.path();
}

// The common path of the csvall and the tabbed command. The first reading collects the titles,
// which are then sorted, flagged and sorted back by number; the second writes the rows. One
// reading would not do, because whether a title is a duplicate is known only after the last
// record.
void decompress(Workbench& bench, DivaForm form) {
    const bool isCsv = form == DivaForm::Csvall;
    const Path download = bench.selectedFile();
    const Path output = bench.derivedPath("ops");
    bench.checkFilesFirst({download}, {output});
    // Only the csvall form gets a repaired copy; a tabbed file is read as it is.
    const bool needsRepair = isCsv && firstLineEndsWithLineFeed(bench.readBytes(download));
    const Path copyPath = bench.derivedPath("crr");
    // The path of the copy is checked only if a copy will be written.
    if (needsRepair) bench.checkFilesFirst({}, {copyPath});
    refuseUtf16(bench.work(), download);
    const Path input = needsRepair ? repairedCopy(bench, download, copyPath) : download;

    // As measured on 20,000 records.
    LongWork::Stages stages(
        bench.work(),
        {{"reading", 13}, {"sorting by title", 5}, {"flagging", 1}, {"sorting by number", 3}, {"writing", 78}});
    stages.start("reading");
    bench.phase(isCsv ? "I am now inserting tabs as column separator." : "I am now decompressing by author...");
    Titles titles;
    LineReader reader = bench.read(input);
    forEachDivaLine(reader, form, [&](std::string_view line) { titles.add(DivaRecord(line)); });
    // Fails before the ops-file is opened for writing further down.
    if (titles.empty()) failAt(input, 0, "the file has no records");

    const auto showStage = [&](std::string_view stage) {
        bench.phase(concat("I am now looking for duplicate titles with the same doc type, ", stage));
    };
    stages.start("sorting by title");
    showStage("and now sorting ascending by 2nd column.");
    titles.sortByTitle(bench.work());
    stages.start("flagging");
    showStage("and now finding duplicates. Last occurence will be flagged as a non duplicate.");
    titles.flagDuplicates();
    stages.start("sorting by number");
    showStage("and sorting a lsit of docs with duplicate/non duplicate flags.");
    titles.sortByNumber(bench.work());
    stages.start("writing");
    showStage("now searching and adding duplicate info to each author fraction row.");
    // A new reader starts at the top of the same input, so both readings see the same records.
    LineReader secondReading = bench.read(input);
    writeOpsFile(secondReading, form, titles, bench.write(output));

    bench.refreshFiles();
    bench.preview(output);
    bench.setBox(concat("Well, I am finished. Please Look at: ", output,
                        isCsv ? "...REMEMBER to use Unicode (UTF-8) when you open the ops-file in Excel!" : ""));
}

}  // namespace

/// Misc > Decompress Diva Raw Data from csvall download
void DecompressOpusII_Click(Workbench& bench) {
    bench.describe(
        "This procedure decompresses Diva Raw Data by 'creator'. USE Firefox to download! This routine does a lot of "
        "things, and will take a minute or so for some 10.000 records. If needed, I have to insert carriage returns "
        "to be able to read the file.");
    decompress(bench, DivaForm::Csvall);
}

/// Misc > Decompress Diva Raw Data from tabbed format
void DIVATabbed_Click(Workbench& bench) {
    bench.describe(
        "This procedure decompresses Diva Raw Data by 'creator'provided you have a tab-separated file.\r"
        "BEFORE YOU RUN THIS PROCEDURE:\r\r"
        "Remove first row if it has variable labels!\r"
        "Be sure to have only doc-numbers in first column!\r"
        "Be sure to have at least one character in second column!\r"
        "Be sure to remove quote marks \". For that, use Edit outfile/Remove what's in the Box from file. Then use "
        "the wcm-file.");
    decompress(bench, DivaForm::Tabbed);
}

/// Misc > Decompress  Diva Raw Data by Creator (hidden)
void DecompressOpus_Click(Workbench& bench) {
    bench.describe(
        "This procedure decompresses Diva data by 'creator'. It works on a DIVA cvsall downloaded file that has been "
        "opened and saved with tabs in Excel.");
    // Gives one row for each creator with all of its addresses left together in the entry.
    const auto writeCreatorRows = [](std::string_view line, LineWriter& writer) {
        const DivaRecord record(line);
        record.forEachCreator(
            [&](std::string_view entry, std::string_view columns) { writer.row(record.number, entry, columns); });
    };
    const Path download = bench.selectedFile();
    bench.checkFilesFirst({download}, {bench.derivedPath("ops")});
    refuseUtf16(bench.work(), download);
    const Path output = editRows(bench, download, bench.derivedPath("ops"), writeCreatorRows);
    bench.setBox(lookAt(output));
    // The list takes up to 501 rows as a sample; the rest is in the file only.
    LineReader result = bench.read(output, LineFeeds::Allowed);
    while (result.lineNumber() < 501 && !result.atEnd()) bench.list.add(*result.next());
}

}  // namespace corvilan::importing
