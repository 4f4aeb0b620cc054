/*
 * Plays the scenario files named on the command line, prints each failure and then the totals.
 * runProgram reads all arguments before it plays anything, so an option holds for every file
 * wherever it stands. playFile gives each case a host and a player of its own and counts the
 * result in the shared tally. The exit status is 0 if nothing failed, 1 if something did and 2 for
 * a wrong command line.
 */
#include <chrono>
#include <filesystem>
#include <iostream>

#include "commands/registry.h"
#include "runner/player.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;

struct Options {
    // Without it each case plays in a scratch folder of its own. With it all cases share one
    // folder, and what one case leaves there is seen by the next.
    std::optional<Path> folder;
    bool timed = false;
    bool showsPauses = false;
    LongWork::Stages::Watcher stageWatcher;
    std::vector<Path> scenarios;
};

struct Tally {
    int passed = 0;
    int failed = 0;
};

// The whole file is parsed before its first case plays, so an error in its form means that none of
// its cases runs.
void playFile(const Path& file, const Options& options, Tally& tally) {
    // This must be absolute, since the player makes the case's folder the current one and a
    // relative path would then lead elsewhere.
    const Path home = fs::absolute(file).parent_path();
    LongWork reading;
    for (const Case& played : parseScenario(InputFile(reading, file).readAll())) {
        // It is declared before the player is made, so the player has gone back to the previous
        // current folder by the time this one is deleted.
        const ScratchFolder scratch;
        const Path folder = options.folder ? fs::canonical(*options.folder).string() : scratch.path();
        ScriptedHost host;
        host.watchesStages = options.stageWatcher;
        const auto failure = Player(host, folder, home, options.timed ? &std::cout : nullptr).play(played.steps);
        if (options.showsPauses) {
            std::cout << "pause " << formatFixed(host.longestPause, 4, '.') << '\n'
                      << "still " << formatFixed(host.longestStillBox, 4, '.') << '\n';
        }
        ++(failure ? tally.failed : tally.passed);
        // The times above are printed for failed cases too; only the description below is left out
        // for a case that passed.
        if (!failure) continue;
        std::cout << file << ':' << failure->lineNumber << ": " << played.title << "\n  " << failure->description
                  << std::endl;
    }
}

/// Prints each piece of work of several stages as it ends, a TAB before each field: "stages", how deep it ran, and
/// for each stage its name, its declared time and the seconds that it took.
void printStageTimes(std::span<const LongWork::Stages::Measured> stages, int depth) {
    std::cout << "stages\t" << depth;
    for (const LongWork::Stages::Measured& stage : stages) {
        const double seconds = std::chrono::duration<double>(stage.took).count();
        std::cout << '\t' << stage.name << '\t' << formatFixed(stage.time, 4, '.') << '\t'
                  << formatFixed(seconds, 6, '.');
    }
    std::cout << '\n';
}

int usage() {
    std::cerr << "usage: corvilan-scenario [--in DIR] [--time] [--pause] [--stages] FILE.scenario...\n"
                 "       corvilan-scenario --list\n";
    return 2;
}

int runProgram(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--list") {
            for (const Command& command : allCommands()) std::cout << command.name << '\n';
            return 0;
        }
        if (arguments[i] == "--time") {
            options.timed = true;
        } else if (arguments[i] == "--pause") {
            options.showsPauses = true;
        } else if (arguments[i] == "--stages") {
            options.stageWatcher = printStageTimes;
        } else if (arguments[i] == "--in" && i + 1 < arguments.size()) {
            // The next argument is taken as the folder whatever it looks like. An --in that stands
            // last fails the test above, falls to the next branch and prints the usage.
            options.folder = arguments[++i];
        } else if (arguments[i].starts_with("--")) {
            return usage();
        } else {
            options.scenarios.push_back(arguments[i]);
        }
    }
    if (options.scenarios.empty()) return usage();

    Tally tally;
    for (const Path& file : options.scenarios) {
        // Failed steps do not arrive here, as Player::play returns them. What does arrive, such as
        // a file that cannot be parsed, counts as one failure, keeps the counts of the cases
        // already played and lets the next file start.
        try {
            playFile(file, options, tally);
        } catch (const std::exception& error) {
            std::cout << file << ": " << error.what() << '\n';
            ++tally.failed;
        }
    }
    std::cout << tally.passed << " passed, " << tally.failed << " failed\n";
    return tally.failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace corvilan

int main(int argc, char** argv) { return corvilan::runProgram({argv + 1, argv + argc}); }
