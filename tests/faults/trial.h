#pragma once

// A trial plays a scenario up to one of its commands, so that the command finds all it needs. Then something is
// spoiled, and the command runs.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/stopwatch.h"
#include "runner/player.h"
#include "shell/command.h"

namespace corvilan {

struct StartingPoint {
    Command command;
    std::string title;
    Path home;
    std::vector<Step> steps;
};

/// One for each `run` of the command in tests/scenarios that expects no error, or else one with a small out-file.
const std::vector<StartingPoint>& startingPointsOf(std::string_view command);

/// The bytes of each file.
using Snapshot = std::map<Path, std::string>;

/// Picks one of a box's buttons; they come in the order OK, Yes, No, Cancel.
using Chooser = std::function<Answer(const std::vector<Answer>& buttons)>;

class Trial {
public:
    explicit Trial(const StartingPoint& start);

    Workbench& bench() { return player_.bench(); }

    /// The files under the trial's folder, by their names relative to it, which is the process's current folder.
    Snapshot files() const;

    /// Empty if none is selected.
    Path selectedFile();

    /// Without a chooser, the scenario's answers are given.
    void answerWith(Chooser chooser) { host_.chooser = std::move(chooser); }

    /// No file can grow beyond this, as if the disk were full.
    std::uint64_t largestFile = 48 << 20;
    double timeLimit = 60;

    Outcome run();

    /// What was wrong with the run whatever its input: a hang, a lack of memory, an unexpected exception or a
    /// temporary file left behind. Empty if nothing was.
    std::string misconduct() const;

    /// The text of every box of the last run, in order.
    const std::vector<std::string>& messages() const { return host_.messages; }

private:
    /// Starts no outside program, and leaves a command that takes too long or never stops asking.
    struct WaryHost : ScriptedHost {
        Answer show(const MessageBox& box) override;
        void turn() override;
        void startProgram(const Program&) override {}
        int runProgram(LongWork&, const Program&) override { return 1; }

        Chooser chooser;
        Stopwatch running;
        double timeLimit = 600;
    };

    Handler handler_;
    ScratchFolder folder_;
    WaryHost host_;
    Player player_;
    double seconds_ = 0;
};

/// Texts that no box of the panel should be trusted not to hold.
inline constexpr std::string_view hostileValues[] = {
    "", "0", "-3", "0.5", "2000000000", "9223372036854775807", "-9223372036854775808", "1e300", "te[xt",
};

}  // namespace corvilan
