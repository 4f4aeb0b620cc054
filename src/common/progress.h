#pragma once

#include <cstdint>
#include <optional>

namespace corvilan {

// How far the long work of the moment has come, for the texts that show it. The work reports its steps as it goes,
// and a ProgressPart gives one stage of it its share of the whole. Reporting costs two stores, so the readers, the
// sorters and the long loops report as often as they like; only the heartbeat's turn reads the share.

namespace detail {

struct ProgressMeter {
    std::uint64_t done = 0;
    std::uint64_t total = 0;  ///< 0 until the current stage reports
    double from = 0;          ///< the share of the whole at which the current stage starts
    double width = 1;         ///< and the share that it has
    double reached = 0;       ///< by the stages that have ended
};

inline ProgressMeter progressMeter;

}  // namespace detail

/// `done` of the current stage's `total` steps are done.
inline void reportProgress(std::uint64_t done, std::uint64_t total) {
    detail::progressMeter.done = done;
    detail::progressMeter.total = total;
}

/// Work of fewer items than this takes too little time to be worth reporting, and a sort of so few items inside a
/// loop must not take the loop's place in the share.
inline constexpr std::uint64_t itemsWorthReporting = 1 << 16;

/// A smaller file is read too fast for its reading to be worth reporting.
inline constexpr std::uint64_t bytesWorthReporting = 1 << 20;

/// Starts counting anew: nothing is done, and nothing has been reported.
void resetProgress();

/// The share of the work that is done, from 0 to 1, once anything has been reported; else none.
bool progressIsKnown();
double progressShare();

/// While it lives, the steps reported count for the shares from `from` to `to` of the stage around it. When it ends,
/// the stage around it has come at least that far.
class ProgressPart {
public:
    ProgressPart(double from, double to);
    ~ProgressPart();
    ProgressPart(const ProgressPart&) = delete;
    ProgressPart& operator=(const ProgressPart&) = delete;

private:
    detail::ProgressMeter around_;
};

/// A ProgressPart for work on enough items to be worth reporting, and nothing for less.
class ProgressPartOfLargeWork {
public:
    ProgressPartOfLargeWork(std::uint64_t items, double from, double to) {
        if (items >= itemsWorthReporting) part_.emplace(from, to);
    }

private:
    std::optional<ProgressPart> part_;
};

}  // namespace corvilan
