/*
 * Plays the steps of a case on a workbench as a user would. play hands each step to perform, whose
 * first word leads to the methods that prepare files, touch the panel, fill the host's script, run
 * a command or check a result. All steps share the bench, the host and the case's folder, so each
 * one builds on what earlier steps left. Answers and replies are queued before a run step and
 * cleared after it. The first exception ends the case.
 */
#include "runner/player.h"

#include <algorithm>
#include <filesystem>

#include "commands/registry.h"
#include "common/stopwatch.h"
#include "platform/system_locale.h"
#include "shell/panel_events.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The names must match exactly, so "OK" is an error.
Answer buttonNamed(const std::string& name) {
    if (name == "ok") return Answer::Ok;
    if (name == "cancel") return Answer::Cancel;
    if (name == "yes") return Answer::Yes;
    if (name == "no") return Answer::No;
    throw Error("there is no button " + name);
}

}  // namespace

// The header's order of members matters. The working folder is built from folder_ and before the
// bench, so the bench starts with the case's folder as the current one, and it is destroyed before
// the previous folder comes back.
Player::Player(ScriptedHost& host, Path folder, Path home, std::ostream* times)
    : host_(host), folder_(std::move(folder)), home_(std::move(home)), times_(times) {
    // The host keeps a pointer into this player's bench, so it may take turns only while the
    // player lives.
    host_.watchedBox = &bench_.panel.Text1;
    // A locale step calls the same function, so this gives each case the default locale whatever
    // an earlier case chose.
    useLocale(Locale());
}

std::optional<Failure> Player::play(std::span<const Step> steps) {
    for (const Step& step : steps) {
        try {
            // run needs to see the step that follows. The last step gets null, because the address
            // after it is past the end of the span.
            perform(step, &step == &steps.back() ? nullptr : &step + 1);
        } catch (const std::exception& error) {
            return Failure{step.lineNumber, error.what()};
        }
    }
    return std::nullopt;
}

void Player::perform(const Step& step, const Step* next) {
    Arguments arguments(step, folder_);
    const std::string verb = arguments.word();
    if (isOneOf(verb, {"file", "bytes", "copy"})) {
        prepareFiles(verb, arguments);
    } else if (isOneOf(verb, {"folder", "select", "set", "type", "tick", "untick", "list", "mark", "current"})) {
        touchPanel(verb, arguments);
    } else if (isOneOf(verb, {"clipboard", "locale", "setting", "reply", "answer"})) {
        prepareHost(verb, arguments);
    } else if (verb == "run") {
        // The next line is compared as text, with only its outer blanks trimmed. With two blanks
        // between the words it would not be recognised, and a failed command would end the case at
        // the run step.
        run(arguments.word(), next && trim(next->line) == "expect error");
    } else if (verb == "expect") {
        expect(arguments);
    } else {
        throw Error("there is no step " + verb);
    }
    // This comes after the step has acted, since only then is it known which words and block it
    // took. A step with a word too many fails, but its effect stays.
    arguments.requireAllUsed();
}

void Player::prepareFiles(const std::string& verb, Arguments& arguments) {
    if (verb == "copy") {
        // The source is found beside the scenario file, the target in the case's folder.
        const fs::path source = fs::path(home_) / arguments.word();
        const fs::path target = inCaseFolder(arguments.word());
        fs::create_directories(target.parent_path());
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        // The copy takes over the source's permissions, so a read-only source would give a file
        // that the command under test could not write.
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    } else {
        const Path path = inCaseFolder(arguments.word());
        // "file" writes the block with CR LF after each row, so rows x and y make 6 bytes. "bytes"
        // writes the rest of the line and adds nothing.
        writeBytes(path, verb == "file" ? asLines(arguments.block()) : arguments.text());
    }
}

void Player::touchPanel(const std::string& verb, Arguments& arguments) {
    if (verb == "folder") {
        const Path folder = locate(inCaseFolder(arguments.word()));
        // Without this check canonical would throw a less helpful error for a missing folder.
        if (!folderExists(folder)) throw Error("there is no folder " + folder);
        Dir1_Change(bench_, fs::canonical(folder));
    } else if (verb == "select") {
        select(arguments);
    } else if (verb == "set") {
        // The control's name must be read before the text. In a single assignment the right side
        // would be evaluated first, and text() would take the whole rest of the line, name
        // included.
        std::string& control = textControl(arguments.word());
        control = arguments.text();
    } else if (verb == "type") {
        const std::string name = arguments.word();
        const PanelBox& box = textControlNamed(name);
        // "type" goes through the panel and is refused for a box that does not keep typed text,
        // while "set" puts a value into a control directly.
        if (!box.keepsWhatIsTyped()) throw Error("one cannot type text into " + name);
        bench_.panel.type(box.text, arguments.text());
    } else if (verb == "list") {
        bench_.list.clear();
        for (const std::string& row : arguments.block()) bench_.list.add(row);
    } else if (verb == "mark") {
        mark(arguments);
    } else if (verb == "current") {
        List1_Click(bench_, listRow(arguments.word()));
    } else {
        const std::string name = arguments.word();
        const auto option = checkBox(name);
        if (!option) throw Error("there is no check box " + name);
        bench_.setTicked(*option, verb == "tick");
    }
}

void Player::prepareHost(const std::string& verb, Arguments& arguments) {
    if (verb == "clipboard") {
        host_.clipboardText = arguments.text();
    } else if (verb == "locale") {
        host_.localeName = arguments.word();
        useLocale(localeNamed(host_.localeName));
    } else if (verb == "setting") {
        // As with "set", two statements make sure that the key is read before the value.
        std::string& value = host_.settings[arguments.word()];
        value = arguments.text();
    } else if (verb == "reply") {
        // The line gives a part of the address and the block gives the body, its rows joined
        // without a final line end. An empty part fits every address.
        host_.replies.push_back({arguments.text(), join(arguments.block(), "\n")});
    } else {
        // Braces evaluate their items from left to right, so the button's word is taken before the
        // rest of the line.
        host_.answers.push_back({buttonNamed(arguments.word()), arguments.text()});
    }
}

void Player::select(Arguments& arguments) {
    // Earlier steps may have written files since the list was last read.
    bench_.files.refresh();
    std::vector<std::string> names;
    while (!arguments.empty()) {
        const std::string name = arguments.word();
        // A name with a slash first moves the panel to the file's folder, and only then is the
        // bare file name looked up in the list.
        if (name.find('/') != npos) Dir1_Change(bench_, fs::canonical(folderOf(locate(inCaseFolder(name)))));
        const std::string* listed = bench_.files.find(fileNameOf(name));
        if (!listed) throw Error("the file list does not show " + name);
        names.push_back(*listed);
    }
    // All names go into one click, so they form one selection. Without any names the click gets an
    // empty one.
    File1_Click(bench_, names);
}

void Player::mark(Arguments& arguments) {
    const auto markAll = [&](bool marked) {
        for (std::size_t row = 0; row < bench_.list.size(); ++row) bench_.list.setMarked(row, marked);
    };
    // Old marks go first, so that afterwards just the named rows are marked. "mark" alone clears
    // them all.
    markAll(false);
    while (!arguments.empty()) {
        const std::string word = arguments.word();
        word == "all" ? markAll(true) : bench_.list.setMarked(listRow(word), true);
    }
}

void Player::run(const std::string& name, bool errorIsExpected) {
    const Handler handler = findHandler(name);
    if (!handler) throw Error("there is no command " + name);
    // Expectations after this step must see only what this command shows and requests.
    host_.messages.clear();
    host_.requests.clear();
    const Stopwatch stopwatch;
    lastOutcome_ = bench_.start(handler);
    if (times_) *times_ << "time " << name << ' ' << formatFixed(stopwatch.seconds(), 4, '.') << std::endl;

    // This is tested before the outcome, so that the box without an answer is named as the cause.
    if (host_.unansweredBox) throw Error("no answer for the box: " + escaped(*host_.unansweredBox));
    if (lastOutcome_ == Outcome::Failed && !errorIsExpected) {
        throw Error(name + " ended through its error trap: " + escaped(host_.messages.back()));
    }
    // An answer with a text must have been taken, or the case expected a box that never came. One
    // without a text fits any box with its button and may stay unused.
    for (const auto& answer : host_.answers) {
        if (!answer.used && !answer.text.empty()) throw Error("no box took the answer for: " + escaped(answer.text));
    }
    host_.answers.clear();
    host_.replies.clear();
}

// An absolute name replaces the folder, as fs::path joins paths that way.
Path Player::inCaseFolder(const std::string& name) const { return fs::path(folder_) / name; }

// Scenarios count rows from 1: "3" gives index 2, while "0" and a number beyond the last row are
// errors.
std::size_t Player::listRow(const std::string& number) const {
    const std::int64_t row = toInteger(number);
    if (row < 1 || row > std::ssize(bench_.list)) throw Error("The List has no row " + number);
    return row - 1;
}

// The table entry holds a pointer to a member, which is applied here to this player's own panel.
// The reference lets "set" write to the control.
std::string& Player::textControl(const std::string& name) { return bench_.panel.*textControlNamed(name).text; }

const PanelBox& Player::textControlNamed(const std::string& name) {
    const PanelBox* box = panelBoxNamed(name);
    if (!box) throw Error("there is no control " + name);
    return *box;
}

std::optional<Option> Player::checkBox(std::string_view name) {
    if (!isOneOf(name, {"Check1", "Check2", "Check3", "Check4"})) return std::nullopt;
    // The last digit gives the value, "Check1" 0 and "Check4" 3, so this relies on Option listing
    // its first four values in the order of the check boxes.
    return static_cast<Option>(name.back() - '1');
}

}  // namespace corvilan
