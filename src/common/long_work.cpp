/*
 * Gives the window its turns and makes one share of the whole from the counts of nested loops.
 * Loops write to a single meter; a Part narrows it to a slice of the current stage and puts the
 * former one back when it ends, so Parts must end in the reverse of their starting order. Stages
 * and Piece report through such Parts.
 */
#include "common/long_work.h"

#include <algorithm>
#include <stdexcept>

namespace corvilan {

LongWork::LongWork(std::function<void()> turn, Clock::duration interval)
    : turn_(std::move(turn)), interval_(interval), nextTurn_(Clock::now() + interval) {}

void LongWork::keepAliveNow() {
    // Set before the early return, so that a direct call also begins a new countdown.
    stepsUntilClockReading_ = stepsBetweenClockReadings;
    if (!turn_ || Clock::now() < nextTurn_) return;
    nextTurn_ = Clock::time_point::max();  // no turn inside a turn
    turn_();
    nextTurn_ = Clock::now() + interval_;
}

std::optional<double> LongWork::share() const {
    if (meter_.total == 0 && meter_.reached == 0) return std::nullopt;
    const double ofStage =
        meter_.total == 0 ? 0 : std::min(1.0, static_cast<double>(meter_.done) / static_cast<double>(meter_.total));
    // With from 0.2, width 0.5 and 30 of 60 steps done this is 0.45, unless ended parts have
    // reached more.
    return std::clamp(std::max(meter_.reached, meter_.from + meter_.width * ofStage), 0.0, 1.0);
}

double LongWork::shareOfStage() const {
    const double width = meter_.width;
    return width > 0 ? std::clamp((share().value_or(0) - meter_.from) / width, 0.0, 1.0) : 0;
}

LongWork::Part::Part(LongWork& work, double from, double to) : work_(work), around_(work.meter_) {
    Meter& meter = work_.meter_;
    // Inside a stage from 0.2 of width 0.5, the part from 0.5 to 1 starts at 0.45 and is 0.25
    // wide.
    meter.from = around_.from + around_.width * from;
    meter.width = around_.width * (to - from);
    meter.done = meter.total = 0;
    meter.reached = std::max(around_.reached, meter.from);
}

LongWork::Part::~Part() {
    Meter& meter = work_.meter_;
    const double reached = std::max(meter.reached, meter.from + meter.width);
    // This also brings back the outer loop's done and total, which a new Part sets to 0; only the
    // progress reached is carried over.
    meter = around_;
    meter.reached = reached;
}

LongWork::Stages::Stages(LongWork& work, std::initializer_list<Stage> stages) : work_(work) {
    if (stages.size() > mostStages) throw std::logic_error("A piece of work has too many stages.");
    for (const Stage& stage : stages) {
        stages_[count_++] = stage;
        total_ += stage.time;
    }
}

LongWork::Stages::Stages(LongWork& work, std::uint64_t items, std::initializer_list<Stage> stages,
                         std::uint64_t worthReporting)
    : Stages(work, stages) {
    reported_ = items >= worthReporting;
}

void LongWork::Stages::start(std::string_view name) {
    // The search starts behind the running stage, so naming that one or an earlier one throws,
    // while a skipped stage counts as done.
    std::size_t found = next_;
    while (found < count_ && stages_[found].name != name) ++found;
    if (found == count_) throw std::logic_error("A stage runs out of its order.");
    if (reported_ && work_.stageWatcher_) timeRunningStage();
    double from = 0;
    for (std::size_t stage = 0; stage < found; ++stage) from += stages_[stage].time;
    next_ = found + 1;
    // The old Part ends first, so that shareOfStage() below measures the stage around these
    // Stages.
    running_.reset();
    if (!reported_) {
        // The share stands where it is: the stage gets none of it.
        const double at = work_.shareOfStage();
        running_.emplace(work_, at, at);
        return;
    }
    const double total = total_ > 0 ? total_ : 1;  // stages that all take no time, as the reading of empty files
    // With times 1, 3 and 4, the second stage runs from 0.125 to 0.5.
    running_.emplace(work_, from / total, (from + stages_[found].time) / total);
}

LongWork::Stages::~Stages() {
    if (depth_ < 0) return;
    timeRunningStage();
    --work_.watchedDepth_;
    std::array<Measured, mostStages> measured{};
    for (std::size_t stage = 0; stage < count_; ++stage) {
        measured[stage] = {stages_[stage].name, stages_[stage].time, took_[stage]};
    }
    work_.stageWatcher_(std::span(measured).first(count_), depth_);
}

void LongWork::Stages::timeRunningStage() {
    const Clock::time_point now = Clock::now();
    // The first start has no stage to credit, so it only takes a depth.
    if (next_ == 0) {
        depth_ = work_.watchedDepth_++;
    } else {
        took_[next_ - 1] += now - timedSince_;
    }
    timedSince_ = now;
}

LongWork::Piece::Piece(LongWork& work, std::uint64_t items, std::uint64_t worthReporting) {
    if (items >= worthReporting) {
        part_.emplace(work, 0, 1);
        return;
    }
    const double at = work.shareOfStage();
    part_.emplace(work, at, at);
}

}  // namespace corvilan
