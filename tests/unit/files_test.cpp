/*
 * Checks the handling of files from bytes to records: lines are read and written, files replaced
 * and moved, names derived, rows sorted by document and fields taken from records. The tests share
 * a fixture whose scratch folder holds one data file; a test writes its bytes there and reads them
 * back through a LineReader. Failing writes are brought about by lowering the size limit of the
 * process for the length of one expression.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "common/line_writer.h"
#include "common/sorters.h"
#include "import/doc_file.h"
#include "runner/scratch_folder.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

/// While it lives, writing a file beyond that size fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit is lowered. The hard one stays as it was, since a process without
        // privileges could not raise it again afterwards.
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first and the handler second; the other way round, a write in between
    // could end the process by the signal.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit before_{};
    // This initializer runs before the constructor's body, so the signal is already ignored when
    // the limit takes hold, and a write that is too long returns an error instead of ending the
    // process.
    void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

class Files : public ::testing::Test {
protected:
    // Each call overwrites the one data file, so a test is done with one text before it asks for
    // the next.
    LineReader readerOf(std::string_view bytes) {
        writeBytes(file, bytes);
        return LineReader(InputFile(work, file));
    }

    std::vector<std::string> linesOf(std::string_view bytes) {
        const Rows rows = readerOf(bytes).readAll();
        return {rows.begin(), rows.end()};
    }

    LongWork work;
    // Must stay above the path, which is built from it: members are initialized in the order of
    // their declaration.
    ScratchFolder folder;
    Path file = folder / "data.out";
};

// An LF without a CR before it is part of the text in a later line, as in "c\nd", but in the first
// line it gets the file refused. The last line needs no end.
TEST_F(Files, LinesEndAtCrOrCrLf) {
    EXPECT_THAT(linesOf(""), ElementsAre());
    EXPECT_THAT(linesOf("a\rb\r\n\r\nc\nd\r\re"), ElementsAre("a", "b", "", "c\nd", "", "e"));
    EXPECT_THAT(linesOf("a\r"), ElementsAre("a"));
    EXPECT_THROW(linesOf("a\nb\r\n"), Refusal);
}

TEST_F(Files, ALineEndMayStraddleTwoBlocks) {
    // With 131071 letters the CR is the last byte below offset 131072, which is 2 to the 17th, and
    // the LF is the first byte after it.
    for (const std::size_t length : {131070, 131071, 131072, 262143, 600000}) {
        const std::string line(length, 'x');
        EXPECT_TRUE(linesOf(concat(line, "\r\n", line, "\r\n")) == std::vector({line, line})) << length;
        EXPECT_THROW(linesOf(line + '\n'), Refusal);
    }
}

TEST_F(Files, AllRemainingLinesFollowThoseAlreadyRead) {
    const std::string longLine(200000, 'x');
    const struct {
        std::string bytes;
        int alreadyRead;
        std::vector<std::string> rest;
    } cases[] = {
        {"a\rb\r\nc", 1, {"b", "c"}},
        {"a\r\nb\r\n", 1, {"b"}},
        {"a\r\n\nb\r", 1, {"\nb"}},
        {"a\rb\r", 2, {}},
        {concat("a\r", longLine, "\r\n", longLine, "\rz"), 2, {longLine, "z"}},
    };
    for (const auto& [bytes, alreadyRead, rest] : cases) {
        LineReader reader = readerOf(bytes);
        for (int i = 0; i < alreadyRead; ++i) reader.next();
        const Rows rows = reader.readAll();
        EXPECT_TRUE(std::vector<std::string>(rows.begin(), rows.end()) == rest) << alreadyRead;
        // Lines taken singly and together are counted alike: in the first case one and two make 3.
        EXPECT_EQ(reader.lineNumber(), alreadyRead + std::ssize(rest));
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST_F(Files, AReplacementTakesItsPlaceOnlyWhenClosed) {
    writeBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file, folder / "link");
    // This writer is destroyed without close(), so the megabyte it was given must leave the old
    // file untouched.
    LineWriter(work, folder / "link", WriteMode::Replace).line(std::string(1 << 20, 'x'));
    EXPECT_EQ(bytesOf(file), "old");

    LineWriter writer(work, folder / "link", WriteMode::Replace);
    writer.row(-12, "new", 'x');
    writer.close();
    EXPECT_EQ(bytesOf(file), "-12\tnew\tx\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The link is still there, its target was replaced, and no temporary file remains beside them.
    EXPECT_THAT(fileNamesIn(folder.path()), ElementsAre("data.out", "link"));
}

TEST_F(Files, AReplacementWhoseWritingFailedCannotBeClosedIntoPlace) {
    writeBytes(file, "old");
    LineWriter writer(work, file, WriteMode::Replace);
    // The limit is a temporary that lives to the end of this expression, so it holds during the
    // write and is gone before close(). What keeps the broken file out of place is then the
    // earlier failure, not a second one.
    EXPECT_THROW((FileSizeLimit(10), writer.line(std::string(1 << 20, 'x'))), Error);
    writer.close();
    EXPECT_TRUE(bytesOf(file) == "old");
    EXPECT_THAT(fileNamesIn(folder.path()), ElementsAre("data.out"));
}

TEST_F(Files, APipeIsWrittenToAndNotReplaced) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Without a reader, opening a pipe for writing would block. With O_NONBLOCK this end opens at
    // once, though nobody writes yet.
    const FileHandle otherEnd(::open(file.c_str(), O_RDONLY | O_NONBLOCK));
    LineWriter(work, file, WriteMode::Replace).close();
    EXPECT_TRUE(fs::is_fifo(file));
}

TEST_F(Files, AFileMovesToAnotherFileSystemWholeOrNotAtAll) {
    if (!folderExists("/dev/shm")) GTEST_SKIP() << "there is no second file system";
    const ScratchFolder far("/dev/shm");
    writeBytes(file, "a file of some length");
    writeBytes(far / "taken", "other");
    fs::permissions(file, fs::perms::owner_read);
    const auto written = fs::last_write_time(file);
    EXPECT_THROW(renameFile(work, file, far / "taken"), Error);
    EXPECT_EQ(bytesOf(far / "taken"), "other");

    std::error_code across;
    // A hard link cannot cross file systems, so success here means that both folders share one and
    // that a move between them would not have to copy.
    fs::create_hard_link(file, far / "link", across);
    if (!across) GTEST_SKIP() << "both folders are on one file system";
    // The file has 21 bytes and the limit is 10, so the copy breaks off midway; neither a part of
    // it nor a temporary file may stay in the far folder.
    EXPECT_THROW((FileSizeLimit(10), renameFile(work, file, far / "moved")), Error);
    EXPECT_THAT(fileNamesIn(far.path()), ElementsAre("taken"));

    renameFile(work, file, far / "moved");
    EXPECT_EQ(bytesOf(far / "moved"), "a file of some length");
    EXPECT_EQ(fs::status(far / "moved").permissions(), fs::perms::owner_read);
    EXPECT_TRUE(fs::last_write_time(far / "moved") == written);
    EXPECT_FALSE(FileExist(file));
}

TEST_F(Files, DerivedNamesAreLowerCasedButFindTheirNamesakes) {
    // The last three characters give way, not the whole extension: Data.HTML loses TML. They are
    // characters, not bytes, as the Cyrillic name shows, and a name of two is an error.
    EXPECT_EQ(withEnding("/No/Such/Data.HTML", "out"), "/No/Such/data.hout");
    EXPECT_EQ(withEnding("/No/Such/Отчёт.док", "out"), "/No/Such/Отчёт.out");
    EXPECT_THROW(withEnding("/No/Such/ab", "out"), Error);
    writeBytes(folder / "Sub/Data.OUT", "");
    EXPECT_EQ(withEnding(folder / "sub/data.doc", "out"), folder / "Sub/Data.OUT");
    writeBytes(folder / "Ê.out", "");  // as Windows-1252, its second byte is the capital of that of Ú
    EXPECT_FALSE(FileExist(folder / "Ú.out"));
}

// A run is a stretch of neighbouring rows with one docnr, so document 1 gives a second run when it
// returns after document 2. As text 10 comes before 9, as numbers after it. The error names the
// line of the bad value itself, although its run ends only where the next docnr is read.
TEST_F(Files, UnitsAreSortedWithinEachRunOfOneDocnr) {
    const auto sorted = [&](std::string_view bytes, bool numeric) {
        LineReader reader = readerOf(bytes);
        std::vector<std::string> runs;
        SortWithinDoc(reader, numeric, [&](const Rows& rows) { runs.push_back(join(rows, " ")); });
        return runs;
    };
    EXPECT_THAT(sorted("1\t9\r1\t10\r2\tc\r1\td", false), ElementsAre("1\t10 1\t9", "2\tc", "1\td"));
    EXPECT_THAT(sorted("1\t10\r1\t9", true), ElementsAre("1\t9 1\t10"));
    EXPECT_THAT([&] { sorted("1\t1\r2\t1\r2\tx\r3\t1", true); },
                ThrowsMessage<Error>(StrEq("data.out, line 3: \"x\" is not a number")));
    EXPECT_THAT([&] { sorted("1\t1\r2", false); }, ThrowsMessage<Error>(StrEq("data.out, line 2: the row has no TAB")));
}

// The second record has no title but still counts, so the later titles carry position 3. Tags
// match in either case, and a value spread over several lines is joined by single blanks.
TEST_F(Files, FieldsAreReadUnderTheirRecordsPosition) {
    LineReader reader = readerOf("ti- a|b|\rER- ||\r\rAU- x||\rTI- c \r    d\r e|f|\rTI- g\r|\rTI- h||\r\r");
    std::vector<std::string> titles;
    const std::int64_t records = forEachRecord(reader, [&](const DocRecord& record) {
        std::string storage;
        record.forEachField(
            "TI- ", [&](const DocField& field) { titles.push_back(concat(record.docnr, ':', field.value(storage))); });
    });
    EXPECT_EQ(records, 3);
    EXPECT_THAT(titles, ElementsAre("1:a|b", "3:c d e", "3:g", "3:h"));
}

TEST_F(Files, AFieldEndsAtItsBarWhateverBlanksFollow) {
    const auto titles = [&](std::string_view bytes) {
        LineReader reader = readerOf(bytes);
        std::vector<std::string> values;
        forEachRecord(reader, [&](const DocRecord& record) {
            std::string storage;
            record.forEachField("TI- ", [&](const DocField& field) {
                // A field that meets neither a bar nor a record end before the file is over is
                // marked as open, as the last case shows.
                values.push_back(concat(record.docnr, ':', field.value(storage, ValueEnd::ClosingBars),
                                        field.closed ? "" : " (open)"));
            });
        });
        return values;
    };
    // Blanks after a bar, on the field line, a continuation line and the record end.
    EXPECT_THAT(titles("TI- a; b|  \rAU- c|\rER- ||\r"), ElementsAre("1:a; b"));
    EXPECT_THAT(titles("TI- a;\r  b|  \rAU- c|\rER- ||  \rTI- d||\r"), ElementsAre("1:a; b", "2:d"));
    EXPECT_THAT(titles("TI- a|| \rTI- b||\r"), ElementsAre("1:a", "2:b"));
    // A field that runs into the record end takes nothing from it, unless that line is its own.
    EXPECT_THAT(titles("TI- a;\r    b\rER- ||\rTI- c\rER- ||\r"), ElementsAre("1:a; b", "2:c"));
    EXPECT_THAT(titles("TI- a;\r    b||\rTI- c\r|\r||\r"), ElementsAre("1:a; b", "2:c"));
    EXPECT_THAT(titles("TI- a;\r    b\r"), ElementsAre("1:a; b (open)"));
}

}  // namespace
}  // namespace corvilan
