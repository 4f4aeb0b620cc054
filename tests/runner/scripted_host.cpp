/*
 * Stands in for the window, the network and the settings while a case plays. show and fetch look
 * up the script that the player filled and note what they were asked, for later expectations. turn
 * and setBusyPointer measure how long a command lets the event loop wait.
 */
#include "runner/scripted_host.h"

#include <algorithm>
#include <utility>

#include "common/errors.h"
#include "common/text.h"
#include "platform/programs.h"
#include "platform/system_locale.h"

namespace corvilan {

bool hasButton(Buttons buttons, Answer button) {
    if (button == Answer::Cancel) return buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel;
    // Cancel is done with, so a button fits if it is Ok just where the box is of an Ok kind: Yes
    // on an OkCancel box compares false with true and does not fit.
    return (button == Answer::Ok) == (buttons == Buttons::Ok || buttons == Buttons::OkCancel);
}

Answer ScriptedHost::show(const MessageBox& box) {
    messages.push_back(box.text);
    ScriptedAnswer* taken = nullptr;
    for (ScriptedAnswer& answer : answers) {
        if (!hasButton(box.buttons, answer.button) || box.text.find(answer.text) == npos) continue;
        taken = &answer;
        // The first unused answer that fits wins. If all are used, the last fitting one serves
        // again: with "yes" and "no" for the same box, the third showing gets "no".
        if (!answer.used) break;
    }
    if (taken) {
        taken->used = true;
        return taken->button;
    }
    // A box that has an Ok button needs no scripted answer.
    if (hasButton(box.buttons, Answer::Ok)) return Answer::Ok;
    unansweredBox = box.text;
    throw Interrupted{};
}

void ScriptedHost::turn() {
    // The exchange reads the old stopwatch and starts a new one in one step.
    longestPause = std::max(longestPause, std::exchange(sinceTurn_, {}).seconds());
    longestStillBox = std::max(longestStillBox, sinceBoxChanged_.seconds());
    if (watchedBox && *watchedBox != lastBox_) {
        lastBox_ = *watchedBox;
        sinceBoxChanged_ = {};
    }
}

void ScriptedHost::setBusyPointer(bool busy) {
    // The turn comes first, so that at the end of a command the last stretch is counted, and at
    // the start the stopwatch restarts. Only the start then clears the longest times.
    ScriptedHost::turn();
    if (!busy) return;
    longestPause = longestStillBox = 0;
    sinceBoxChanged_ = {};
}

std::string ScriptedHost::fetch(LongWork&, const std::string& address) {
    requests.push_back(address);
    for (const Reply& reply : replies) {
        if (address.find(reply.addressPart) != npos) return reply.body;
    }
    throw Error("The request failed: the server could not be reached.");
}

std::optional<std::string> ScriptedHost::setting(std::string_view key) {
    // The script goes first, so a case can set its own data-folder in place of the one in this
    // host's scratch folder.
    if (const auto found = settings.find(key); found != settings.end()) return found->second;
    if (key == "data-folder") return home_ / "data";
    return std::nullopt;
}

void ScriptedHost::startProgram(const Program& program) { startDetached(program); }

int ScriptedHost::runProgram(LongWork& work, const Program& program) { return runAndWait(work, program); }

std::string ScriptedHost::dateAndTime(std::time_t time) { return shortDateAndTime(time, localeName); }

}  // namespace corvilan
