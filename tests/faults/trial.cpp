/*
 * Turns the scenario files into starting points, and runs a command from one of them under limits
 * on time, file size and the number of boxes. A starting point holds the steps before a `run`
 * line; the Trial constructor plays them in a scratch folder. run() then starts the command
 * itself, and misconduct() judges the messages, the time and the folder that run() left, so it has
 * to come after it. The host cuts a command short by throwing Interrupted from a box or a turn.
 */
#include "faults/trial.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "commands/registry.h"

/// Under AddressSanitizer, asking for absurd memory ends the test.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "max_allocation_size_mb=1024:quarantine_size_mb=32";
}

namespace corvilan {
namespace {

namespace fs = std::filesystem;

using StartingPoints = std::map<std::string, std::vector<StartingPoint>, std::less<>>;

void addStartingPoints(const fs::path& file, StartingPoints& points) {
    for (const Case& played : parseScenario(bytesOf(file))) {
        for (auto step = played.steps.begin(); step != played.steps.end(); ++step) {
            // Only the step right after the `run` is looked at, and only if there is one.
            const bool fails = step + 1 != played.steps.end() && step[1].line == "expect error";
            if (!step->line.starts_with("run ") || fails) continue;
            const auto found = points.try_emplace(step->line.substr(4)).first;
            // The steps stop short of this `run` but include earlier ones: in a case that runs A
            // and then B, B's starting point plays A first. The name comes from the map's key,
            // which stays in place as the map grows, while the parsed case is gone after this
            // function.
            found->second.push_back({{found->first, findHandler(found->first)},
                                     concat(file.filename().string(), ':', step->lineNumber),
                                     file.parent_path(),
                                     {played.steps.begin(), step}});
        }
    }
}

StartingPoints readStartingPoints() {
    StartingPoints points;
    // Directory order is unspecified. The set sorts the paths, so a starting point keeps its
    // number from one process to the next.
    const std::set<fs::path> files(fs::recursive_directory_iterator(SCENARIO_FOLDER), {});
    for (const fs::path& file : files) {
        if (file.extension() == ".scenario") addStartingPoints(file, points);
    }
    const Case plain = parseScenario("===\nfile data.out\n| 1\\ta\n| 1\\tb\nselect data.out").front();
    for (const Command& command : allCommands()) {
        // The lookup adds an empty list for a command without scenarios, so each registered
        // command ends up with at least one starting point.
        auto& own = points[std::string(command.name)];
        if (own.empty()) own.push_back({command, "a small out-file", ".", plain.steps});
    }
    return points;
}

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes) {
        // By default this signal kills the process. Ignored, it lets the write fail with an error
        // that the command can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &usual_);
        // Only the soft limit changes, because an ordinary process could not raise a lowered hard
        // limit again.
        const rlimit limit{bytes, usual_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &usual_); }

private:
    rlimit usual_{};
};

}  // namespace

const std::vector<StartingPoint>& startingPointsOf(std::string_view command) {
    static const StartingPoints points = readStartingPoints();
    return points.find(command)->second;
}

Trial::Trial(const StartingPoint& start) : handler_(start.command.handler), player_(host_, folder_.path(), start.home) {
    // The steps run under the host's own limit of 600 seconds and with the scenario's answers,
    // since timeLimit and a chooser can only be set later.
    player_.play(start.steps);
}

Snapshot Trial::files() const {
    Snapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
        if (entry.is_regular_file()) snapshot[entry.path().lexically_relative(folder_.path())] = bytesOf(entry.path());
    }
    return snapshot;
}

Path Trial::selectedFile() {
    if (bench().files.focusedName().empty()) return "";
    return fs::path(bench().selectedFile()).lexically_relative(folder_.path());
}

Outcome Trial::run() {
    // Boxes shown by the scenario's steps must not count against this run, nor use up the patience
    // in show().
    host_.messages.clear();
    host_.running = {};
    host_.timeLimit = timeLimit;
    const FileSizeLimit limit(largestFile);
    const Outcome outcome = bench().start(handler_);
    seconds_ = host_.running.seconds();
    return outcome;
}

std::string Trial::misconduct() const {
    // turn() throws only once the limit has passed, so a run it cut short is caught here too.
    if (seconds_ > timeLimit) return "it hangs";
    for (const std::string& message : host_.messages) {
        // Without a '\r', rfind gives npos, and adding 1 wraps to 0, so the whole message is
        // taken.
        const std::string_view lastLine = std::string_view(message).substr(message.rfind('\r') + 1);
        if (lastLine.starts_with("There is not enough memory") || lastLine.starts_with("Something unexpected")) {
            return "it says: " + escaped(lastLine);
        }
    }
    for (const std::string& name : fileNamesIn(folder_.path())) {
        if (name.starts_with(".corvilan")) return "it leaves " + name;
    }
    return "";
}

Answer Trial::WaryHost::show(const MessageBox& box) {
    constexpr std::size_t patience = 200;
    if (messages.size() >= patience) throw Interrupted{};
    if (!chooser) return ScriptedHost::show(box);
    messages.push_back(box.text);
    std::vector<Answer> buttons = {Answer::Ok, Answer::Yes, Answer::No, Answer::Cancel};
    // Erasing keeps the order, on which a chooser's numbering depends.
    std::erase_if(buttons, [&](Answer button) { return !hasButton(box.buttons, button); });
    return chooser(buttons);
}

void Trial::WaryHost::turn() {
    if (running.seconds() > timeLimit) throw Interrupted{};
}

}  // namespace corvilan
