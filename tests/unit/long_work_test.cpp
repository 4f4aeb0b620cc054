/*
 * Pins down how long work keeps its window alive, reports its share of completion and times its
 * stages. Steps and reports lead to clock readings, and a reading may give a turn to a callback;
 * here the callbacks count turns, record shares or throw. Stages and pieces map their own progress
 * onto a part of the enclosing share, so nested work must neither overrun that part nor disturb a
 * loop around it. A watcher is told of stages when their scope ends, which puts inner work before
 * outer.
 */
#include "common/long_work.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "common/sorting.h"
#include "pairs/pair_counter.h"

namespace corvilan {
namespace {

using namespace std::chrono_literals;

/// Work whose every clock reading gives a turn, which notes the share that the window would show.
struct WatchedWork {
    // The callback captures this and appends to shares, so shares is declared before work and the
    // struct must stay where it was built. A turn without a known share is noted as -1, which the
    // tests' lower bound of 0 would catch.
    std::vector<double> shares;
    LongWork work{[this] { shares.push_back(work.share().value_or(-1)); }, 0ms};
};

TEST(LongWork, TheClockIsReadEvery128StepsAndATurnNeverRunsInsideAnother) {
    int turns = 0;
    LongWork* running = nullptr;
    LongWork work(
        [&] {
            ++turns;
            // Without a guard against nesting, this call would give another turn and recurse
            // without end, as the interval is zero.
            running->keepAliveNow();  // a step inside the turn
        },
        0ms);
    running = &work;
    for (int step = 0; step < 127; ++step) work.keepAlive();
    EXPECT_EQ(turns, 0);
    // A report counts as a step too: it is the 128th after 127 calls, and so gives the first turn.
    // The 640 steps that follow give five more.
    work.report(1, 2);
    EXPECT_EQ(turns, 1);
    for (int step = 0; step < 128 * 5; ++step) work.keepAlive();
    EXPECT_EQ(turns, 6);

    LongWork closing([] { throw Interrupted{}; }, 0ms);
    EXPECT_THROW(closing.keepAliveNow(), Interrupted);
    // Even a forced clock reading gives no turn before the interval has passed, so this callback
    // never throws.
    LongWork patient([] { throw Interrupted{}; }, 1h);
    EXPECT_NO_THROW(patient.keepAliveNow());
}

TEST(LongWork, EachStageCountsForItsShareOfTheWhole) {
    LongWork work;
    EXPECT_EQ(work.share(), std::nullopt);
    {
        // The weights add up to 4, so reading covers 0 to 0.25, sorting 0.25 to 0.75 and writing
        // the rest. Three quarters of sorting is 0.25 + 0.5 * 3 / 4 = 0.625.
        LongWork::Stages stages(work, {{"reading", 1}, {"skipped", 0}, {"sorting", 2}, {"writing", 1}});
        stages.start("reading");
        work.report(1, 2);
        EXPECT_EQ(work.share(), 0.125);
        stages.start("sorting");
        EXPECT_EQ(work.share(), 0.25);
        work.report(3, 4);
        EXPECT_EQ(work.share(), 0.625);
        {
            // A sort inside the stage takes its whole share, and leaves the stage at its end.
            const LongWork::Piece sort(work, itemsWorthReporting);
            work.report(1, 4);
            EXPECT_EQ(work.share(), 0.375);
        }
        EXPECT_EQ(work.share(), 0.75);
        // Stages only move forward; one that has been passed cannot be started again.
        EXPECT_THROW(stages.start("reading"), std::logic_error);
        stages.start("writing");
        work.report(1, 1);
        EXPECT_EQ(work.share(), 1.0);
    }
    EXPECT_EQ(work.share(), 1.0);
}

TEST(LongWork, SmallSortsInsideALoopLeaveTheLoopsShareAlone) {
    WatchedWork watched;
    LongWork& work = watched.work;
    std::mt19937 random(3);
    constexpr int documents = 20'000;
    for (int document = 0; document < documents; ++document) {
        // These reports alone are 20,000 steps, hence at least 156 turns. The last one reports
        // 19,999 of 20,000, so the share stays below 1 unless a small sort claims the loop's
        // share, which would also break the rising order.
        work.report(document, documents);
        std::vector<int> units(2 + random() % 30);
        for (int& unit : units) unit = static_cast<int>(random() % 100);
        combSort(work, units, std::less());
        quickSort(work, units, std::less());
        stableSort(work, units, std::less());
    }
    ASSERT_GT(watched.shares.size(), 100U);
    EXPECT_TRUE(std::is_sorted(watched.shares.begin(), watched.shares.end()));
    EXPECT_GE(watched.shares.front(), 0.0);
    EXPECT_LT(watched.shares.back(), 1.0);
}

TEST(LongWork, ATestSeesWhatTheCountingOfPairsReports) {
    WatchedWork watched;
    pairs::PairCounter counter(watched.work);
    std::mt19937 random(11);
    for (int group = 0; group < 20'000; ++group) {
        // Eight members make 28 pairs, so the groups give 560,000 pairs in all, enough for
        // counting to report many times.
        for (int member = 0; member < 8; ++member) counter.add("unit" + std::to_string(random() % 90'000));
        counter.endGroup();
    }
    watched.shares.clear();  // of the adding, which is not reported
    const pairs::PairCounts counts = counter.count();
    EXPECT_GT(counts.distinct, 100'000);
    ASSERT_GT(watched.shares.size(), 10U);
    EXPECT_TRUE(std::is_sorted(watched.shares.begin(), watched.shares.end()));
    EXPECT_GE(watched.shares.front(), 0.0);
    EXPECT_GT(watched.shares.back(), 0.5);  // the pairs are being kept
    EXPECT_EQ(watched.work.share(), 1.0);
}

TEST(LongWork, AWatcherIsToldHowLongEachStageOfWorkWorthReportingTook) {
    struct Told {
        std::vector<std::string> names;
        std::vector<double> times;
        std::vector<LongWork::Clock::duration> took;
        int depth;
    };
    std::vector<Told> told;
    LongWork work;
    work.watchStages([&](std::span<const LongWork::Stages::Measured> stages, int depth) {
        Told& piece = told.emplace_back(Told{.depth = depth});
        for (const auto& stage : stages) {
            piece.names.emplace_back(stage.name);
            piece.times.push_back(stage.time);
            piece.took.push_back(stage.took);
        }
    });
    const auto begun = LongWork::Clock::now();
    {
        LongWork::Stages stages(work, {{"reading", 1}, {"skipped", 5}, {"sorting", 2}});
        stages.start("reading");
        std::this_thread::sleep_for(2ms);
        stages.start("sorting");
        {
            // The weights passed here are only estimates of time; the watcher gets them beside the
            // measured durations.
            LongWork::Stages inner(work, itemsWorthReporting, {{"keying", 3}, {"ranking", 4}});
            inner.start("keying");
            inner.start("ranking");
            LongWork::Stages small(work, itemsWorthReporting - 1, {{"tiny", 1}});  // takes no share: not told
            small.start("tiny");
        }
        // Never started, so the watcher hears nothing of it.
        LongWork::Stages unstarted(work, {{"never", 1}});
    }
    const auto took = LongWork::Clock::now() - begun;
    LongWork other;  // the watcher is the work's own
    // The temporary ends with the statement, so a watcher would have been told at once.
    LongWork::Stages(other, {{"elsewhere", 1}}).start("elsewhere");
    work.watchStages({});
    LongWork::Stages(work, {{"unwatched", 1}}).start("unwatched");

    ASSERT_EQ(told.size(), 2U);  // the inner work ends first
    EXPECT_EQ(told[0].names, (std::vector<std::string>{"keying", "ranking"}));
    EXPECT_EQ(told[0].times, (std::vector<double>{3, 4}));
    EXPECT_EQ(told[0].depth, 1);
    EXPECT_EQ(told[1].names, (std::vector<std::string>{"reading", "skipped", "sorting"}));
    EXPECT_EQ(told[1].times, (std::vector<double>{1, 5, 2}));
    EXPECT_EQ(told[1].depth, 0);
    EXPECT_GE(told[1].took[0], 2ms);
    // A stage that was passed over is still listed with its weight, but took no time.
    EXPECT_EQ(told[1].took[1], LongWork::Clock::duration::zero());
    // The inner stages ran within sorting, so their times are part of its own.
    EXPECT_GE(told[1].took[2], told[0].took[0] + told[0].took[1]);
    EXPECT_LE(told[1].took[0] + told[1].took[2], took);
}

}  // namespace
}  // namespace corvilan
