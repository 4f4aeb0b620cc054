#pragma once

#include <any>
#include <initializer_list>
#include <list>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/line_reader.h"
#include "common/line_writer.h"
#include "common/stopwatch.h"
#include "shell/file_browser.h"
#include "shell/host.h"
#include "shell/panel.h"
#include "shell/the_list.h"

namespace corvilan {

class Workbench;

using Handler = void (*)(Workbench&);

enum class Outcome {
    Completed,
    Cancelled,
    Stopped,  ///< by Cancel at a box after finished work, which it kept
    Refused,  ///< with an information box in the command's own words
    Failed,   ///< through the error trap
};

/// What a command may change that outlives it. A Cancel puts it back whole, so a value added here is put back too.
struct CommandState {
    Path CurrentFile;       ///< the file last clicked or made
    std::string TagPrefix;  ///< of the field that Prep was last asked for
    bool NumericWithinDoc = false;
    std::mt19937_64 random;  ///< never seeded: every run of the program draws the same numbers

    bool operator==(const CommandState&) const = default;
};

/// What outlives a command.
struct WorkbenchState : CommandState {
    Path StartFolder;  ///< the process's folder at the start
};

/// The seconds of a command's work, as its final text shows them: from its construction, without the time that the
/// user spent at boxes meanwhile, the description among them.
class WorkTime {
public:
    explicit WorkTime(const Workbench& bench);

    double seconds() const;
    /// Whole seconds, as the commands report them.
    std::string secondsText() const { return formatFixed(seconds(), 0); }

private:
    const Workbench& bench_;
    Stopwatch running_;
    double atBoxesBefore_;
};

/// The window without its widgets, and the frame in which commands run. A command leaves early by throwing
/// Cancelled, a Refusal or an Error (common/errors.h).
class Workbench {
public:
    /// Shows the process's current folder.
    explicit Workbench(Host& host);

    Panel panel;
    FileBrowser files;
    TheList list;
    WorkbenchState state;

    /// What a command asks of it happens after the description that waits (describe).
    Host& host() {
        showDescription();
        return host_;
    }

    // Running commands

    /// The long work of the running command, made when the host starts it: the command passes it to the readers,
    /// writers, sorters and loops that do its work (common/long_work.h). Outside a command it gives no turns.
    LongWork& work() {
        showDescription();
        return *work_;
    }

    /// For the host: runs the command unless one is running. Failed means that it, or a command that it called,
    /// came to the error trap.
    Outcome start(Handler handler);
    bool isRunning() const { return !frames_.empty(); }

    /// Whether the running command is a step of another one, which relies on its result.
    bool isCalled() const { return frames_.size() > 1; }

    /// For a command: runs another one whole, with its own boxes, files and error trap.
    Outcome call(Handler handler);

    /// The running command's trap shows this text, and the description on the line below it.
    void setTrapText(std::string_view text) { frame().trapText = text; }

    // Asking and telling

    /// OK or Cancel. Cancel ends the command. The box waits until the command goes beyond opening its inputs and
    /// what a Cancel puts back unseen: another box, anything it asks of the host, an output, the data folder, long
    /// work, a turn of the event loop (which shows the panel), a called command, or its end. So a check that fails
    /// before then, such as an output that would replace an input, refuses without having asked anything.
    void describe(std::string_view text);

    /// Yes, No or Cancel. Cancel ends the command.
    bool ask(std::string_view question);

    bool askYesNo(std::string_view question);
    void inform(std::string_view text, Icon icon = Icon::None);

    /// Any box: true for OK and Yes. Cancel ends the command.
    bool confirm(const MessageBox& box);

    /// Any box. Cancel is an answer like the others.
    Answer show(const MessageBox& box);

    /// The seconds that boxes waited for the user, since the program started.
    double secondsAtBoxes() const { return secondsAtBoxes_; }

    /// A box after finished work, which asks whether to go on. Cancel stops the command there and keeps that work:
    /// the command then ends with what it has, and says in The Box what it kept.
    Answer askAfterWork(const MessageBox& box);

    /// OK or Cancel after finished work: false for Cancel, which stops the command and keeps that work.
    bool goOn(std::string_view question) {
        return askAfterWork({std::string(question), Buttons::OkCancel}) != Answer::Cancel;
    }

    /// Asks only if the file exists. Cancel ends the command.
    void confirmOverwrite(const Path& path);

    /// Call it for each row: makeText runs, and fills The Box, only about twenty times a second. So a text that must
    /// be there at the end needs setBox.
    template <class MakeText>
    void progress(MakeText makeText) {
        work_->keepAlive();
        if (std::exchange(progressIsDue_, false)) setBox(makeText());
    }

    /// Puts a fixed text into The Box, and about twenty times a second how far the work has come behind it, as the
    /// readers, sorters and long loops report it to work(): "Sorting 41%". That goes on until The Box is
    /// next set. The text changes nothing of the share: that is the stages' (LongWork::Stages), so that the
    /// percentage of a command rises once from its start to its end, whatever texts its phases show.
    void phase(std::string text);

    /// A phase of work that may take long in a command that shows nothing of it. Where the running command has put a
    /// text of its own into The Box, the phase keeps that text and adds how far the work has come. Otherwise it shows
    /// `text` with it, and gives The Box back its text when it ends unless The Box has been set meanwhile. Where The
    /// Box already shows a phase, that phase goes on.
    class PassingPhase {
    public:
        PassingPhase(Workbench& bench, std::string text);
        ~PassingPhase();
        PassingPhase(const PassingPhase&) = delete;
        PassingPhase& operator=(const PassingPhase&) = delete;

    private:
        Workbench& bench_;
        std::string text_;  ///< empty where a phase was shown already
        std::string shownBefore_;
    };

    // The panel

    /// As the command put it there: while a phase is shown, without how far it has come.
    const std::string& box() const { return phaseText_.empty() ? panel.Text1 : phaseText_; }
    /// The label that shows the current file or folder, empty until one is clicked; commands also leave a word there.
    const std::string& fileLabel() const { return panel.Label1; }
    void setFileLabel(std::string text) { panel.Label1 = std::move(text); }
    void setBox(std::string text) {
        panel.Text1 = std::move(text);
        phaseText_.clear();
        ++boxChanges_;
    }
    const std::string& oldTag() const { return panel.Text3; }
    void setOldTag(std::string_view tag) { panel.Text3 = tag; }
    const std::string& newTag() const { return panel.Text4; }
    const std::string& unitType() const { return panel.Combo1; }
    void setUnitType(std::string_view type) { panel.Combo1 = type; }
    const std::string& fieldKind() const { return panel.Combo3; }
    void setFieldKind(std::string_view kind) { panel.Combo3 = kind; }
    NumberBox minNumber() { return {panel, &Panel::Text2}; }
    NumberBox maxNumber() { return {panel, &Panel::MaxNumber}; }
    NumberBox anyNumber() { return {panel, &Panel::AnyNum}; }
    bool isTicked(Option option) const { return panel.isTicked(option); }
    void setTicked(Option option, bool ticked) { panel.setTicked(option, ticked); }

    /// "Type new file name here", as a path or as text to compare with or write into a file.
    const Path& typedPath() const { return panel.DirPath; }
    void setTypedPath(std::string path) { panel.DirPath = std::move(path); }
    std::string typedText() { return typedIn(typedTextEncoding(), panel.DirPath); }

    /// What the user types reaches a command in this encoding: that of the file that the command reads, the current
    /// one; where that file is ASCII, that of the rows that The List took from a file; and else Windows-1252.
    Encoding typedTextEncoding();

    // Names. Those that need a selected or current file are an Error without one. Where the file list selects
    // nothing, the current file stands for the selected one: a result in another folder, or one that the list's file
    // type hides, is then the base of the derived names, and they lie beside it.

    std::string selectedName() const;
    Path selectedFile() const;

    /// All that the file list selects, in its order.
    std::vector<Path> selectedFiles() const;
    Path currentFile() const;

    /// Makes the selected file the current one, and returns it.
    Path useSelectedFile() { return state.CurrentFile = selectedFile(); }

    /// A file of the browser's folder.
    Path inFolder(std::string_view name) const { return locate(joinPath(files.folder(), name)); }

    /// The derived name: Data.DOC and "out" give data.out, and "new.doc" gives data.new.doc.
    Path derivedPath(std::string_view ending) const { return withEnding(selectedFile(), ending); }

    /// The selected file's name up to and including its first dot, as it is spelled, and the ending, beside it.
    Path pathFromFirstDot(std::string_view ending) const;

    /// A file of the user's data folder, which is made if it is missing.
    Path inDataFolder(std::string_view name);

    // Files. Open every input before any output: only then is no output touched when an input is refused, and no
    // input taken for an output. The writers belong to the running command, whose end closes them.

    LineReader read(const Path& path, LineFeeds lineFeeds = LineFeeds::Refused);
    InputFile readBytes(const Path& path);

    /// Counts a file as an input without opening it.
    void protect(const Path& path) { frame().inputs.push_back(path); }

    /// One of the two ways to check outputs first, with writeAll. Before its first box, be it a question, a phase,
    /// long work or the opening of another output, a command names here the inputs that it has not read yet, which
    /// then count as read, and the outputs that it opens after that box. So an output that would replace an input is
    /// refused before any box. An input read already counts, so the first list may be empty.
    void checkFilesFirst(std::initializer_list<Path> inputs, std::initializer_list<Path> outputs) {
        checkFilesFirst(std::span(inputs), std::span(outputs));
    }
    /// The same for lists made at run time.
    void checkFilesFirst(std::span<const Path> inputs, std::span<const Path> outputs);
    bool isInput(const Path& path) const;

    /// Checks the path and writes a new file, which takes the place of the old one when it is closed: at the latest
    /// when the command ends. Cancel and the window's closing leave the old one, and so do the error trap and a
    /// Refusal; after those, a new file keeps what was written, and neither leaves one that holds nothing.
    LineWriter& write(const Path& path);

    /// The same for the typed path, where being an input is a Refusal.
    void checkTypedOutput() const;
    LineWriter& writeTyped(WriteMode mode = WriteMode::Create);

    /// For outputs that are opened together, with nothing between: checks all the paths before it creates the first
    /// file, and returns the writers in the same order. A lone output needs no more than write.
    template <class... Paths>
    std::tuple<std::conditional_t<true, LineWriter&, Paths>...> writeAll(const Paths&... paths) {
        (checkOutput(paths), ...);
        return {write(paths)...};
    }

    /// Writes a replacement, for an input too. It takes the file's place when it is closed, or is dropped if the
    /// command ends in any way but completing.
    LineWriter& rewrite(const Path& path);

    /// For a command that is meant to take its own kind of file.
    LineWriter& writeOrRewrite(const Path& path) { return isInput(path) ? rewrite(path) : write(path); }

    /// Where a closed output of the running command, or of a command that it called, replaced a file, that file takes
    /// the output's place again. False, with nothing changed, where the output replaced none.
    bool putBackReplacedFile(const Path& path);

    // Ends. Each of them first closes the running command's writers, if one is running.

    /// Refreshes the file list and, if it shows the file, selects it (which makes it the current file) and previews it.
    void Selectfilnamnet(const Path& path);

    /// The usual end: Selectfilnamnet, and the final text in The Box.
    void showResult(const Path& path, std::string finalText);

    /// Like showResult, but a file that the file list does not show is previewed all the same.
    void showEvenIfHidden(const Path& path, std::string finalText);

    /// Refreshes the file list and makes the file the current one: the list selects it where it shows it, and
    /// nothing where the file lies in another folder. Returns false, with no file made current, where the file is
    /// missing or the list's file type hides it.
    bool selectFile(const Path& path);

    /// Replaces The List by the file's first lines.
    void preview(const Path& path);

    /// Replaces The List by the rows. The rows of a called command wait for the end of the command that the host
    /// started: they are a step on its way, and are shown only if The List is then as it was when they came, as the
    /// result of the whole.
    void showRows(std::span<const std::string_view> rows);

    void refreshFiles();

    /// The end of some commands that write to a typed path: a result in another folder is the current file, and
    /// otherwise the first file of the list is.
    void refreshAndSelectFirst(const Path& result);

    void closeOutputs();

    // Settings

    std::string setting(std::string_view key);

    /// An empty value is an Error that names the setting and its file.
    std::string requiredSetting(std::string_view key);

    /// State that belongs to one subsystem and outlives its commands.
    template <class State>
    State& stateOf() {
        for (std::any& kept : subsystemStates_) {
            if (auto* found = std::any_cast<State>(&kept)) return *found;
        }
        return subsystemStates_.emplace_back().emplace<State>();
    }

private:
    /// An Error if the path is an input.
    void checkOutput(const Path& path) const;

    /// What The Box showed, and how: a command that has not done its work gives it back.
    struct BoxShown {
        std::string text;
        std::string phaseText;
        std::uint64_t changes = 0;
    };

    struct Frame {
        std::string trapText;
        bool stopped = false;  ///< at a box after finished work
        BoxShown boxBefore;    ///< when the command started
        std::vector<Path> inputs;
        FileJournal journal;  ///< of the outputs below, and of the commands that this one called
        std::list<LineWriter> outputs;
    };

    /// The running command's. Without one it is a std::logic_error.
    Frame& frame();

    /// What a Cancel puts back.
    struct Screen {
        Panel panel;
        TheList list;
        FileBrowser files;
        CommandState state;
    };

    Outcome runToItsEnd(Handler handler);

    /// Shows the description that waits, if one does. Cancel there ends the command.
    void showDescription() {
        if (description_) confirmDescription();
    }
    void confirmDescription();
    void leaveFrame();

    /// The Box shows what it showed before the running command, as if it had not started: after a Cancel of a called
    /// command, after a refusal in a box, and after the error trap where The Box showed a phase of work under way.
    void giveBackTheBox();

    /// Every file as it was, and the screen too. The Box shows what it showed before, but once the command had begun
    /// to write, a Box that holds no text the user typed says that every file is as it was.
    void putBack(const Screen& before);
    LineWriter& open(const Path& path, WriteMode mode);

    /// A command may leave another current file than the one that the file list selects. Then the list selects the
    /// current file, or nothing where it does not show that file, and Label1 names it. A file that is gone is no
    /// longer current.
    void settleCurrentFile();

    /// Whether the current file stands for the selected one.
    bool onlyCurrentFile() const { return files.focusedName().empty() && !state.CurrentFile.empty(); }

    /// Whether the file lies outside the folder that the file list shows.
    bool liesInAnotherFolder(const Path& path) const;
    bool makeCurrentInAnotherFolder(const Path& path);

    void showHowFarThePhaseIs();
    void showHeldRows();
    Outcome trap(std::string_view description);

    /// Puts the text that the user typed into the panel and The List in the encoding of the command's file.
    void encodeTypedText();
    void closeOutputsOfRefusedCommand();

    /// What the command has not closed yet leaves no trace.
    void abandonOutputs();

    Host& host_;
    std::list<Frame> frames_;
    FileJournal journal_;  ///< of the command that the host started: Cancel puts back all that it changed
    std::list<std::any> subsystemStates_;
    struct FileEncoding {
        Path path;
        std::uint64_t size = 0;
        std::time_t changed = 0;
        std::optional<Encoding> encoding;
    };
    FileEncoding lastFileEncoding_;  ///< a file is read once, and again only after a change
    LongWork idleWork_;
    LongWork* work_ = &idleWork_;
    bool progressIsDue_ = false;
    std::string phaseText_;  ///< of the phase that The Box shows, if it shows one
    std::uint64_t boxChanges_ = 0;
    struct HeldRows {
        std::vector<std::string> rows;
        std::uint64_t listRevision;  ///< of The List when they came
    };
    std::optional<HeldRows> heldRows_;        ///< of a called command, for the end
    std::optional<std::string> description_;  ///< of the running command, not shown yet
    double secondsAtBoxes_ = 0;
    /// Shows a box, and counts the time that it waits.
    Answer waitFor(const MessageBox& box);
    bool trapped_ = false;
    bool openedOutputs_ = false;  ///< since the host's command started
};

/// The Box after a Cancel that put everything back.
inline constexpr std::string_view cancelledText = "Cancelled: every file is as it was.";

/// The usual final text.
inline std::string lookAt(const Path& path) { return "Look at: " + path; }

/// The final text of the commands that have the blank before the colon.
inline std::string lookAtWithBlankFirst(const Path& path) { return "Look at :" + path; }

}  // namespace corvilan
