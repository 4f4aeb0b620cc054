#include <gmock/gmock.h>

#include "import/commands.h"
#include "import/line_ends.h"
#include "import/loaded_records.h"
#include "runner/player.h"
#include "shell/panel_events.h"

namespace corvilan::importing {
namespace {

class ImportTest : public ::testing::Test {
protected:
    void select(const std::string& name, const std::string& bytes) {
        writeBytes(name, bytes);
        bench.files.refresh();
        File1_Click(bench, {name});
    }

    ScratchFolder folder;
    WorkingFolder working{folder.path()};
    ScriptedHost host;
    Workbench bench{host};
};

TEST_F(ImportTest, RecordsAreLoadedWithoutTheLinesBetweenThem) {
    select("data.doc", "AU- A\r\nB|\r\nER- ||\r\n\r\nstray\r\nTI- open\r\n");
    bench.start(ReadAllRecords);
    EXPECT_THAT(bench.stateOf<LoadedRecords>().LookupIndex, ::testing::ElementsAre("AU- A\rB|\rER- ||", "TI- open"));
}

TEST_F(ImportTest, ALineEndMayStraddleTwoBlocks) {
    std::string lines;
    for (int line = 0; line < 200'000; ++line) lines += "a\r\n";
    select("data.txt", lines);
    bench.start([](Workbench& running) {
        InputFile input = running.readBytes(running.currentFile());
        repairLineEnds(input, running.write("data.tx2"));
    });
    EXPECT_TRUE(bytesOf("data.tx2") == lines);
}

}  // namespace
}  // namespace corvilan::importing
