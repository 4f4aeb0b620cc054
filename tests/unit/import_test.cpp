/*
 * Checks how imported files are read: records are split from loose lines, line ends are repaired
 * and inspected across block borders, and DOIs, years and e-mails are found inside references and
 * addresses. The fixture tests put bytes into a scratch folder and read the result from the
 * workbench's state, from a written file or from a direct call. The remaining tests call text
 * functions on tables of input and expected result.
 */
#include <gmock/gmock.h>

#include <random>

#include "import/affiliations.h"
#include "import/cited_reference.h"
#include "import/commands.h"
#include "import/line_ends.h"
#include "import/loaded_records.h"
#include "runner/player.h"
#include "shell/panel_events.h"

namespace corvilan::importing {
namespace {

class ImportTest : public ::testing::Test {
protected:
    // The file is written before the refresh, so that the refresh can find it, and the click then
    // picks it by name for the command started next.
    void select(const std::string& name, const std::string& bytes) {
        writeBytes(name, bytes);
        bench.files.refresh();
        File1_Click(bench, {name});
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before its
    // path is used and the host outlives the bench built on it.
    ScratchFolder folder;
    WorkingFolder working{folder.path()};
    ScriptedHost host;
    Workbench bench{host};
};

TEST_F(ImportTest, RecordsAreLoadedWithoutTheLinesBetweenThem) {
    // A record ends at "||" and its lines are joined by single carriage returns. The blank line
    // and "stray" follow a closed record and are dropped; "TI- open" is kept although the file
    // ends before any "||".
    select("data.doc", "AU- A\r\nB|\r\nER- ||\r\n\r\nstray\r\nTI- open\r\n");
    bench.start(ReadAllRecords);
    EXPECT_THAT(bench.stateOf<LoadedRecords>().LookupIndex, ::testing::ElementsAre("AU- A\rB|\rER- ||", "TI- open"));
}

TEST_F(ImportTest, ALineEndMayStraddleTwoBlocks) {
    std::string lines;
    // These are 600,000 bytes. A block of 128 KiB holds 131,072 = 3 * 43,690 + 2 bytes, so the
    // first one ends between a carriage return and its line feed.
    for (int line = 0; line < 200'000; ++line) lines += "a\r\n";
    select("data.txt", lines);
    bench.start([](Workbench& running) {
        InputFile input = running.readBytes(running.currentFile());
        repairLineEnds(input, running.write("data.tx2"));
    });
    // Comparing to a bool keeps a failure from printing both long strings.
    EXPECT_TRUE(bytesOf("data.tx2") == lines);
}

TEST_F(ImportTest, ALineFeedIsBareOnlyWithoutACarriageReturnBeforeIt) {
    const std::string blockBeforeLineFeed((128 << 10) - 1, 'a');  // the line feed opens the next block
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"a\rb\r", false},
        {"a\r\nb", false},
        {"a\r\r\n", false},
        {"\n", true},
        {"a\r\nb\n", true},
        {"a\n\r", true},
        {blockBeforeLineFeed + "\r\n", false},
        {blockBeforeLineFeed + "a\n", true},
    };
    for (const auto& [bytes, bare] : cases) {
        writeBytes("data.txt", bytes);
        InputFile input(bench.work(), "data.txt");
        EXPECT_EQ(holdsBareLineFeed(input), bare) << bytes.substr(0, 20) << " of " << bytes.size() << " bytes";
    }
}

TEST(CitedReference, TheDoiBeginsAtItsMarkAsEachReaderWantsIt) {
    // Both positions are those of the comma before the mark: in the first row the comma after
    // NATURE is at 31. The strict reader wants a blank after DOI, so in the third row it passes
    // over "doi:" at 21 and takes the comma at 33, while the loose one stops at 21.
    const struct {
        std::string_view reference;
        std::size_t start, looseStart;
    } cases[] = {
        {"SMITH J, 2001, V12, P34, NATURE, DOI 10.1/a", 31, 31},
        {"SMITH J, 2001, V12, P34, NATURE, doi 10.1/a, DOI 10.1/b", 31, 31},
        {"SMITH J, 2001, NATURE, doi:10.1/a, DOI 10.1/b", 33, 21},
        {"SMITH J, 2001, NATURE, DOI", npos, 21},
        {"SMITH J, 2001, DOING SCIENCE, DOI 10.1/a", 28, 28},
        {"SMITH J, 2001, DOING SCIENCE", npos, npos},
        {"SMITH J, 2001, NATURE,DOI 10.1/a", npos, npos},
    };
    for (const auto& [reference, start, looseStart] : cases) {
        EXPECT_EQ(doiStart(reference), start) << reference;
        EXPECT_EQ(looseDoiStart(reference), looseStart) << reference;
    }
}

TEST(CitedReference, AYearIsFourDigitsFrom1000To2999) {
    // A fifth digit spoils a year, so "150806" gives none, but a letter or blank after the fourth
    // does not.
    const struct {
        std::string_view part, year;
    } cases[] = {
        {"1999", "1999"},
        {"2026", "2026"},
        {" 1543", "1543"},
        {"1999 SUPPL", "1999"},
        {"1999A", "1999"},
        {"2019 IEEE INT C", "2019"},
        {"150806 XRAY PDF", ""},
        {"11 JOINT MMM", ""},
        {"13 5 YEAR PLAN", ""},
        {"**DATA", ""},
        {"99", ""},
        {"199", ""},
        {"0000", ""},
        {"0999", ""},
        {"3001", ""},
        {"9999", ""},
        {"", ""},
        {"IN PRESS", ""},
    };
    for (const auto& [part, year] : cases) {
        EXPECT_EQ(yearThatBegins(part), year) << part;
        EXPECT_EQ(beginsWithYear(part), !year.empty()) << part;
    }
}

// Over texts of every length up to several times the sixteen places tried at once, made of the word's letters in both
// cases, of blanks and of a byte beyond ASCII, the last word is where the plain search from the end finds it.
TEST(CitedReference, TheLastDoiWordIsWhereThePlainSearchFindsIt) {
    std::mt19937 engine;
    constexpr std::string_view bytes = " DOIdoi,1\xC9";
    std::size_t found = 0;
    for (int round = 0; round < 50000; ++round) {
        std::string text(engine() % 70, ' ');
        for (char& c : text) c = bytes[engine() % bytes.size()];
        // About half of the texts get a certain match, since random letters alone would seldom
        // spell the word. The count of matches checked at the end shows that the comparison was
        // not mostly between two misses.
        if (engine() % 2 == 0 && !text.empty()) text.replace(engine() % text.size(), 0, " DOI");
        ASSERT_EQ(lastDoiWord(text), findLastText(text, " DOI")) << text;
        found += findLastText(text, " DOI") != npos;
    }
    EXPECT_GT(found, 10000u);
}

TEST(Affiliations, AnEmailIsAWordWithAFullStopAfterItsAt) {
    for (const std::string_view email : {"berg@x.no", "berg@x.no.", "moe@x.no,", "lee@z.org;", "(a.b@c.de)"}) {
        EXPECT_TRUE(isEmail(email)) << email;
    }
    // The full stop must stand inside the part after the at sign: one that ends the word or
    // directly follows the sign does not count, and something must stand before the sign.
    for (const std::string_view word :
         {"CINTESIS@RISE", "CINTESIS@RISE,", "CINTESIS@RISE.", "@x.no", "a@.no", "x.no"}) {
        EXPECT_FALSE(isEmail(word)) << word;
    }
}

TEST(Affiliations, AnAddressLosesItsEmailsWhereverTheyStand) {
    // The label and a telephone number after the e-mail go too, and a label goes even without an
    // e-mail. A word with an at sign that is no e-mail stays.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Univ X, New Delhi 110070, India psomvanshi@gmail.com +91-98-99931682.", "Univ X, New Delhi 110070, India"},
        {"Univ X, Oslo, Norway. Electronic address: a@x.no.", "Univ X, Oslo, Norway."},
        {"Univ X, Oslo, Norway, E-mail: a@x.no, b@x.no +47 22 85 50 50", "Univ X, Oslo, Norway"},
        {"Univ X, Oslo. Electronic address:", "Univ X, Oslo."},
        {"CINTESIS@RISE, Faculty of Medicine, Porto", "CINTESIS@RISE, Faculty of Medicine, Porto"},
        {"Electronic address: a@x.no.", ""},
    };
    std::string storage;
    for (const auto& [address, kept] : cases) EXPECT_EQ(withoutEmails(address, storage), kept) << address;
}

}  // namespace
}  // namespace corvilan::importing
