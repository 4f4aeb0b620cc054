// Every registered command, on bad input and with a full disk.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "commands/registry.h"
#include "faults/trial.h"
#include "shell/panel_events.h"

namespace corvilan {

void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

namespace {

/// The commands that may rewrite or delete a selected file after they have read it.
const std::set<std::string_view> meantToChangeTheSelectedFile = {
    "InsertCR_Click",          "CRtoLf_Click",         "AddFrequencies_Click",
    "Command2_Click",          "hindex_Click",         "NewFrequencies",
    "NewFrequencies2",         "OneClickAuthors",      "OneClickCitedAuthors",
    "OneClickCitedReferences", "OneClickJournals",     "Removeexclamation_Click",
    "SaveList_Click",          "Sortforhindex",        "SortNumAscen_Click",
    "SortNumDesc_Click",       "SortRowDesc_Click",    "SortRowsAsc_Click",
    "SortSecColAsc_Click",     "SortSecColDesc_Click", "WDC_Click",
};

/// The commands whose output takes a fixed name or the selected file's name, whatever they read: a file under that
/// name is their result, not their input.
const std::set<std::string_view> writeAResultOfTheirOwn = {"SaveList_Click", "WaypointList_Click",
                                                           "Removeexclamation_Click"};

/// Whether the command may write over the file that it reads, when that file is one of its own outputs: it is meant
/// to rewrite the file that it was started on, not another output read under that file's name. Start makes a new
/// out-file from a new out-file, but counts no count.
bool mayRewrite(std::string_view command, const Path& file, const Path& selected) {
    if (command == "Command2_Click" || command.starts_with("NewFrequencies")) return file.ends_with(".oux");
    if (writeAResultOfTheirOwn.contains(command)) return true;
    // The log of damaged lines is written only where the converter found some, so a download under its name that
    // has none converts, and one that has some is refused once they are found.
    if (command == "ConvertWebofScienceII_Click" && file.ends_with(".log")) return true;
    return meantToChangeTheSelectedFile.contains(command) && file == selected;
}

std::string repeated(std::string_view piece, std::size_t size) {
    std::string text;
    while (text.size() < size) text += piece;
    return text;
}

std::string randomBytes() {
    std::mt19937 random;
    std::string bytes("\0\t\0\r\n", 5);
    while (bytes.size() < 4000) bytes += static_cast<char>(random());
    return bytes;
}

std::string withEveryNumberAs(std::string_view bytes, std::string_view number) {
    std::string changed;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!isDigit(bytes[i])) {
            changed += bytes[i];
        } else if (i == 0 || !isDigit(bytes[i - 1])) {
            changed += number;
        }
    }
    return changed;
}

/// The last line but for blank ones is made long by `filler`.
std::string withLongLine(const std::string& bytes, const std::string& filler) {
    return std::string(bytes).insert(bytes.find_last_not_of("\r\n|") + 1, filler);
}

struct HostileFile {
    std::string_view what;
    std::string (*from)(const std::string& sound);
    bool isLarge = false;
};

using Bytes = const std::string&;
const HostileFile hostileFiles[] = {
    {"empty", [](Bytes) { return std::string(); }},
    {"empty lines", [](Bytes) { return std::string("\r\n\r\n"); }},
    {"one line without an end", [](Bytes sound) { return sound.substr(0, sound.find('\r')); }},
    {"cut in the middle", [](Bytes sound) { return sound.substr(0, sound.size() / 2); }},
    {"no TAB", [](Bytes sound) { return replaceText(sound, "\t", " "); }},
    {"LF only", [](Bytes sound) { return replaceText(sound, "\r", ""); }},
    {"NUL and random bytes", [](Bytes) { return randomBytes(); }},
    {"an unclosed record", [](Bytes sound) { return replaceText(sound, "||", "") + "AU- open"; }},
    {"zeros", [](Bytes sound) { return withEveryNumberAs(sound, "0"); }},
    {"large numbers", [](Bytes sound) { return withEveryNumberAs(sound, "2000000000"); }},
    {"the largest numbers", [](Bytes sound) { return withEveryNumberAs(sound, "9223372036854775807"); }},
    {"huge numbers", [](Bytes sound) { return withEveryNumberAs(sound, "1e308"); }},
    {"negative numbers", [](Bytes sound) { return withEveryNumberAs(sound, "-9223372036854775808"); }},
    {"a 10 MB line", [](Bytes sound) { return withLongLine(sound, repeated("x", 10'000'000)); }, true},
    {"a line of many parts", [](Bytes sound) { return withLongLine(sound, repeated("a b, (c); d/", 300'000)); }, true},
};

/// Leads one run after another through every combination of answers to the first boxes.
class AnswerPaths {
public:
    Answer choose(const std::vector<Answer>& buttons) {
        if (depth_ == deepest) return buttons.back();
        if (depth_ == path_.size()) path_.push_back({0, buttons.size()});
        return buttons[path_[depth_++].taken % buttons.size()];
    }

    /// False when there is no further path.
    bool advance() {
        depth_ = 0;
        while (!path_.empty() && ++path_.back().taken == path_.back().choices) path_.pop_back();
        return !path_.empty();
    }

private:
    struct Fork {
        std::size_t taken, choices;
    };
    static constexpr std::size_t deepest = 6;
    std::vector<Fork> path_;
    std::size_t depth_ = 0;
};

/// Sees which files of the current folder are read and which are written.
class FolderWatch {
public:
    FolderWatch() { ::inotify_add_watch(events_.get(), ".", IN_CLOSE | IN_MOVED_TO); }

    void collect(std::set<Path>& read, std::set<Path>& written) {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(events_.get(), buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0) (event->mask & IN_CLOSE_NOWRITE ? read : written).insert(event->name);
                at += sizeof *event + event->len;
            }
        }
    }

private:
    FileHandle events_{::inotify_init1(IN_NONBLOCK)};
};

/// Sees whether any file is made, written, moved or removed, in the trial's folders or in the host's.
class ChangeWatch {
public:
    explicit ChangeWatch(const Path& hostFolder) {
        constexpr std::uint32_t changes = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE;
        for (const std::filesystem::path& top : {std::filesystem::path("."), std::filesystem::path(hostFolder)}) {
            ::inotify_add_watch(events_.get(), top.c_str(), changes);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
                if (entry.is_directory()) ::inotify_add_watch(events_.get(), entry.path().c_str(), changes);
            }
        }
    }

    bool sawChanges() {
        alignas(inotify_event) char buffer[4096];
        return ::read(events_.get(), buffer, sizeof buffer) > 0;
    }

private:
    FileHandle events_{::inotify_init1(IN_NONBLOCK)};
};

/// A starting point, and what the command makes of it when nothing is spoiled.
struct SoundRun {
    explicit SoundRun(const StartingPoint& point) : start(point) {
        Trial trial(start);
        selected = trial.selectedFile();
        before = trial.files();
        FolderWatch watch;
        outcome = trial.run();
        completes = outcome == Outcome::Completed;
        watch.collect(read, written);
        after = trial.files();
    }

    /// Whether a spoiled run, with `nowSelected` selected, must leave the file as it is.
    bool isInput(const Path& file, const Path& nowSelected) const {
        if (file != nowSelected) return read.contains(file) && !written.contains(file);
        return read.contains(selected) && !meantToChangeTheSelectedFile.contains(start.command.name);
    }

    const StartingPoint& start;
    Path selected;
    Snapshot before, after;
    std::set<Path> read, written;
    Outcome outcome;
    bool completes;
};

class EveryCommand : public ::testing::TestWithParam<Command> {
protected:
    using Spoil = std::function<void(Trial&)>;

    /// The few starting points that go furthest: the command completes, and writes most.
    static std::vector<const SoundRun*> richest(const std::vector<SoundRun>& runs) {
        const auto richness = [](const SoundRun* run) {
            std::size_t bytes = 0;
            for (const auto& file : run->after) bytes += file.second.size();
            return std::tuple(run->completes, run->after.size(), bytes, run);
        };
        std::vector<const SoundRun*> best;
        best.reserve(runs.size());
        for (const SoundRun& run : runs) best.push_back(&run);
        std::sort(best.begin(), best.end(), [&](auto a, auto b) { return richness(a) > richness(b); });
        while (best.size() > 2) best.pop_back();
        return best;
    }

    static std::vector<SoundRun> soundRuns() {
        const auto& points = startingPointsOf(GetParam().name);
        return {points.begin(), points.end()};
    }

    static void attempt(const SoundRun& sound, const std::string& what, const Spoil& spoil, Chooser chooser = {}) {
        Trial trial(sound.start);
        spoil(trial);
        trial.answerWith(std::move(chooser));
        const Path selected = trial.selectedFile();
        const Snapshot before = trial.files();
        trial.run();
        EXPECT_EQ(trial.misconduct(), "") << sound.start.title << " with " << what;
        for (const auto& [file, bytes] : before) {
            EXPECT_TRUE(!sound.isInput(file, selected) || (FileExist(file) && bytesOf(file) == bytes))
                << file << " is changed: " << sound.start.title << " with " << what;
        }
    }

    static void attemptEveryAnswer(const SoundRun& sound, const std::string& what, const Spoil& spoil) {
        AnswerPaths paths;
        do {
            attempt(sound, what, spoil, [&](const auto& buttons) { return paths.choose(buttons); });
        } while (!HasFailure() && paths.advance());
    }

    static void tryHostileFiles(const SoundRun& sound, bool largeOnesToo) {
        for (const Snapshot::value_type& file : sound.before) {
            if (!sound.read.contains(file.first) && file.first != sound.selected) continue;
            for (const HostileFile& hostile : hostileFiles) {
                if (hostile.isLarge && !largeOnesToo) continue;
                const std::string bytes = hostile.from(file.second);
                if (bytes == file.second) continue;
                const std::string what = concat(file.first, ": ", hostile.what);
                const Spoil spoil = [&](Trial&) { writeBytes(file.first, bytes); };
                hostile.isLarge ? attempt(sound, what, spoil) : attemptEveryAnswer(sound, what, spoil);
            }
        }
    }

    static void tryOwnOutput(const SoundRun& sound) {
        for (const Snapshot::value_type& file : sound.after) {
            if (!sound.written.contains(file.first)) continue;
            attemptEveryAnswer(sound, "its own " + file.first, [&](Trial& trial) {
                writeBytes(file.first, file.second);
                trial.bench().files.refresh();
                File1_Click(trial.bench(), {file.first});
            });
        }
    }

    static void tryHostilePanel(const SoundRun& sound) {
        for (const std::string_view value : hostileValues) {
            attemptEveryAnswer(sound, concat("every number ", inQuotes(value)), [&](Trial& trial) {
                for (const PanelBox& box : panelBoxes) {
                    if (box.kind == BoxKind::Number) trial.bench().panel.*box.text = value;
                }
            });
            for (const PanelBox& box : panelBoxes) {
                if (box.kind == BoxKind::Label || box.kind == BoxKind::Choice) continue;
                attempt(sound, "one box " + inQuotes(value),
                        [&](Trial& trial) { trial.bench().panel.*box.text = value; });
            }
            attempt(sound, "the List row " + inQuotes(value), [&](Trial& trial) { trial.bench().list.add(value); });
        }
        attemptEveryAnswer(sound, "an empty List", [](Trial& trial) { trial.bench().list.clear(); });
        attemptEveryAnswer(sound, "the selected file typed", [](Trial& trial) { DirPath_DblClick(trial.bench()); });
    }
};

TEST_P(EveryCommand, SurvivesBadInput) {
    const std::vector<SoundRun> runs = soundRuns();
    const std::vector<const SoundRun*> chosen = richest(runs);
    for (const SoundRun* sound : chosen) {
        tryHostileFiles(*sound, sound == chosen.front());
        tryOwnOutput(*sound);
    }
    tryHostilePanel(*chosen.front());
}

TEST_P(EveryCommand, ReportsAFullDisk) {
    for (const SoundRun& sound : soundRuns()) {
        if (sound.outcome == Outcome::Cancelled) continue;  // it leaves nothing written
        std::set<std::size_t> limits;
        for (const auto& [file, bytes] : sound.after) {
            const bool isOnlyRenamed = sound.read.empty() && !sound.after.contains(sound.selected);
            if (sound.written.contains(file) && !bytes.empty() && !isOnlyRenamed) limits.insert({0, bytes.size() - 1});
        }
        for (const std::size_t limit : limits) {
            Trial trial(sound.start);
            const Path& selected = sound.selected;
            trial.largestFile = limit;
            const std::string what = concat(sound.start.title, ", full at ", limit, " bytes");
            EXPECT_EQ(trial.run(), Outcome::Failed) << what;
            EXPECT_EQ(trial.misconduct(), "") << what;
            if (!sound.before.contains(selected) || !sound.read.contains(selected)) continue;
            const std::string left = FileExist(selected) ? bytesOf(selected) : "deleted";
            const bool rewrittenWhole = sound.after.contains(selected) && left == sound.after.at(selected);
            EXPECT_TRUE(left == sound.before.at(selected) || rewrittenWhole) << selected << " is damaged: " << what;
        }
    }
}

/// A Cancel that refuses the work puts back every file and the screen. The Box shows what it showed before; once the
/// command had begun to write, it says that every file is as it was, unless it holds what the user typed. A Cancel at a
/// box after finished work keeps that work, and The Box says what was kept. A command that refuses in its own words
/// leaves no empty file over an earlier one, nor a new empty one, and after a refusal in a box The Box shows what it
/// showed before.
TEST_P(EveryCommand, CancelPutsAllBackOrKeepsFinishedWork) {
    const auto run = [](const SoundRun& sound, bool typed, Chooser chooser) {
        Trial trial(sound.start);
        Workbench& bench = trial.bench();
        if (typed) bench.panel.type(&Panel::Text1, bench.box().empty() ? "typed by hand" : bench.box());
        bool lastBoxOnlyTold = false;  // a refusal in a box, unless the refusal came in The Box after such a box
        trial.answerWith([&lastBoxOnlyTold, choose = std::move(chooser)](const std::vector<Answer>& buttons) {
            lastBoxOnlyTold = buttons == std::vector{Answer::Ok};
            return choose(buttons);
        });
        const Snapshot before = trial.files();
        const Panel panel = bench.panel;
        const TheList list = bench.list;
        const std::string focused = bench.files.focusedName();
        const CommandState state = bench.state;
        FolderWatch watch;
        ChangeWatch changes(Path(folderOf(bench.host().settingsFile())));
        const Outcome outcome = trial.run();
        const std::string what = concat(sound.start.title, typed ? ", with a typed text in The Box" : "");
        if (outcome == Outcome::Stopped) {
            std::set<Path> read, written;
            watch.collect(read, written);
            EXPECT_FALSE(written.empty()) << what << ": nothing is kept";
            EXPECT_TRUE(containsText(bench.box(), "stopped") || containsText(bench.box(), "kept"))
                << what << ": The Box says nothing of what is kept: " << bench.box();
        }
        if (outcome == Outcome::Refused) {
            for (const auto& [file, bytes] : trial.files()) {
                const bool wasEmpty = before.contains(file) && before.at(file).empty();
                EXPECT_TRUE(!bytes.empty() || wasEmpty) << what << ": refused, and left " << file << " empty";
            }
            EXPECT_TRUE(!lastBoxOnlyTold || bench.box() == panel.Text1)
                << what << ": refused in a box, and The Box says " << bench.box();
        }
        if (outcome != Outcome::Cancelled) return outcome;
        EXPECT_EQ(trial.files(), before) << what;
        const TypedText* typedText = panel.typed(&Panel::Text1);
        const bool keepsTheBox = (typedText && !typedText->utf8().empty()) || !changes.sawChanges();
        EXPECT_EQ(bench.box(), keepsTheBox ? panel.Text1 : cancelledText) << what;
        Panel shown = bench.panel;
        shown.Text1 = panel.Text1;
        EXPECT_TRUE(shown == panel) << what << ": the panel is not put back";
        EXPECT_TRUE(bench.list == list) << what << ": The List is not put back";
        EXPECT_EQ(bench.files.focusedName(), focused) << what;
        EXPECT_TRUE(static_cast<const CommandState&>(bench.state) == state) << what << ": the state is not put back";
        return outcome;
    };
    for (const SoundRun& sound : soundRuns()) {
        AnswerPaths paths;
        do {
            std::vector<Answer> answers;
            const Outcome outcome = run(sound, false, [&](const std::vector<Answer>& buttons) {
                return answers.emplace_back(paths.choose(buttons));
            });
            if (outcome != Outcome::Cancelled) continue;
            run(sound, true, [&answers, given = std::size_t{0}](const std::vector<Answer>& buttons) mutable {
                const Answer answer = given < answers.size() ? answers[given++] : buttons.back();
                return std::ranges::find(buttons, answer) == buttons.end() ? buttons.back() : answer;
            });
        } while (!HasFailure() && paths.advance());
    }
}

/// The rows of a file, all of them marked, as The List holds a file's units that the user has taken in.
TheList listOf(const std::string& bytes) {
    std::vector<std::string_view> rows;
    forEachPiece(bytes, "\r\n", [&](std::string_view row) {
        if (rows.size() < TheList::capacity) rows.push_back(row);
    });
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    TheList list;
    list.replace(rows);
    for (std::size_t row = 0; row < list.size(); ++row) list.setMarked(row, true);
    return list;
}

/// Run on a file named as one of its own outputs (that output, or the file it read renamed so), with The
/// List as the starting point left it or holding that file's rows, a command writes over no file that it reads, unless
/// it is meant to rewrite that file. Its refusal is its first box, and a refusal that is all it shows leaves every file
/// as it was.
TEST_P(EveryCommand, WritesOverNoFileThatItReads) {
    for (const SoundRun& sound : soundRuns()) {
        if (!sound.completes) continue;
        for (const auto& [file, bytes] : sound.after) {
            if (!sound.written.contains(file)) continue;
            std::vector<std::pair<std::string, const std::string*>> named = {{"its own " + file, &bytes}};
            const auto input = sound.before.find(sound.selected);
            if (input != sound.before.end() && sound.read.contains(sound.selected) && sound.selected != file) {
                named.emplace_back(concat(sound.selected, " renamed ", file), &input->second);
            }
            for (const auto& [saved, content] : named) {
                for (const bool listsTheFile : {false, true}) {
                    Trial trial(sound.start);
                    writeBytes(file, *content);
                    if (content != &bytes) std::filesystem::remove(sound.selected);
                    trial.bench().files.refresh();
                    File1_Click(trial.bench(), {file});
                    if (listsTheFile) trial.bench().list = listOf(*content);
                    const Snapshot before = trial.files();
                    FolderWatch watch;
                    trial.run();
                    std::set<Path> read, written;
                    watch.collect(read, written);
                    const std::string what =
                        concat(sound.start.title, " on ", saved, listsTheFile ? ", The List holding its rows" : "");
                    EXPECT_EQ(trial.misconduct(), "") << what;
                    if (!read.contains(file) || mayRewrite(GetParam().name, file, sound.selected)) continue;
                    EXPECT_TRUE(FileExist(file) && bytesOf(file) == *content) << file << " is replaced: " << what;
                    const std::vector<std::string>& messages = trial.messages();
                    const auto refusal = std::ranges::find_if(messages, [](const std::string& message) {
                        return containsText(message, "Can't have same names!");
                    });
                    EXPECT_TRUE(refusal == messages.end() || refusal == messages.begin())
                        << what << ": asked " << inQuotes(messages.front()) << " before it refused";
                    if (messages.size() != 1 || refusal == messages.end()) continue;
                    for (const auto& [changed, bytesNow] : trial.files()) {
                        EXPECT_TRUE(before.contains(changed) && before.at(changed) == bytesNow)
                            << what << ": refused, and changed " << changed;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, EveryCommand, ::testing::ValuesIn(allCommands().begin(), allCommands().end()),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace corvilan
