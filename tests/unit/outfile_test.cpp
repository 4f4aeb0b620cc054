// What a scenario cannot set up: the workbench's hidden state, long files and many runs.

#include <gmock/gmock.h>

#include "outfile/commands.h"
#include "runner/player.h"
#include "shell/panel_events.h"

namespace corvilan::outfile {
namespace {

class OutfileTest : public ::testing::Test {
protected:
    void runOn(std::string_view bytes, Handler command) {
        writeBytes("data.out", bytes);
        bench.files.refresh();
        File1_Click(bench, {"data.out"});
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(bench.start(command), Outcome::Completed);
    }

    ScratchFolder folder;
    WorkingFolder working{folder.path()};
    ScriptedHost host;
    Workbench bench{host};
};

TEST_F(OutfileTest, UnitsAreSortedAsNumbersOnlyIfAllOfThemAre) {
    bench.state.NumericWithinDoc = true;
    runOn("1\t10\r1\t9.4\r1\t9.2\r", SortUnitsWithinDocs_Click);
    EXPECT_EQ(bytesOf("data.srt"), "1\t9.2\r\n1\t9.4\r\n1\t10\r\n");
    // One "x" in document 2 makes the whole file sort as text, so "10" comes before "9" in
    // document 1 too. The user's setting itself must stay on, as the last check shows.
    runOn("1\t9\r1\t10\r2\tx\r", SortUnitsWithinDocs_Click);
    EXPECT_EQ(bytesOf("data.srt"), "1\t10\r\n1\t9\r\n2\tx\r\n");
    EXPECT_TRUE(bench.state.NumericWithinDoc);
}

TEST_F(OutfileTest, ATextSortShowsItsFirstThousandRows) {
    std::string rows;
    // This gives 1,500 rows from 2500 down to 1001, all of four digits, so text order is number
    // order and the thousandth row is 2000.
    for (int row = 2500; row > 1000; --row) appendTo(rows, row, '\r');
    runOn(rows, SortRowsAsc_Click);
    ASSERT_EQ(bench.list.size(), 1000);
    EXPECT_EQ(bench.list[999], "2000");
}

TEST_F(OutfileTest, EverySampleIsAboutEquallyLikely) {
    bench.maxNumber().set("2");
    std::map<std::string, int> counts;
    for (int run = 0; run < 600; ++run) {
        runOn("a\rb\rc\r", RandomSample_Click);
        ++counts[bytesOf("data.rnd")];
    }
    // Two of three rows in either order make 3 * 2 = 6 samples, about 100 each in 600 runs. The
    // standard deviation is about 9, so 30 leaves ample room for chance.
    EXPECT_EQ(counts.size(), 6);
    for (const auto& [sample, count] : counts) EXPECT_NEAR(count, 100, 30) << sample;
}

}  // namespace
}  // namespace corvilan::outfile
