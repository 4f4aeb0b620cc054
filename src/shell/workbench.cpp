/*
 * Runs commands as a stack of frames, one command inside another, and gives them their files,
 * boxes and rows. start() copies the screen, call() pushes a frame, and runToItsEnd() turns the
 * way a handler leaves, by return or by exception, into an Outcome. Each frame's journal passes to
 * its caller's when the frame goes, so a Cancel of the outermost command can undo the files of the
 * commands it called. A description waits in description_ until a step needs the user's consent,
 * so such steps call showDescription() before anything else.
 */
#include "shell/workbench.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <new>
#include <stdexcept>

#include "common/large_pages.h"
#include "common/numbers.h"
#include "shell/panel_events.h"
#include "shell/settings.h"

namespace corvilan {
namespace {

constexpr std::string_view sameNames = "Can't have same names!";
constexpr std::string_view noFileSelected = "No file is selected.";
constexpr std::size_t previewLength = 501;

// Runs the action at the end of the scope, also while an exception passes. The destructor is
// noexcept, so an action that throws would end the program. Several in one scope run in reverse
// order of declaration.
template <class Action>
class OnExit {
public:
    explicit OnExit(Action action) : action_(action) {}
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() { action_(); }

private:
    Action action_;
};

}  // namespace

Workbench::Workbench(Host& host) : host_(host) { Form_Load(*this); }

Outcome Workbench::start(Handler handler) {
    // work_, journal_ and the flags reset below belong to one outermost command at a time.
    if (isRunning()) return Outcome::Cancelled;
    LongWork work(
        [this] {
            // Comes first in the turn: a Cancel here throws before The Box changes or the host
            // gets its turn.
            showDescription();
            progressIsDue_ = true;
            showHowFarThePhaseIs();
            host_.turn();
        },
        host_.turnInterval());
    work.watchStages(host_.stageWatcher());
    work_ = &work;
    // `work` is local to this method. Declared after it, this guard runs before it is destroyed,
    // so work_ never points to a dead object.
    const OnExit endWork([this] { work_ = &idleWork_; });
    host_.setBusyPointer(true);
    const OnExit restorePointer([this] { host_.setBusyPointer(false); });
    const Screen before{panel, list, files, state};  // freed after `reused` has given back what the command freed
    const ReusedMemory reused;
    progressIsDue_ = trapped_ = openedOutputs_ = false;
    const OnExit endPhase([this] { phaseText_.clear(); });
    encodeTypedText();
    try {
        const Outcome outcome = call(handler);
        // Held rows are settled before a refusal is handled, so rows shown here for a refused
        // command are taken back with the rest of The List.
        outcome == Outcome::Cancelled ? heldRows_.reset() : showHeldRows();
        if (outcome == Outcome::Cancelled) {
            putBack(before);
        } else if (outcome == Outcome::Refused) {
            // A refused command leaves The List, its marks and its current row as they were.
            if (list != before.list) list.putBack(before.list);
        }
        if (outcome != Outcome::Cancelled && !phaseText_.empty()) {
            // A phase tells of work under way. One that no final text followed is over, and The Box says no more of it.
            setBox(before.panel.Text1);
        }
        // From here the changed files stay. settleCurrentFile() follows because it asks which
        // files exist, and the undo in putBack() may have changed that.
        journal_.forget();
        settleCurrentFile();
        // A trap in a called command changes only the value returned here. What was put back or
        // kept above followed the outermost command's own outcome.
        return trapped_ ? Outcome::Failed : outcome;
    } catch (const Interrupted&) {
        // The frames are gone by now: as the exception passed, each leaveFrame() handed its
        // journal on, so journal_ covers the called commands too.
        heldRows_.reset();
        journal_.undo();
        return Outcome::Cancelled;
    }
}

void Workbench::putBack(const Screen& before) {
    // Asked before undo(), while the journal still tells whether anything was written.
    const bool hadBegunToWrite = openedOutputs_ || !journal_.empty();
    journal_.undo();
    panel = before.panel;
    if (list != before.list) list.putBack(before.list);
    files.putBack(before.files);
    // Assigns only the CommandState part, so StartFolder is left alone.
    static_cast<CommandState&>(state) = before.state;
    const TypedText* typed = panel.typed(&Panel::Text1);
    if (hadBegunToWrite && (!typed || typed->utf8().empty())) setBox(std::string(cancelledText));
}

void Workbench::settleCurrentFile() {
    Path& current = state.CurrentFile;
    if (current.empty()) return;
    const std::string* listed = files.find(fileNameOf(current));
    const bool exists = FileExist(current);
    const bool focused = listed && !files.focusedName().empty() && *listed == files.focusedName();
    if (!exists) {
        if (focused) files.select({});
        // Commands also leave other words in the label, so it is cleared only where it names the
        // missing file.
        if (panel.Label1 == current || sameName(panel.Label1, fileNameOf(current))) panel.Label1.clear();
        current.clear();
    } else if (listed && sameFile(current, inFolder(*listed))) {
        if (focused) return;
        // Moves the current file to the end of the selection without listing it twice, and keeps
        // the others: with b current, a, b, c becomes a, c, b.
        std::vector<std::string> selected = files.selectedNames();
        std::erase(selected, *listed);
        selected.push_back(*listed);
        files.select(selected);
        panel.Label1 = *listed;
    } else if (!files.focusedName().empty()) {
        files.select({});
        panel.Label1 = current;
    }
}

void Workbench::phase(std::string text) {
    // Has to come first, because setBox() clears phaseText_.
    setBox(text);
    phaseText_ = std::move(text);
}

Workbench::PassingPhase::PassingPhase(Workbench& bench, std::string text) : bench_(bench) {
    // Leaves text_ empty, which tells the destructor that the phase shown belongs to someone else.
    if (!bench_.phaseText_.empty()) return;
    shownBefore_ = bench_.box();
    // The counter differs from the frame's first value once this command has set The Box, even to
    // the same text.
    const bool showsItsOwnText = bench_.boxChanges_ != bench_.frame().boxBefore.changes;
    text_ = showsItsOwnText && !shownBefore_.empty() ? shownBefore_ : std::move(text);
    bench_.phase(text_);
}

Workbench::PassingPhase::~PassingPhase() {
    // Any setBox() since then has cleared phaseText_, so a match means that The Box still shows
    // this phase.
    if (!text_.empty() && bench_.phaseText_ == text_) bench_.setBox(std::move(shownBefore_));
}

// Writes Text1 directly, since setBox() would end the phase and count as a new text. A share of
// 0.4567 becomes 456.7, is cut to 456 and shown as 45.6%.
void Workbench::showHowFarThePhaseIs() {
    const std::optional<double> share = work_->share();
    if (phaseText_.empty() || !share) return;
    // Tenths, so that The Box moves at least once a second in a long command: a whole percent of Shared units on
    // 100,000 records lasts 1.3 to 1.5 s. Cut, not rounded, so that 100 is shown only at the end.
    panel.Text1 = concat(phaseText_, ' ', formatFixed(std::floor(*share * 1000) / 10, 1), '%');
}

Outcome Workbench::call(Handler handler) {
    showDescription();  // the caller's: its Cancel ends the caller
    frames_.emplace_back().boxBefore = {panel.Text1, phaseText_, boxChanges_};
    // Stands outside the try block, so the frame still exists when a catch below calls trap(),
    // which needs its outputs and trap text.
    const OnExit leave([this] { leaveFrame(); });
    try {
        return runToItsEnd(handler);
    } catch (const Error& error) {
        return trap(error.what());
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and show
        // the other text.
        return trap("There is not enough memory.");
    } catch (const std::exception& error) {
        return trap(concat("Something unexpected went wrong: ", error.what()));
    }
}

/// The caller, or the host's command, answers for what the ending command changed.
void Workbench::leaveFrame() {
    Frame& ending = frames_.back();
    // The writers hold a pointer to this frame's journal, so they go before it is handed on and
    // destroyed.
    ending.outputs.clear();
    (frames_.size() > 1 ? std::prev(frames_.end(), 2)->journal : journal_).takeOver(ending.journal);
    frames_.pop_back();
}

Workbench::Frame& Workbench::frame() {
    if (!isRunning()) throw std::logic_error("No command is running.");
    return frames_.back();
}

Outcome Workbench::runToItsEnd(Handler handler) {
    try {
        handler(*this);
        // The last moment for a waiting description: a Cancel here still finds the outputs open
        // and abandons them below.
        showDescription();
        closeOutputs();
        return frame().stopped ? Outcome::Stopped : Outcome::Completed;
    } catch (const Cancelled&) {
        description_.reset();
        abandonOutputs();
        if (isCalled()) {  // the host's command is put back by start()
            // Follows abandonOutputs(): that drops what is still open, and this undoes what was
            // already closed, by this command or those that it called.
            frame().journal.undo();
            giveBackTheBox();
        }
        return Outcome::Cancelled;
    } catch (const Refusal& refusal) {
        description_.reset();  // a refusal that comes first is all that the user is told
        closeOutputsOfRefusedCommand();
        if (refusal.shown == Refusal::Shown::InTheBox) {
            setBox(refusal.text);
        } else {
            giveBackTheBox();
            inform(refusal.text, Icon::Information);
        }
        return Outcome::Refused;
    } catch (const Interrupted&) {
        description_.reset();
        abandonOutputs();
        throw;
    }
}

Outcome Workbench::trap(std::string_view description) {
    trapped_ = true;
    description_.reset();
    // A file that the command was still replacing stays as it was, and a new one keeps what was written: one that
    // holds nothing is no result, and is not left behind.
    for (LineWriter& output : frame().outputs) {
        // Unlike after a refusal, a replacement is not tested for here by itself, only whether a
        // file would give way.
        if (output.replacesExistingFile() || output.isEmpty()) output.abandon();
    }
    frame().outputs.clear();
    if (!phaseText_.empty()) giveBackTheBox();  // the work under way stopped; a text of the command's own stays
    const std::string& fixedText = frame().trapText;
    inform(concat(fixedText, fixedText.empty() ? "" : "\r", description));
    return Outcome::Failed;
}

// Puts back the counter too, so the caller does not take the called command's texts for its own:
// with 4 at the start and 6 after two texts, it is 4 again.
void Workbench::giveBackTheBox() {
    const BoxShown& before = frame().boxBefore;
    panel.Text1 = before.text;
    phaseText_ = before.phaseText;
    boxChanges_ = before.changes;
}

void Workbench::abandonOutputs() {
    for (LineWriter& output : frame().outputs) output.abandon();
    frame().outputs.clear();
}

/// A refused command has not done its work: no file of the user's gives way to its outputs, and an output that it has
/// written nothing to leaves no empty file behind. A new one keeps what was written, as after the error trap.
void Workbench::closeOutputsOfRefusedCommand() {
    for (LineWriter& output : frame().outputs) {
        if (output.isReplacement() || output.replacesExistingFile() || output.isEmpty()) output.abandon();
    }
    // The caller has already dropped the waiting description, so closing can open no box here.
    closeOutputs();
    frame().outputs.clear();
}

bool Workbench::confirm(const MessageBox& box) {
    const Answer answer = show(box);
    if (answer == Answer::Cancel) throw Cancelled{};
    return answer != Answer::No;
}

Answer Workbench::askAfterWork(const MessageBox& box) {
    const Answer answer = show(box);
    // Only sets the flag that makes runToItsEnd() report Stopped. The handler has to look at the
    // answer itself and return.
    if (answer == Answer::Cancel) frame().stopped = true;
    return answer;
}

void Workbench::describe(std::string_view text) {
    // Outside a command no later step would show the text, so the box opens at once. Inside one,
    // an earlier description is asked first, because only one can wait.
    if (!isRunning()) return void(confirm({std::string(text), Buttons::OkCancel}));
    showDescription();
    description_ = text;
}

void Workbench::confirmDescription() {
    // Emptied before the box opens, so that neither a call back into showDescription() nor the
    // exception after a Cancel can lead to the same question again.
    const std::string text = *std::exchange(description_, std::nullopt);
    if (waitFor({text, Buttons::OkCancel}) == Answer::Cancel) throw Cancelled{};
}

Answer Workbench::show(const MessageBox& box) {
    showDescription();
    return waitFor(box);
}

Answer Workbench::waitFor(const MessageBox& box) {
    const Stopwatch waiting;
    // Counts the wait even if the host's box throws.
    const OnExit count([&] { secondsAtBoxes_ += waiting.seconds(); });
    return host_.show(box);
}

WorkTime::WorkTime(const Workbench& bench) : bench_(bench), atBoxesBefore_(bench.secondsAtBoxes()) {}

double WorkTime::seconds() const {
    // Subtracts only the waits since construction: 10 s running, with 4 s at boxes before and 7 s
    // now, gives 10 - (7 - 4) = 7 s.
    return std::max(0.0, running_.seconds() - (bench_.secondsAtBoxes() - atBoxesBefore_));
}

bool Workbench::ask(std::string_view question) { return confirm({std::string(question), Buttons::YesNoCancel}); }

bool Workbench::askYesNo(std::string_view question) { return confirm({std::string(question), Buttons::YesNo}); }

void Workbench::inform(std::string_view text, Icon icon) { show({std::string(text), Buttons::Ok, icon}); }

bool Workbench::putBackReplacedFile(const Path& path) { return frame().journal.putBackReplaced(path); }

void Workbench::confirmOverwrite(const Path& path) {
    if (FileExist(path)) describe("File " + path + " already exists - overwrite?");
}

std::string Workbench::selectedName() const {
    if (onlyCurrentFile()) return std::string(fileNameOf(state.CurrentFile));
    if (files.focusedName().empty()) throw Error(std::string(noFileSelected));
    return files.focusedName();
}

Path Workbench::selectedFile() const {
    // selectedName() drops the folder, and the current file may lie outside the browser's, so its
    // whole path is returned here.
    if (onlyCurrentFile()) return state.CurrentFile;
    return inFolder(selectedName());
}

std::vector<Path> Workbench::selectedFiles() const {
    std::vector<Path> selected;
    for (const std::string& name : files.selectedNames()) selected.push_back(inFolder(name));
    if (selected.empty() && onlyCurrentFile()) selected.push_back(state.CurrentFile);
    if (selected.empty()) throw Error(std::string(noFileSelected));
    return selected;
}

Path Workbench::currentFile() const {
    if (state.CurrentFile.empty()) throw Error(std::string(noFileSelected));
    return state.CurrentFile;
}

Path Workbench::pathFromFirstDot(std::string_view ending) const {
    const std::string name = selectedName();
    // "Data.v2.DOC" with the ending "out" gives "Data.out": everything after the first dot is
    // dropped, not just the last extension.
    const Path beside = concat(name.substr(0, name.find('.') + 1), ending);
    if (onlyCurrentFile()) return locate(joinPath(folderOf(state.CurrentFile), beside));
    return inFolder(beside);
}

Path Workbench::inDataFolder(std::string_view name) {
    // No journal records a folder made here, so the user is asked first, while a Cancel still
    // leaves nothing behind.
    showDescription();
    const Path folder = requiredSetting("data-folder");
    makeMissingFolders(folder);
    return locate(joinPath(folder, name));
}

LineReader Workbench::read(const Path& path, LineFeeds lineFeeds) { return LineReader(readBytes(path), lineFeeds); }

InputFile Workbench::readBytes(const Path& path) {
    protect(path);
    // Uses work_ and not work(), which would show the waiting description: opening an input must
    // not bring up the box.
    return InputFile(*work_, path);
}

bool Workbench::isInput(const Path& path) const {
    if (!isRunning()) return false;
    // Looks at the innermost frame only, so the inputs of a calling command do not count.
    for (const Path& input : frames_.back().inputs) {
        if (sameFile(input, path)) return true;
    }
    return false;
}

void Workbench::checkFilesFirst(std::span<const Path> inputs, std::span<const Path> outputs) {
    // All inputs are registered before the first output is checked, so a path in both lists is
    // refused.
    for (const Path& input : inputs) protect(input);
    for (const Path& output : outputs) checkOutput(output);
}

void Workbench::checkOutput(const Path& path) const {
    if (isInput(path)) throw Error(concat(sameNames, '\r', fileNameOf(path), " would be both read and written."));
}

LineWriter& Workbench::open(const Path& path, WriteMode mode) {
    showDescription();
    // A std::list keeps its elements in place, so the reference returned stays valid while further
    // outputs are opened, until the frame's outputs are cleared.
    LineWriter& writer = frame().outputs.emplace_back(*work_, path, mode, &frame().journal);
    openedOutputs_ = true;
    return writer;
}

LineWriter& Workbench::write(const Path& path) {
    checkOutput(path);
    return open(path, WriteMode::Create);
}

void Workbench::checkTypedOutput() const {
    if (isInput(typedPath())) throw Refusal{std::string(sameNames)};
}

LineWriter& Workbench::writeTyped(WriteMode mode) {
    checkTypedOutput();
    if (typedPath().empty()) throw Error("The box 'Type new file name here' is empty.");
    return open(typedPath(), mode);
}

// Skips checkOutput() on purpose, since the path may be one of the command's inputs.
LineWriter& Workbench::rewrite(const Path& path) { return open(path, WriteMode::Replace); }

void Workbench::showResult(const Path& path, std::string finalText) {
    Selectfilnamnet(path);
    setBox(std::move(finalText));
}

void Workbench::showEvenIfHidden(const Path& path, std::string finalText) {
    selectFile(path);
    preview(path);
    setBox(std::move(finalText));
}

void Workbench::Selectfilnamnet(const Path& path) {
    if (selectFile(path)) preview(path);
}

bool Workbench::selectFile(const Path& path) {
    refreshFiles();
    if (liesInAnotherFolder(path)) return makeCurrentInAnotherFolder(path);
    const std::string* name = files.find(fileNameOf(path));
    // find() goes by the name alone, so the whole paths are compared too.
    if (!name || !sameFile(path, inFolder(*name))) return false;
    File1_Click(*this, {*name});
    return true;
}

void Workbench::preview(const Path& path) {
    // The file may be one that this command has just written, and has to be complete before it is
    // read.
    closeOutputs();
    const LongWork::Piece glance(*work_, previewLength);  // too few lines to take a share of the work
    // Opened without read(), so a previewed file does not become an input that the command could
    // then no longer write.
    LineReader reader(InputFile(*work_, path), LineFeeds::Allowed);
    std::vector<std::string> lines;
    while (lines.size() < previewLength && !reader.atEnd()) lines.emplace_back(*reader.next());
    showRows(std::vector<std::string_view>(lines.begin(), lines.end()));
}

void Workbench::showRows(std::span<const std::string_view> rows) {
    if (frames_.size() < 2) {
        heldRows_.reset();
        return list.replace(rows);
    }
    // Copies the rows, because the views may end with the called command, and notes the revision
    // that showHeldRows() compares.
    heldRows_ = HeldRows{std::vector<std::string>(rows.begin(), rows.end()), list.revision()};
}

void Workbench::showHeldRows() {
    const std::optional<HeldRows> held = std::exchange(heldRows_, std::nullopt);
    // If the revision was 8 when the rows came and a later change made it 9, the newer List stays
    // and the held rows are dropped.
    if (!held || held->listRevision != list.revision()) return;
    list.replace(std::vector<std::string_view>(held->rows.begin(), held->rows.end()));
}

void Workbench::refreshFiles() {
    closeOutputs();
    files.refresh();
}

void Workbench::refreshAndSelectFirst(const Path& result) {
    refreshFiles();
    if (liesInAnotherFolder(result)) {
        makeCurrentInAnotherFolder(result);
    } else if (!files.names().empty()) {
        File1_Click(*this, {files.names().front()});
    }
}

bool Workbench::liesInAnotherFolder(const Path& path) const {
    const Path folder(folderOf(path));
    // A path without a folder counts as lying in the process's current folder.
    return !sameFile(folder.empty() ? "." : folder, files.folder());
}

/// The label shows the whole path, also of a file that was typed without its folder.
bool Workbench::makeCurrentInAnotherFolder(const Path& path) {
    if (!FileExist(path)) return false;
    files.select({});
    // Made absolute before it is normalised, so a leading ".." is resolved against the current
    // folder: "..\out\a.doc" in C:\work\in becomes C:\work\out\a.doc.
    state.CurrentFile = panel.Label1 = locate(std::filesystem::absolute(path).lexically_normal().string());
    return true;
}

void Workbench::closeOutputs() {
    if (!isRunning()) return;
    showDescription();
    // Replacements come last, so that no input is replaced by a command whose other output then fails.
    for (const bool replacements : {false, true}) {
        // Closed writers stay in the list, so the references that the command holds remain valid,
        // and a later call reaches them again.
        for (LineWriter& output : frame().outputs) {
            if (output.isReplacement() == replacements) output.close();
        }
    }
}

std::string Workbench::setting(std::string_view key) {
    // A value from the host wins even if it is empty. The default serves only where the host has
    // none.
    if (auto value = host_.setting(key)) return std::move(*value);
    for (const Setting& known : knownSettings()) {
        if (known.key == key) return std::string(known.defaultValue);
    }
    return "";
}

std::string Workbench::requiredSetting(std::string_view key) {
    std::string value = setting(key);
    // So a setting that the host gives as empty ends here, even if it has a default.
    if (value.empty()) throw Error(concat("The setting ", key, " has no value in ", host_.settingsFile(), '.'));
    return value;
}

}  // namespace corvilan
