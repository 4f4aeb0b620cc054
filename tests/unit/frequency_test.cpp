/*
 * Checks three pieces of the frequency commands: the choice of citations by year and age, the
 * ranking of units in a written file, and an extractor whose list of notes has run full.
 */
#include <gmock/gmock.h>

#include "frequency/commands.h"
#include "frequency/extractors.h"
#include "runner/scratch_folder.h"

namespace corvilan::frequency {
namespace {

// Both ends of the window count: 1995 citing 1990 is exactly 5 years and passes, 1996 citing 1990
// is 6 and does not. A row without a cited year gives nothing.
TEST(Getspecial, TakesTheCitationsWithinTheWindow) {
    const CitationWindow window{.firstCitingYear = 1995, .lastCitingYear = 2000, .largestAge = 5};
    EXPECT_EQ(Getspecial("      1\t1995 A B, 1990, V1", window), "        A B, 1990, V1");
    EXPECT_EQ(Getspecial("      1\t2000 A B, 2000", window), "        A B, 2000");
    for (const char* row : {"      1\t1994 A B, 1990", "      1\t2001 A B, 2000", "      1\t1996 A B, 1990",
                            "      1\t1996 A B, BOOK", "      1\t1996 ANONYMOUS", ""}) {
        EXPECT_EQ(Getspecial(row, window), std::nullopt) << row;
    }
}

TEST(RankedUnits, EqualUnitsKeepTheirOrder) {
    const ScratchFolder folder;
    // The units b and B are equal but for case, so b, which came first, keeps the earlier rank.
    const std::string_view units[] = {"b", "A", "B"};
    LongWork work;
    LineWriter writer(work, folder / "ranked");
    writeRanked(units, writer);
    writer.close();
    EXPECT_EQ(bytesOf(writer.path()), " 1            A\r\n 2            b\r\n 3            B\r\n");
}

TEST(Countries, GoesOnWhenTheListIsFull) {
    TheList notes;
    Extraction extraction{.removesDuplicates = false, .notes = notes};
    // One call more than the list has room for; the last must still return its text.
    for (std::size_t row = 0; row <= TheList::capacity; ++row) ASSERT_EQ(Countries("Basel", extraction), "Basel");
    EXPECT_TRUE(notes.isFull());
}

}  // namespace
}  // namespace corvilan::frequency
