#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace corvilan {

/// Work of fewer items than this takes too little time to be worth reporting, and a sort of so few items inside a
/// loop must not take the loop's place in the share.
inline constexpr std::uint64_t itemsWorthReporting = 1 << 16;

/// A smaller file is read too fast for its reading to be worth reporting.
inline constexpr std::uint64_t bytesWorthReporting = 1 << 20;

/// The long work of a command. The frame that runs the command makes it and passes it to the command, and the
/// command passes it on to the readers, writers, sorters and loops that do the work, as they report to it.
///
/// It keeps the window alive: a step costs a countdown, and each 128th step reads the clock, which gives the window
/// a turn about twenty times a second. And it knows how far the work has come: a loop reports its count at each step,
/// which costs two stores more, and only the turn reads the share. A piece of work declares its stages where it
/// starts (Stages), and what a stage's loops report counts for that stage's share of the whole.
class LongWork {
    struct Meter {
        std::uint64_t done = 0;
        std::uint64_t total = 0;  ///< 0 until the current stage reports
        double from = 0;          ///< the share of the whole at which the current stage starts
        double width = 1;         ///< and the share that it has
        double reached = 0;       ///< by the stages that have ended
    };

public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration usualInterval = std::chrono::milliseconds(50);

    /// `turn` may throw Interrupted. Work without a turn only counts.
    explicit LongWork(std::function<void()> turn = {}, Clock::duration interval = usualInterval);
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    /// A step of a loop that has no count to report.
    void keepAlive() {
        if (--stepsUntilClockReading_ == 0) keepAliveNow();
    }

    /// Looks at the clock and gives the turn if one is due. For steps that are slow.
    void keepAliveNow();

    /// A step of a loop: `done` of the current stage's `total` steps are done.
    void report(std::uint64_t done, std::uint64_t total) {
        meter_.done = done;
        meter_.total = total;
        keepAlive();
    }

    /// The share of the work that is done, from 0 to 1, once anything has been reported; else none.
    std::optional<double> share() const;

    /// A part of the current stage, from the share `from` of it to `to`, that counts the steps reported while it
    /// lives. When it ends, the stage around it has come at least that far.
    class Part {
    public:
        Part(LongWork& work, double from, double to);
        ~Part();
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

    private:
        LongWork& work_;
        Meter around_;
    };

    /// The stages of a piece of work, declared in their order where it starts. Each one has its part of the time:
    /// as measured on the usual inputs, or as the count of the steps that it takes. start() ends the stage that runs
    /// and begins the one named, and the end of the Stages ends the last.
    class Stages {
    public:
        struct Stage {
            std::string_view name;
            double time;
        };

        /// A stage as declared, and how long it took.
        struct Measured {
            std::string_view name;
            double time;
            Clock::duration took;
        };

        /// Told of each piece of work that is worth reporting when it ends: its stages, and how many such pieces of
        /// work that it runs inside.
        using Watcher = std::function<void(std::span<const Measured> stages, int depth)>;

        Stages(LongWork& work, std::initializer_list<Stage> stages);

        /// Work on fewer items than `worthReporting`, such as a small sort inside another's loop, takes no share of
        /// the work around it: while its stages run, the share stands still.
        Stages(LongWork& work, std::uint64_t items, std::initializer_list<Stage> stages,
               std::uint64_t worthReporting = itemsWorthReporting);

        ~Stages();

        /// The stage must come later in the list than the one that runs.
        void start(std::string_view name);

    private:
        static constexpr std::size_t mostStages = 8;

        /// Adds the time since the last call to the stage that runs, for the watcher.
        void timeRunningStage();

        LongWork& work_;
        std::array<Stage, mostStages> stages_;
        std::size_t count_ = 0;
        double total_ = 0;
        std::size_t next_ = 0;
        bool reported_ = true;
        std::optional<Part> running_;
        std::array<Clock::duration, mostStages> took_{};  ///< only while watched
        Clock::time_point timedSince_;
        int depth_ = -1;  ///< among the watched work that runs; -1 where unwatched
    };

    /// Has the stages of this work timed and told to `watcher`, so that their declared times can be held to what they
    /// take (the bench's stage shares). Without one, which is usual, nothing is timed.
    void watchStages(Stages::Watcher watcher) { stageWatcher_ = std::move(watcher); }

    /// Work of one stage on `items` items, such as a sort, which takes the whole of the current stage's share, or
    /// none of it where it is too small to be worth reporting (see Stages).
    class Piece {
    public:
        Piece(LongWork& work, std::uint64_t items, std::uint64_t worthReporting = itemsWorthReporting);

    private:
        std::optional<Part> part_;
    };

private:
    static constexpr int stepsBetweenClockReadings = 128;

    /// How far the current stage has come, from 0 to 1.
    double shareOfStage() const;

    Meter meter_;
    int stepsUntilClockReading_ = stepsBetweenClockReadings;
    std::function<void()> turn_;
    Clock::duration interval_;
    Clock::time_point nextTurn_;
    Stages::Watcher stageWatcher_;
    int watchedDepth_ = 0;  ///< of the watched work of several stages that runs
};

}  // namespace corvilan
