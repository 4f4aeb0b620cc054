/*
 * Works out how much of the long work is done from one shared meter, which a ProgressPart narrows
 * to its stage and later puts back, so parts must end in the reverse order of their start.
 */
#include "common/progress.h"

#include <algorithm>

namespace corvilan {

using detail::progressMeter;

void resetProgress() { progressMeter = {}; }

bool progressIsKnown() { return progressMeter.total > 0 || progressMeter.reached > 0; }

double progressShare() {
    const detail::ProgressMeter& meter = progressMeter;
    const double ofStage =
        meter.total == 0 ? 0 : std::min(1.0, static_cast<double>(meter.done) / static_cast<double>(meter.total));
    return std::clamp(std::max(meter.reached, meter.from + meter.width * ofStage), 0.0, 1.0);
}

ProgressPart::ProgressPart(double from, double to) : around_(progressMeter) {
    // Inside a stage from 0.5 with width 0.5, a part from 0.2 to 0.6 starts at 0.6 with width 0.2.
    progressMeter.from = around_.from + around_.width * from;
    progressMeter.width = around_.width * (to - from);
    progressMeter.done = progressMeter.total = 0;
    progressMeter.reached = std::max(around_.reached, progressMeter.from);
}

ProgressPart::~ProgressPart() {
    const double end = progressMeter.from + progressMeter.width;
    const double reached = std::max(progressMeter.reached, end);
    progressMeter = around_;
    // Carried over the restore, so that the share does not fall back.
    progressMeter.reached = reached;
}

}  // namespace corvilan
