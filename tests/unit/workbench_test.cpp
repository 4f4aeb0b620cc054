/*
 * Drives whole commands through Workbench::start in a scratch folder, with a ScriptedHost that
 * answers the boxes and collects the messages. A test writes its input, refreshes the list of
 * files and selects one, and then checks the Outcome, the files, the list and the box. The
 * WorkbenchTest cases settle above all what stays and what is undone when a command ends early.
 * The ProgressTest cases note the percentage at each turn and demand a single rise. The last test
 * feeds failing steps to the scenario Player.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <thread>

#include "citation/commands.h"
#include "classify/commands.h"
#include "common/long_work.h"
#include "frequency/commands.h"
#include "import/commands.h"
#include "mapping/commands.h"
#include "normalise/commands.h"
#include "outfile/commands.h"
#include "pairs/commands.h"
#include "prep/commands.h"
#include "runner/player.h"
#include "shell/commands.h"
#include "shell/panel_events.h"

namespace corvilan {
namespace {

using ::testing::ElementsAre;

/// Writes data.out and selects it.
void selectOutFile(Workbench& bench, std::string_view bytes) {
    // The path is relative, so a WorkingFolder must be in force; refresh() comes before the click
    // so that the list of files knows the new one.
    writeBytes("data.out", bytes);
    bench.files.refresh();
    File1_Click(bench, {"data.out"});
}

class WorkbenchTest : public ::testing::Test {
protected:
    // Each line holds its own number, so the rows left after a cut tell where it fell.
    void selectFileOf(int lineCount) {
        std::string bytes;
        for (int line = 1; line <= lineCount; ++line) appendTo(bytes, line, "\r\n");
        selectOutFile(bench, bytes);
    }

    // The order of these members matters: working needs the folder's path and bench needs host,
    // and they are destroyed in reverse, so the bench goes first and the folder last.
    ScratchFolder folder;
    WorkingFolder working{folder.path()};
    ScriptedHost host;
    Workbench bench{host};
};

TEST_F(WorkbenchTest, LongFilesAreCutWhereEachCommandSays) {
    // 60,001 lines exceed the 32,767 that the view of the whole file takes, and pass by one the
    // 60,000 after which the split starts data.no2.
    selectFileOf(60'001);
    bench.start(cmdViewData_Click);
    EXPECT_EQ(bench.list.size(), 1001);
    bench.start(ViewWholeFile_Click);
    EXPECT_THAT(host.messages, ElementsAre("The file is too big! Can not take more than:32767 rows"));
    EXPECT_EQ(bench.start(Command3_Click), Outcome::Failed);
    bench.start(SplitFileInTo_Click);
    EXPECT_EQ(bytesOf("data.no2"), "60001\r\n");
    bench.start(SaveList_Click);
    EXPECT_EQ(bench.list.size(), 501);
}

template <class Ending>
void rewriteThenEnd(Workbench& bench) {
    // The line is written but the command never returns normally, so the rewrite cannot complete.
    // The type of the exception is a template parameter, which makes each instance a plain
    // function that can serve as a Handler.
    bench.rewrite(bench.currentFile()).line("new");
    throw Ending{};
}

/// Reads every box for a second before answering it.
struct SlowReader : ScriptedHost {
    Answer show(const MessageBox& box) override {
        // The wait is more than a whole second, so one box counted as work would already show
        // Sec:1 or more.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        return ScriptedHost::show(box);
    }
};

TEST(WorkTime, TheSecondsShownAreThoseOfTheWorkNotOfTheBoxes) {
    const ScratchFolder folder;
    const WorkingFolder working{folder.path()};
    SlowReader host;
    Workbench bench{host};
    selectOutFile(bench, "1\tA\r\n2\tB\r\n");
    bench.setUnitType("Whole string");
    ASSERT_EQ(bench.start(frequency::Command2_Click), Outcome::Completed);
    EXPECT_THAT(bench.box(), ::testing::HasSubstr(" Sec:0 Units:2"));
}

TEST_F(WorkbenchTest, ARewriteThatDoesNotCompleteLeavesTheFile) {
    selectFileOf(1);
    for (const Handler handler : {rewriteThenEnd<Cancelled>, rewriteThenEnd<Refusal>, rewriteThenEnd<Interrupted>,
                                  rewriteThenEnd<std::bad_alloc>}) {
        EXPECT_NE(bench.start(handler), Outcome::Completed);
        EXPECT_EQ(bytesOf("data.out"), "1\r\n");
        EXPECT_THAT(fileNamesIn("."), ElementsAre("data.out"));
    }
}

/// Changes every kind of file, finishes some of it and calls a command that changes more, and then ends so.
template <class Ending>
void changeEverythingThenEnd(Workbench& bench) {
    bench.write("old.txt").line("replaced");
    bench.write("new.txt").line("made");
    // What was written before this is finished; late.txt, kept.txt and empty.txt further down are
    // still open when the exception comes.
    bench.closeOutputs();
    bench.setTypedPath("log.txt");
    bench.writeTyped(WriteMode::Append).line("appended");
    bench.call([](Workbench& called) { called.rewrite("data.out").line("rewritten"); });
    bench.write("late.txt").line("unfinished");
    bench.write("kept.txt").line("half");
    bench.write("empty.txt");
    // Error is made from a text and Refusal from a text and a place to show it, so they have
    // branches of their own; the other endings are made from nothing.
    if constexpr (std::is_same_v<Ending, Error>) {
        throw Error("stopped");
    } else if constexpr (std::is_same_v<Ending, Refusal>) {
        throw Refusal{"Declined", Refusal::Shown::InTheBox};
    } else {
        throw Ending{};
    }
}

TEST_F(WorkbenchTest, CancelAndTheWindowsClosingLeaveEveryFileAsItWas) {
    selectFileOf(1);
    writeBytes("old.txt", "old\r\n");
    writeBytes("log.txt", "log");
    writeBytes("kept.txt", "kept");
    // The second round starts from the files that the first one left, so it also relies on their
    // being unchanged. new.txt must be gone although it was finished before the exception.
    for (const Handler handler : {changeEverythingThenEnd<Cancelled>, changeEverythingThenEnd<Interrupted>}) {
        EXPECT_EQ(bench.start(handler), Outcome::Cancelled);
        EXPECT_THAT(fileNamesIn("."), ElementsAre("data.out", "kept.txt", "log.txt", "old.txt"));
        EXPECT_EQ(bytesOf("old.txt"), "old\r\n");
        EXPECT_EQ(bytesOf("log.txt"), "log");
        EXPECT_EQ(bytesOf("data.out"), "1\r\n");
        EXPECT_EQ(bench.selectedFile(), folder / "data.out");
    }
    // The trap and a refusal keep what was finished and what a new file holds, and the file that was still being
    // replaced. Neither leaves a new file that holds nothing.
    EXPECT_EQ(bench.start(changeEverythingThenEnd<Error>), Outcome::Failed);
    EXPECT_EQ(bytesOf("old.txt"), "replaced\r\n");
    // log.txt had no line end, so the appended line joins its last one.
    EXPECT_EQ(bytesOf("log.txt"), "logappended\r\n");
    EXPECT_EQ(bytesOf("late.txt"), "unfinished\r\n");
    // The replacement was never finished, so the old bytes stay, whereas late.txt had no earlier
    // bytes and keeps its unfinished line.
    EXPECT_EQ(bytesOf("kept.txt"), "kept");
    EXPECT_FALSE(FileExist("empty.txt"));
    removeFile("late.txt");
    writeBytes("old.txt", "old\r\n");
    writeBytes("log.txt", "log");
    EXPECT_EQ(bench.start(changeEverythingThenEnd<Refusal>), Outcome::Refused);
    EXPECT_EQ(bytesOf("old.txt"), "replaced\r\n");
    EXPECT_EQ(bytesOf("log.txt"), "logappended\r\n");
    EXPECT_EQ(bytesOf("late.txt"), "unfinished\r\n");
    EXPECT_EQ(bytesOf("kept.txt"), "kept");
    EXPECT_FALSE(FileExist("empty.txt"));
    EXPECT_EQ(bench.box(), "Declined");
}

/// Makes a file and a change on the screen, and then asks whether to go on.
void askAfterMaking(Workbench& bench) {
    bench.list.add("made");
    bench.minNumber().set("7");
    bench.write("made.txt").line("made");
    // Finishing the file before the question is what makes it count as work done.
    bench.closeOutputs();
    // A Cancel here comes back as false, and the command ends by itself with its own text. A
    // Cancel in the box below ends the command from within instead.
    if (!bench.goOn("Go on?")) return bench.setBox("Stopped: made.txt is kept");
    bench.describe("Anything else?");
}

TEST_F(WorkbenchTest, OnlyACancelAfterFinishedWorkKeepsIt) {
    selectFileOf(1);
    bench.list.add("before");
    bench.setBox("before");
    host.answers = {{Answer::Cancel, "Go on?"}};
    EXPECT_EQ(bench.start(askAfterMaking), Outcome::Stopped);
    EXPECT_EQ(bytesOf("made.txt"), "made\r\n");
    EXPECT_EQ(bench.box(), "Stopped: made.txt is kept");

    // The first run's changes were kept, so they are taken back by hand before the second.
    removeFile("made.txt");
    bench.minNumber().set("");
    bench.list.clear();
    bench.list.add("before");
    bench.setBox("before");
    // The first answer lets the command go on and the second cancels it. Now even the finished
    // made.txt goes, and the list and Text2 lose what the command had put there.
    host.answers = {{Answer::Ok, "Go on?"}, {Answer::Cancel, "Anything else?"}};
    EXPECT_EQ(bench.start(askAfterMaking), Outcome::Cancelled);
    EXPECT_THAT(fileNamesIn("."), ElementsAre("data.out"));
    EXPECT_THAT(bench.list.rows(), ElementsAre("before"));
    EXPECT_EQ(bench.panel.Text2, "");
    EXPECT_EQ(bench.box(), cancelledText);
}

TEST_F(WorkbenchTest, AWriteThatFailsAtTheEndComesToTheTrap) {
    const Outcome outcome = bench.start([](Workbench& running) {
        running.setTrapText("Fixed text");
        // /dev/full is a Linux device that opens like a file and refuses what is written to it for
        // lack of space. One short row can wait in a buffer, so the error may come only when the
        // outputs are finished, after the function has returned; the trap text must still head the
        // message.
        running.write("/dev/full").line("row");
    });
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_THAT(host.messages, ElementsAre(::testing::StartsWith("Fixed text\r/dev/full could not be written")));
}

TEST_F(WorkbenchTest, ACallerLearnsHowItsCommandEndedAndNoOtherCanStart) {
    bench.start([](Workbench& running) {
        // The called command's Cancelled comes back as a result and does not end the caller.
        EXPECT_EQ(running.call([](Workbench&) { throw Cancelled{}; }), Outcome::Cancelled);
        EXPECT_EQ(running.call(cmdViewData_Click), Outcome::Failed);
        running.start(Command3_Click);
    });
    EXPECT_TRUE(bench.list.empty());
}

TEST_F(WorkbenchTest, AFileCanBeShownWhileNoCommandRuns) {
    writeBytes("data.out", "row\r\n");
    bench.Selectfilnamnet(folder / "data.out");
    EXPECT_THAT(bench.list.rows(), ElementsAre("row"));
    // Writing needs a running command, and the refusal must come before the file is touched, as
    // its bytes are compared next.
    EXPECT_THROW(bench.write("data.out"), std::logic_error);
    EXPECT_EQ(bytesOf("data.out"), "row\r\n");
}

TEST_F(WorkbenchTest, ABinarySearchLinksTheRecordToTheRowFound) {
    bench.start([](Workbench& running) {
        // The rows ascend by their second column, the key, as halving the search requires; the
        // first column is the number to link to.
        const std::string_view rows[] = {"7\ta", "5\tb", "6\td"};
        LineWriter& links = running.write("data.lin");
        std::int64_t hits = 0;
        // "D" finds the row of d without regard to case and gives 12 and 6, "a" gives 12 and 7,
        // and "c" falls between b and d and writes nothing. The count in hits runs on through the
        // calls to 2.
        for (const char* key : {"D", "a", "c"}) BinarySearch(running, rows, key, "12\trecord", links, hits);
    });
    EXPECT_EQ(bytesOf("data.lin"), "12\t6\r\n12\t7\r\n");
    EXPECT_EQ(bench.box(), "Read record: 12 and found 2");
}

/// Waits for the next turn of the running command's work, which shows how far the phase has come.
void beatOnce(Workbench& bench) {
    // shown is a copy, as a reference would change along with the box and the loop would not end.
    // Call this only when the percentage due differs from the text shown.
    for (const std::string shown = bench.panel.Text1; bench.panel.Text1 == shown;) bench.work().keepAliveNow();
}

TEST_F(WorkbenchTest, APassingPhaseShowsHowFarItIsAndThenGivesTheBoxBack) {
    bench.setBox("Look at: earlier.out");
    bench.start([](Workbench& running) {
        {
            const Workbench::PassingPhase phase(running, "Working");
            // One of four is 25.0%. The panel's Text1 carries the percentage, while box() gives
            // the text without it.
            running.work().report(1, 4);
            beatOnce(running);
            EXPECT_EQ(running.panel.Text1, "Working 25.0%");
            EXPECT_EQ(running.box(), "Working");
            {
                const Workbench::PassingPhase inner(running, "Inner work");  // the phase shown goes on
                EXPECT_EQ(running.box(), "Working");
            }
            EXPECT_EQ(running.box(), "Working");
        }
        EXPECT_EQ(running.panel.Text1, "Look at: earlier.out");
    });
    EXPECT_EQ(bench.box(), "Look at: earlier.out");

    // A text that the command put there itself is kept, with the percentage after it.
    bench.start([](Workbench& running) {
        running.setBox("/1/3/");
        const Workbench::PassingPhase phase(running, "Working");
        running.work().report(1, 2);
        beatOnce(running);
        EXPECT_EQ(running.panel.Text1, "/1/3/ 50.0%");
    });
    EXPECT_EQ(bench.box(), "/1/3/");

    // A text that the command puts there meanwhile stays, as after a failure.
    bench.start([](Workbench& running) {
        const Workbench::PassingPhase phase(running, "Working");
        running.setBox("Found: 3");
    });
    EXPECT_EQ(bench.box(), "Found: 3");
    bench.start([](Workbench& running) {
        const Workbench::PassingPhase phase(running, "Working");
        // The exception destroys the phase on its way out, so the box gets back the text of the
        // run before, not "Working".
        throw Error("stopped");
    });
    EXPECT_EQ(bench.box(), "Found: 3");
}

TEST_F(WorkbenchTest, TheListShowsACalledCommandsRowsOnlyAsTheResultOfTheWhole) {
    writeBytes("called.out", "c1\r\nc2\r\n");
    writeBytes("own.out", "o1\r\n");
    bench.files.refresh();
    const std::vector<std::string_view> before = {"before"};
    struct Case {
        Handler caller;
        std::vector<std::string_view> shown;
    };
    const Case cases[] = {
        {[](Workbench& running) {
             running.call([](Workbench& called) { called.Selectfilnamnet("called.out"); });
             EXPECT_THAT(running.list.rows(), ElementsAre("before"));  // not yet: the caller may go on
         },
         {"c1", "c2"}},
        {[](Workbench& running) {
             running.call([](Workbench& called) { called.Selectfilnamnet("called.out"); });
             // The caller shows a file of its own later, so its rows win over the called
             // command's.
             running.Selectfilnamnet("own.out");
         },
         {"o1"}},
        {[](Workbench& running) {
             running.call([](Workbench& called) { called.Selectfilnamnet("called.out"); });
             running.list.clear();
             running.list.add("own row");
         },
         {"own row"}},
        {[](Workbench& running) {
             running.call([](Workbench& called) { called.Selectfilnamnet("called.out"); });
             throw Cancelled{};
         },
         {"before"}},
    };
    for (const Case& tried : cases) {
        bench.list.replace(before);
        bench.start(tried.caller);
        EXPECT_EQ(bench.list.rows(), tried.shown);
    }
}

TEST_F(WorkbenchTest, ThePatternListOffersEachEndingOnce) {
    // a.txt and b.TXT share one ending, written in lower case; the ending of c.Old.doc counts from
    // its first dot, and README has no dot and adds nothing.
    for (const char* name : {"a.txt", "b.TXT", "c.Old.doc", "README"}) writeBytes(name, "");
    bench.files.refresh();
    File1_MouseDown(bench);
    EXPECT_THAT(bench.files.patterns(), ElementsAre("*.*", "*.old.doc", "*.txt"));
    List4_Click(bench, "*.txt");
    EXPECT_THAT(bench.files.names(), ElementsAre("a.txt", "b.TXT"));
    File1_Click(bench, {"b.TXT"});
    // The double click lifts the pattern, so all four names are back, and b.TXT stays selected.
    File1_DblClick(bench);
    EXPECT_EQ(bench.files.names().size(), 4);
    EXPECT_EQ(bench.selectedFile(), folder / "b.TXT");
}

TEST_F(WorkbenchTest, WithNothingSelectedTheCurrentFileNamesTheOutputsBesideIt) {
    writeBytes("Data.LAG", "");
    writeBytes("Other/Cited.Refs.LAG", "");
    const Path current = folder / "Other/Cited.Refs.LAG";
    ASSERT_TRUE(bench.selectFile("Other/Cited.Refs.LAG"));
    EXPECT_EQ(bench.selectedName(), "Cited.Refs.LAG");
    EXPECT_EQ(bench.selectedFile(), current);
    EXPECT_THAT(bench.selectedFiles(), ElementsAre(current));
    // derivedPath lowers the name and replaces what follows the last dot, so Cited.Refs.LAG gives
    // cited.refs.cit; pathFromFirstDot keeps the case and cuts at the first dot, giving Cited.ma5.
    // Both leave the folder as it is.
    EXPECT_EQ(bench.derivedPath("cit"), folder / "Other/cited.refs.cit");
    EXPECT_EQ(bench.pathFromFirstDot("ma5"), folder / "Other/Cited.ma5");
    DirPath_DblClick(bench);
    EXPECT_EQ(bench.typedPath(), current);

    // A file that the list selects comes first, and a move to another folder leaves none.
    File1_Click(bench, {"Data.LAG"});
    EXPECT_EQ(bench.derivedPath("cit"), folder / "data.cit");
    EXPECT_EQ(bench.pathFromFirstDot("ma5"), folder / "Data.ma5");
    Dir1_Change(bench, folder / "Other");
    EXPECT_THROW(bench.selectedName(), Error);
    EXPECT_THROW(bench.selectedFiles(), Error);
    EXPECT_THROW(bench.derivedPath("cit"), Error);
}

/// A window that turns at every reading of the clock, and notes each percentage that The Box shows behind a phase.
class WatchingHost : public ScriptedHost {
public:
    struct Seen {
        std::string phase;
        int percent;
    };

    WatchingHost() { turnsEvery = {}; }

    void turn() override {
        ScriptedHost::turn();
        const std::string& shown = bench->panel.Text1;
        const std::string& phase = bench->box();
        // box() gives a reference, and when no phase is on show it refers to Text1 itself, so
        // equal addresses mean that there is no phase to note.
        if (&phase == &shown || !shown.ends_with('%')) return;
        // The number follows the phase and one blank: in "Working 25.0%" it begins at place 8, and
        // stoi stops at the point and gives 25. So 99.9% is noted as 99.
        seen.push_back({phase, std::stoi(shown.substr(phase.size() + 1))});
    }

    const Workbench* bench = nullptr;
    std::vector<Seen> seen;
};

class ProgressTest : public ::testing::Test {
protected:
    // bench takes host when it is made, so host can learn of bench only afterwards.
    ProgressTest() { host.bench = &bench; }

    /// Whether the percentage rose from the command's start to its end once, whatever its phases said, and reached
    /// the whole only in the last phase, after that phase had begun below it, and only near the end.
    void expectOneRise() const {
        const std::vector<WatchingHost::Seen>& seen = host.seen;
        // Few readings would prove little about a rise. A failed ASSERT leaves only this helper,
        // and the test that called it goes on.
        ASSERT_GT(seen.size(), 20U);
        // Finds the first reading that is followed by a lower one; equal neighbours are fine.
        const auto fall = std::ranges::adjacent_find(
            seen, [](const auto& before, const auto& after) { return before.percent > after.percent; });
        // The text behind the check is built only when it fails, so fall is not read when it is
        // the end. The same holds for whole below.
        EXPECT_EQ(fall, seen.end()) << fall->phase << ' ' << fall->percent << "% then " << std::next(fall)->phase << ' '
                                    << std::next(fall)->percent << '%';
        const auto whole = std::ranges::find(seen, 100, &WatchingHost::Seen::percent);
        // Never reaching 100 is allowed. Otherwise the first 100 must belong to the last phase and
        // the reading before it to that phase too, which proves that the phase began lower.
        EXPECT_TRUE(whole == seen.end() || (whole->phase == seen.back().phase && whole != seen.begin() &&
                                            std::prev(whole)->phase == whole->phase))
            << whole->phase << " is at 100% from its start";
        const auto turnsAtWhole = std::ranges::count(seen, 100, &WatchingHost::Seen::percent);
        // Fewer than a tenth of the readings may be at 100: of 200 at most 19.
        EXPECT_LT(turnsAtWhole * 10, std::ssize(seen))
            << "100% for " << turnsAtWhole << " of " << seen.size() << " turns";
    }

    std::vector<int> percentsOf(std::string_view phase) const {
        std::vector<int> percents;
        for (const WatchingHost::Seen& seen : host.seen) {
            if (seen.phase == phase) percents.push_back(seen.percent);
        }
        return percents;
    }

    /// Selects data.out, of documents with 12 units each drawn at random from 3,000.
    void selectRandomOutFile(int documents, std::string_view unitPrefix, unsigned seed) {
        std::mt19937 random(seed);
        std::string rows;
        for (int document = 1; document <= documents; ++document) {
            for (int unit = 0; unit < 12; ++unit) appendTo(rows, document, '\t', unitPrefix, random() % 3'000, "\r\n");
        }
        selectOutFile(bench, rows);
    }

    ScratchFolder folder;
    WorkingFolder working{folder.path()};
    WatchingHost host;
    Workbench bench{host};
};

TEST(LongWorkOfACommand, APhasesTextLeavesTheShareAsTheStagesHaveIt) {
    // Static, since the function passed to start() has no captures and could not reach an ordinary
    // local.
    static std::vector<std::optional<double>> shares;
    ScriptedHost host;
    Workbench bench(host);
    bench.start([](Workbench& running) {
        LongWork& work = running.work();
        // Two stages of equal weight take half each: half of the first is 0.25, the start of the
        // second 0.5 and half of it 0.75. The phase's text between them must not move the share.
        LongWork::Stages stages(work, {{"sorting", 1}, {"writing", 1}});
        stages.start("sorting");
        work.report(1, 2);
        running.phase("Sorting finished and now writing...");
        shares.push_back(work.share());
        stages.start("writing");
        shares.push_back(work.share());
        work.report(1, 2);
        shares.push_back(work.share());
    });
    EXPECT_THAT(shares, ElementsAre(0.25, 0.5, 0.75));
}

TEST_F(ProgressTest, ASortRisesOnceThroughItsReadingSortingAndWriting) {
    std::mt19937 random(5);
    std::string rows;
    for (int row = 0; row < 150'000; ++row) appendTo(rows, random() % 100'000, "\tunit ", random() % 90'000, "\r\n");
    selectOutFile(bench, rows);
    ASSERT_EQ(bench.start(outfile::SortRowsAsc_Click), Outcome::Completed);
    expectOneRise();
    const std::vector<int> writing = percentsOf("Sorting finished and now writing...");
    ASSERT_GT(writing.size(), 2U);
    EXPECT_LT(writing.front(), 90);  // not the whole at once
    EXPECT_GT(writing.back(), writing.front());
}

TEST_F(ProgressTest, CouplingRisesOnceThroughAllItsPhases) {
    selectRandomOutFile(4'000, "R", 7);
    host.answers.push_back({Answer::No, "text rather than doc numbers"});
    ASSERT_EQ(bench.start(pairs::SharedFast_Click), Outcome::Completed);
    expectOneRise();
    // These phases must have shown a percentage at least once, which expectOneRise does not check.
    for (const std::string_view phase :
         {"Adding up number of shared units", "Sorting descending by number of shared units"}) {
        EXPECT_FALSE(percentsOf(phase).empty()) << phase;
    }
}

TEST_F(ProgressTest, CitationLinksAndTheirWeightsRiseOnceThroughAllTheirStages) {
    constexpr int records = 3'000;
    std::string docFile;
    std::string references;
    std::mt19937 random(9);
    for (int record = 1; record <= records; ++record) {
        appendTo(docFile, "AU- Smith J|\r\nPY- 2000|\r\nVL- ", record, "|\r\nBP- 1|\r\nER- ||\r\n");
        for (int cited = 0; cited < 30; ++cited) {
            // The volume lies between 1 and 3,000 and the other parts agree with the records, so
            // each reference names one of them.
            appendTo(references, record, "\tSMITH J, 2000, V", 1 + random() % records, ", P1, NATURE\r\n");
        }
    }
    writeBytes("work.doc", docFile);
    writeBytes("work.out", references);
    bench.files.refresh();
    File1_Click(bench, {"work.out"});
    ASSERT_EQ(bench.start(citation::MakeLinksNew_Click), Outcome::Completed);
    expectOneRise();

    // The readings start anew, as the second command's percentage begins low again and would look
    // like a fall. It works on work.lin, which the first command wrote.
    host.seen.clear();
    File1_Click(bench, {"work.lin"});
    host.answers.push_back({Answer::No, "text rather than doc numbers"});
    ASSERT_EQ(bench.start(citation::WDC_Click), Outcome::Completed);
    expectOneRise();
}

TEST_F(ProgressTest, MakingPairsRisesOnceThroughItsReadingCountingSortingAndWriting) {
    selectRandomOutFile(8'000, "unit ", 11);
    ASSERT_EQ(bench.start(pairs::MakePairsFile_Click), Outcome::Completed);
    expectOneRise();
}

TEST_F(ProgressTest, ACommandThatCallsOthersRisesOnceThroughAllOfThem) {
    std::string docFile;
    std::mt19937 random(13);
    for (int record = 1; record <= 6'000; ++record) {
        appendTo(docFile, "AU- Smith J", random() % 900, "; Berg K", random() % 900, "|\r\n");
        appendTo(docFile, "C1- [Smith J] Univ ", random() % 300, ", Dept ", random() % 20, ", Oslo, Norway|\r\n");
        appendTo(docFile, "RP- Smith, J (corresponding author), Univ ", random() % 300,
                 ", Oslo, Norway|\r\nER- ||\r\n");
    }
    for (const Handler command : {frequency::OneClickAuthors, normalise::CleanAddress_Click}) {
        // Written afresh for each command, so that both start from the same records.
        writeBytes("data.doc", docFile);
        bench.files.refresh();
        File1_Click(bench, {"data.doc"});
        host.seen.clear();
        host.answers = {{Answer::Yes, ""}};
        ASSERT_EQ(bench.start(command), Outcome::Completed);
        expectOneRise();
    }
}

TEST_F(ProgressTest, AVectorRisesOnceThroughItsVerticesAndItsValues) {
    std::string vertices = "*Vertices 80000\r\n";
    std::string values;
    for (int vertex = 1; vertex <= 80'000; ++vertex) appendTo(vertices, vertex, "\tunit number ", vertex, "\r\n");
    // The units run to 90,000 but the vertices only to 80,000, so some values have no vertex; from
    // row 90,000 on the units repeat.
    for (int row = 0; row < 120'000; ++row) appendTo(values, row % 50, "\tunit number ", 1 + row % 90'000, "\r\n");
    writeBytes("data.vel", vertices);
    selectOutFile(bench, values);
    ASSERT_EQ(bench.start(mapping::MakeVecPajek_Click), Outcome::Completed);
    expectOneRise();
}

TEST_F(ProgressTest, WhatACommandReadsOrLooksAtFirstNeitherSetsTheShareBackNorFillsIt) {
    std::string download = "FN Web of Science\r\nVR 1.0\r\n";
    for (int record = 1; record <= 20'000; ++record) {
        appendTo(download, "PT J\r\nAU Author, A\r\nTI A title numbered ", record, "\r\nPY 2005\r\nBP 1\r\nER\r\n\r\n");
    }
    download += "EF\r\n";
    std::string rows;
    std::string units;
    std::string records;
    for (int row = 1; row <= 120'000; ++row) appendTo(rows, row, "\tunit number ", row, "\r\n");
    // None of these units occurs in data.out, nor do those of the classes below.
    for (int unit = 1; unit <= 90'000; ++unit) appendTo(units, "other unit ", unit, "\r\n");
    std::string classes;
    std::string numbers;
    for (int row = 1; row <= 150'000; ++row) appendTo(numbers, 1 + row / 3, '\t', row % 1'000, "\r\n");
    for (int record = 1; record <= 120'000; ++record) appendTo(records, "PY- ", 1900 + record % 100, "|\r\nER- ||\r\n");
    for (int unit = 100'000; unit < 200'000; ++unit) appendTo(classes, "class unit ", unit, "\tclass\r\n");
    struct Case {
        Handler command;
        const char* selected;
        std::vector<ScriptedHost::ScriptedAnswer> answers;
        const char* typed = "8";
    };
    const Case cases[] = {
        {importing::ConvertWebofScienceII_Click, "data.txt", {{Answer::No, "DOI"}}},  // looks at the format first
        {outfile::SelRowsFile_Click, "data.out", {}},                                 // reads its list of units first
        {outfile::Removeexclamation_Click, "data.out", {{Answer::Yes, "replace with"}}},  // the typed text's encoding
        {prep::Command1_Click, "data.out", {{Answer::No, "delimiter"}, {Answer::No, "PY-field"}}},  // records first
        {classify::AddClass_Click, "data.out", {}, "data.cla"},  // indexes the classes after reading them
        {outfile::SortUnitsWithinDocs_Click, "data.num", {}},    // looks for numbers first
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(&tried - cases);
        // Files, settings, answers and readings are all set again for each case, so that none
        // depends on what an earlier command left.
        writeBytes("data.txt", download);
        writeBytes("data.out", rows);
        writeBytes("data.unt", units);
        writeBytes("data.doc", records);
        writeBytes("data.cla", classes);
        writeBytes("data.num", numbers);
        bench.files.refresh();
        File1_Click(bench, {tried.selected});
        bench.setBox("7");
        bench.setTypedPath(tried.typed);
        bench.state.NumericWithinDoc = true;
        bench.setOldTag("PY");
        host.answers = tried.answers;
        host.seen.clear();
        ASSERT_EQ(bench.start(tried.command), Outcome::Completed) << tried.selected;
        expectOneRise();
    }
}

TEST_F(ProgressTest, ClusteringAndJoiningTheClustersRiseOnceThroughReadingAndSortingThePairs) {
    std::mt19937 random(17);
    std::string pairs;
    for (int pair = 0; pair < 100'000; ++pair) {
        // The first column falls from 100 to 1, with 1,000 rows for each value, and a unit can be
        // paired with itself.
        appendTo(pairs, 100 - pair / 1'000, "\tunit ", random() % 20'000, "\tunit ", random() % 20'000, "\r\n");
    }
    writeBytes("data.coc", pairs);
    bench.files.refresh();
    File1_Click(bench, {"data.coc"});
    host.answers = {{Answer::Yes, "links between clusters"}};
    ASSERT_EQ(bench.start(pairs::DorrentPartyI_Click), Outcome::Completed);
    expectOneRise();
}

TEST(ScenarioRunner, EachKindOfStepCanFail) {
    // These lines make a.out and select it, so each case below fails by its own steps. Doubled
    // backslashes leave \t for the scenario to read.
    const std::string start = "=== case\nfile a.out\n| 1\\tx\nselect a.out\n";
    for (const char* steps : {
             "expect file a.out\n| 1\\tX",
             "expect file A.OUT\n| 1\\tx",
             "expect rows a.out",
             "expect bytes a.out 1\\tx",
             "expect contains a.out y",
             "expect absent a.out",
             "expect list\n|",
             "expect selected b.out",
             "expect Text1 x",
             "expect Check1 1",
             "expect box x",
             "expect message x",
             "expect request x",
             "expect clipboard x",
             "expect error",
             "run Unknown",
             "run MedBox",
             "run cmdManual_Click",
             "answer yes never asked\nrun Help_Click",
             "select b.out",
             "mark 1",
             "unknown",
         }) {
        // A new folder and host for each round keep one failure from causing the next.
        const ScratchFolder folder;
        ScriptedHost host;
        // play() gives a true value when a step fails, so here a failing step is the success.
        EXPECT_TRUE(Player(host, folder.path(), ".").play(parseScenario(start + steps).front().steps)) << steps;
    }
}

}  // namespace
}  // namespace corvilan
