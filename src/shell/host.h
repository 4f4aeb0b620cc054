#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/long_work.h"
#include "common/paths.h"

namespace corvilan {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class Icon { None, Information, Exclamation, Critical };

/// The lines of the text are joined by CR.
struct MessageBox {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::string title = "corvilan";
    std::optional<Answer> defaultAnswer;  ///< the first button unless given
};

/// An outside program, started by its full path and never through a shell.
struct Program {
    Path path;
    std::vector<std::string> arguments;
    Path folder;        ///< its working folder
    std::string input;  ///< all of its standard input
};

/// Everything that the workbench needs of the world outside it, but for files. A failure is an Error. Whatever waits
/// keeps the window alive, and throws Interrupted if the window is closed meanwhile.
class Host {
public:
    virtual ~Host() = default;

    virtual Answer show(const MessageBox& box) = 0;

    /// Shows the workbench as it is now and lets the event loop run.
    virtual void turn() = 0;
    /// How often a command gives the turn: about twenty times a second for a window.
    virtual LongWork::Clock::duration turnInterval() const { return LongWork::usualInterval; }
    /// Told of the stages of a command's work as each piece of it ends (LongWork::watchStages); usually none.
    virtual LongWork::Stages::Watcher stageWatcher() const { return {}; }
    virtual void setBusyPointer(bool busy) = 0;
    virtual void beep() = 0;
    virtual void closeWindow() = 0;

    /// What the user copied, in UTF-8, with lines that end at CR or CR LF.
    virtual std::string clipboard() = 0;

    /// Rows of The List, whose lines end at CR.
    virtual void setClipboard(std::string_view text) = 0;

    /// The body of the reply to a GET request. An error's description never holds the address, which may hold a key.
    /// The wait keeps the window alive through `work`.
    virtual std::string fetch(LongWork& work, const std::string& address) = 0;

    /// What the user has set, or a default that depends on the machine.
    virtual std::optional<std::string> setting(std::string_view key) = 0;
    virtual Path settingsFile() = 0;

    /// Context number 0 is the table of contents. Without the help file, the user guide opens.
    virtual void openHelp(const Path& file, int context) = 0;

    /// Hands a web address, or a file's path or URL, to the desktop, which shows it in its viewer.
    virtual void openInViewer(const std::string& address) = 0;

    virtual void startProgram(const Program& program) = 0;

    /// Waits for the program, keeping the window alive through `work`, and returns its exit status.
    virtual int runProgram(LongWork& work, const Program& program) = 0;

    /// The locale's short date and time.
    virtual std::string dateAndTime(std::time_t time) = 0;
};

}  // namespace corvilan
