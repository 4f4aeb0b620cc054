/*
 * Drives the map viewer without a window, by calling its methods and reading its public state.
 * Fills, line widths and label drags act on a bare viewer. Loading goes through a workbench
 * instead: a file is selected, a command runs and the viewer held in the bench's state shows the
 * result.
 */
#include <gmock/gmock.h>

#include "mapping/commands.h"
#include "mapping/viewer.h"
#include "runner/player.h"
#include "shell/panel_events.h"

namespace corvilan::mapping {
namespace {

using ::testing::ElementsAre;

TEST(MapViewer, AFillStopsAtOtherColoursCornersAndEdges) {
    Viewer viewer;
    // The surface is three pixels wide, so the rows are 1 2 1, 1 2 1 and 2 1 1. The fill from the
    // top right runs down and one step left; the 1s at the left touch it only at a corner and
    // stay.
    viewer.surface = {3, {1, 2, 1, /**/ 1, 2, 1, /**/ 2, 1, 1}};
    viewer.chooseColour(7);
    viewer.chooseColour(std::nullopt);
    viewer.pressOnPicture({.rightButton = true, .shift = false, .at = {1, 0}});
    // Column 3 lies outside; taken as a flat index it would be the first pixel of the second row.
    viewer.pressOnPicture({.rightButton = true, .shift = true, .at = {3, 0}});
    // Cutting 1.6 down to 1 would recolour the 2s in the middle column, which the expected pixels
    // rule out.
    viewer.pressOnPicture({.rightButton = true, .shift = true, .at = {1.6, 0.4}});
    viewer.pressOnPicture({.rightButton = true, .shift = true, .at = {2, 0}});
    EXPECT_THAT(viewer.surface.pixels, ElementsAre(1, 2, 7, 1, 2, 7, 2, 7, 7));
}

TEST(MapViewer, LinesGetNoThinnerThanOne) {
    Viewer viewer;
    viewer.drawWidth = 2;
    viewer.surface = {1, {5}};
    viewer.makeLinesThinner();
    viewer.makeLinesThinner();
    EXPECT_EQ(viewer.drawWidth, 1);
    EXPECT_THAT(viewer.surface.pixels, ElementsAre(white));
}

TEST(MapViewer, OnlyADraggedLabelMoves) {
    Viewer viewer;
    viewer.startDrag(0, true);
    // This drag replaces the first, so the drop moves label 4 alone.
    viewer.startDrag(4, true);
    viewer.drop({3, 4});
    viewer.endDrag();
    viewer.drop({9, 9});
    EXPECT_FALSE(viewer.labels[0].shown);
    EXPECT_TRUE(viewer.labels[4].shown);
    EXPECT_EQ(viewer.labels[4].position.y, 4);
}

TEST(MapViewer, LoadsPicturesRecordsTextAndTheSelection) {
    const ScratchFolder folder;
    const WorkingFolder working(folder.path());
    ScriptedHost host;
    Workbench bench(host);
    const Viewer& viewer = bench.stateOf<Viewer>();
    const auto runOn = [&](const std::string& name, std::string_view bytes, Handler command) {
        writeBytes(name, bytes);
        bench.files.refresh();
        File1_Click(bench, {name});
        EXPECT_EQ(bench.start(command), Outcome::Completed) << name;
    };

    runOn("a.b.JPEG", "\xFF\n", Command18_Click);
    EXPECT_EQ(viewer.picture, "\xFF\n");
    runOn("a.txt", "one\ntwo", Command35_Click);
    EXPECT_EQ(viewer.text, "one\ntwo");
    // The title line belongs to no record. Tags are gathered once each regardless of case, so "au-
    // " adds none.
    runOn("a.doc", "title\rAU- x\r  y|\rER- ||\r\rau- z|\rPY- 1||\r", Command32_Click);
    EXPECT_THAT(viewer.records, ElementsAre("AU- x\r  y|\rER- ||", "au- z|\rPY- 1||"));
    EXPECT_THAT(viewer.tags, ElementsAre("AU- ", "ER- ", "PY- "));

    host.settings["data-folder"] = folder.path();
    runOn("select.txt", std::string(600, '\r'), openSelection);
    EXPECT_EQ(viewer.selection.size(), 501);
    EXPECT_FALSE(viewer.shown.contains(Viewer::Control::Picture));
}

}  // namespace
}  // namespace corvilan::mapping
