#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/stopwatch.h"
#include "runner/scratch_folder.h"
#include "shell/host.h"

namespace corvilan {

/// A host without a window. It answers from a script, writes down what it is asked, and touches nothing of the user's.
class ScriptedHost : public Host {
public:
    struct ScriptedAnswer {
        Answer button;
        std::string text;
        bool used = false;
    };

    struct Reply {
        std::string addressPart;
        std::string body;
    };

    // The script
    std::vector<ScriptedAnswer> answers;
    std::vector<Reply> replies;
    std::map<std::string, std::string, std::less<>> settings;
    std::string clipboardText;
    std::string localeName = "en_US";

    // What happened
    std::vector<std::string> messages;
    std::vector<std::string> requests;
    std::optional<std::string> unansweredBox;  ///< it interrupted the command
    double longestPause = 0;                   ///< the seconds for which the last command kept the event loop waiting
    double longestStillBox = 0;                ///< the seconds for which the last command left The Box as it was
    const std::string* watchedBox = nullptr;   ///< The Box's text, looked at in each turn
    LongWork::Clock::duration turnsEvery = LongWork::usualInterval;
    LongWork::Stages::Watcher watchesStages;

    Answer show(const MessageBox& box) override;
    void turn() override;
    LongWork::Clock::duration turnInterval() const override { return turnsEvery; }
    LongWork::Stages::Watcher stageWatcher() const override { return watchesStages; }
    void setBusyPointer(bool busy) override;
    void beep() override {}
    void closeWindow() override {}
    std::string clipboard() override { return clipboardText; }
    void setClipboard(std::string_view text) override { clipboardText = text; }
    std::string fetch(LongWork& work, const std::string& address) override;
    std::optional<std::string> setting(std::string_view key) override;
    Path settingsFile() override { return home_ / "corvilan.ini"; }
    void openHelp(const Path&, int) override {}

    /// The address counts as requested.
    void openInViewer(const std::string& address) override { requests.push_back(address); }
    void startProgram(const Program& program) override;
    int runProgram(LongWork& work, const Program& program) override;
    std::string dateAndTime(std::time_t time) override;

private:
    ScratchFolder home_;
    Stopwatch sinceTurn_;
    Stopwatch sinceBoxChanged_;
    std::string lastBox_;
};

bool hasButton(Buttons buttons, Answer button);

}  // namespace corvilan
