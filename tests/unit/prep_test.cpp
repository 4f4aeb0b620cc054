/*
 * Exercises the preparation of units from a record file: the outcome a caller gets from the
 * command, the parsers that keep units in file order, and the loop that writes one line per citer
 * item. The parsers read through a line reader over a file written by the fixture. What they
 * return is joined into one string, so that a single comparison covers both units and order.
 */
#include <gmock/gmock.h>

#include "prep/citer_loop.h"
#include "prep/commands.h"
#include "prep/unsorted_parsers.h"
#include "runner/player.h"
#include "shell/panel_events.h"

namespace corvilan::prep {
namespace {

using ::testing::ElementsAre;

class PrepTest : public ::testing::Test {
protected:
    LineReader docFile(std::string_view text) {
        writeBytes("data.doc", text);
        return LineReader(InputFile(work, "data.doc"));
    }

    LongWork work;
    ScratchFolder folder;
    WorkingFolder working{folder.path()};
};

TEST_F(PrepTest, ACallerLearnsWhetherTheRowsWereWritten) {
    ScriptedHost host;
    Workbench bench{host};
    writeBytes("data.doc", "AU- Lee M||\r\n");
    const auto prepare = [&](std::string_view tag, Answer keepOrder) {
        bench.files.refresh();
        File1_Click(bench, {"data.doc"});
        bench.setOldTag(tag);
        bench.setFieldKind("Any ; separated field");
        // The answers are set afresh before each start, so no run depends on what an earlier one
        // left.
        host.answers = {{keepOrder, "keep the ordering"}};
        return bench.start(cmdPrepare_Click);
    };
    EXPECT_EQ(prepare("AU", Answer::No), Outcome::Completed);
    EXPECT_EQ(prepare("AU", Answer::Cancel), Outcome::Cancelled);
    // The file has no CR field, so the command refuses instead of reporting an empty result as
    // done.
    EXPECT_EQ(prepare("CR", Answer::No), Outcome::Refused);
}

TEST_F(PrepTest, UnsortedParsersKeepEveryRecordsPlaceAndYear) {
    constexpr std::string_view text =
        "AU- Smith J;Jon\r\n    es K|\r\nJN- CELL, 1998||\r\nTI- none||\r\nAU- Lee M|\r\nAU- Ek B||\r\n\r\n";
    LineReader reader = docFile(text);
    const PreparedUnits authors = Author(reader);
    EXPECT_EQ(join(authors.PrepUnits, "+"), "Smith J+Jones K+Lee M+Ek B");
    // Record i owns the units from entry i up to entry i + 1. The second record has no author, so
    // its range 2 to 2 is empty but keeps its place.
    EXPECT_THAT(authors.PrepRecordEnds, ElementsAre(0, 2, 2, 4));
    reader = docFile(text);
    // Records without a year keep the blank before the name.
    EXPECT_EQ(join(AuthorYear(reader).PrepUnits, "+"), "1998 Smith J+1998 Jones K+ Lee M+ Ek B");
}

TEST_F(PrepTest, UnsortedParsersReadTheirOwnFields) {
    const auto unitsOf = [this](auto parse) {
        // Parsing uses up a reader, so each parser gets a new one on the same text.
        LineReader reader =
            docFile("DE- graph\r\ntheory; *nets\r\n|\r\nCS- Lund; Kiel|\r\nTI- The end, about||\r\nTI- The||\r\n");
        return join(parse(reader).PrepUnits, "+");
    };
    EXPECT_EQ(unitsOf(Descriptors), "graph theory+*nets");
    EXPECT_EQ(unitsOf(Addresses), "Lund+Kiel");
    // The leading "The" is dropped from the first title but kept where it is the whole title. The
    // comma stays on its word.
    EXPECT_EQ(unitsOf(TitleWords), "end,+about+The");
    EXPECT_EQ(unitsOf([](LineReader& reader) { return Semiseparated(reader, "cs"); }), "Lund+Kiel");
    EXPECT_THROW(unitsOf([](LineReader& reader) { return Semiseparated(reader, "CR"); }), Refusal);
    LineReader unclosed = docFile("AU- Lee M\r\n");
    // The field is never closed by "|", which is an error and not an end of input to be accepted.
    EXPECT_THROW(Author(unclosed), Error);
}

TEST_F(PrepTest, CiterLoopWritesALineForEachItem) {
    TheList list;
    list.add("1\t2\t3\tA; B;CD; ");
    list.add("1\t2\t3");
    LineWriter writer(work, "items");
    // The key replaces the second column. After each semicolon one character is skipped whatever
    // it is, so "CD" gives "D" and the final blank gives an empty unit.
    CiterLoop(list, 0, "k", writer);
    // Item 1 lacks the fourth column and item 2 does not exist; neither adds a line to the file.
    EXPECT_THROW(CiterLoop(list, 1, "k", writer), Error);
    EXPECT_THROW(CiterLoop(list, 2, "k", writer), Error);
    writer.close();
    EXPECT_EQ(bytesOf("items"), "1\tk\t3\tA\r\n1\tk\t3\tB\r\n1\tk\t3\tD\r\n1\tk\t3\t\r\n");
}

}  // namespace
}  // namespace corvilan::prep
