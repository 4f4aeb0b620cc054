/*
 * Serves a running command with what it needs from the desktop: message boxes, the pointer, the
 * clipboard, help and other programs. A command runs on the same thread as the window, so show()
 * and turn() handle events while the command is still on the call stack. Closing the window sets a
 * flag through interrupt(), and these two turn it into an Interrupted exception that unwinds the
 * command. The flag is never cleared, so after that each of them throws again.
 */
#include "window/desktop_host.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QUrl>

#include "common/errors.h"
#include "common/text.h"
#include "platform/programs.h"
#include "platform/settings_file.h"
#include "platform/system_locale.h"
#include "window/screen_text.h"

namespace corvilan {
namespace {

/// A longer text would push the buttons off the screen.
constexpr std::size_t longestMessage = 2'500;

// Each answer needs a button of its own, since show() finds the answer by going through the same
// mapping again.
QMessageBox::StandardButton buttonFor(Answer answer) {
    switch (answer) {
        case Answer::Ok: return QMessageBox::Ok;
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
        case Answer::Cancel: break;
    }
    return QMessageBox::Cancel;
}

/// The first is the usual default, and the last is what closing the box means.
std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
        case Buttons::YesNo: return {Answer::Yes, Answer::No};
        case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::Ok: break;
    }
    // The list is never empty, so front() and back() are valid for every caller. With Ok alone,
    // closing the box counts as Ok.
    return {Answer::Ok};
}

QMessageBox::Icon iconFor(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Critical: return QMessageBox::Critical;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The buttons have to be added before the default and the escape button are set, because Qt looks
// both up among those already in the box.
void fill(QMessageBox& dialog, const MessageBox& box) {
    const std::vector<Answer> answers = answersOf(box.buttons);
    dialog.setWindowTitle(shownText(box.title));
    dialog.setIcon(iconFor(box.icon));
    // Qt would otherwise guess the format, and a message that quotes something like a tag could
    // show as rich text.
    dialog.setTextFormat(Qt::PlainText);
    // A text of 2500 is shown whole; one of 2501 loses its last and gets the ellipsis.
    dialog.setText(shownWithPaths(box.text.substr(0, longestMessage)) + (box.text.size() > longestMessage ? "…" : ""));
    for (const Answer answer : answers) dialog.addButton(buttonFor(answer));
    dialog.setDefaultButton(buttonFor(box.defaultAnswer.value_or(answers.front())));
    dialog.setEscapeButton(buttonFor(answers.back()));
}

}  // namespace

void DesktopHost::interrupt() {
    interrupted_ = true;
    // Rejecting the box ends the event loop in show(), which then finds the flag set and throws.
    // The pointer turns null by itself when the box is destroyed.
    if (openBox_) openBox_->reject();
}

void DesktopHost::endIfInterrupted() const {
    if (interrupted_) throw Interrupted{};
}

// Blocks the command, but not the window, until the box is closed, and throws Interrupted if the
// window is closed before or meanwhile.
Answer DesktopHost::show(const MessageBox& box) {
    endIfInterrupted();
    showWorkbench_();
    const bool wasBusy = pointerIsBusy_;
    // The busy pointer holds for the whole application and would also lie over the box that waits
    // for a click.
    setBusyPointer(false);

    QMessageBox dialog(&window_);
    fill(dialog, box);
    dialog.setModal(false);
    QEventLoop waiting;
    // Connected before the box is shown, so that its end cannot be missed.
    QObject::connect(&dialog, &QDialog::finished, &waiting, &QEventLoop::quit);
    openBox_ = &dialog;
    dialog.show();
    waiting.exec(QEventLoop::DialogExec);

    // Comes before the pointer is made busy again: an interrupted command does not go on, and
    // nothing would reset the pointer.
    endIfInterrupted();
    setBusyPointer(wasBusy);
    const std::vector<Answer> answers = answersOf(box.buttons);
    for (const Answer answer : answers) {
        if (dialog.clickedButton() == dialog.button(buttonFor(answer))) return answer;
    }
    // No button was clicked, so the last answer counts: Cancel for YesNoCancel, No for YesNo.
    return answers.back();
}

void DesktopHost::turn() {
    showWorkbench_();
    QCoreApplication::processEvents();
    // Checked after the events, since one of them may have closed the window.
    endIfInterrupted();
}

void DesktopHost::setBusyPointer(bool busy) {
    // Qt stacks override cursors, and each one set needs one restore. Acting only on a change
    // keeps the stack at one at most: true, true, false sets once and restores once.
    if (std::exchange(pointerIsBusy_, busy) == busy) return;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void DesktopHost::beep() { QApplication::beep(); }

// Leads to the window's closeEvent(), which calls interrupt(), so the calling command ends at its
// next show() or turn().
void DesktopHost::closeWindow() { window_.close(); }

std::string DesktopHost::clipboard() { return enteredText(QGuiApplication::clipboard()->text()); }

void DesktopHost::setClipboard(std::string_view text) { QGuiApplication::clipboard()->setText(shownText(text)); }

std::optional<std::string> DesktopHost::setting(std::string_view key) { return userSetting(key); }

Path DesktopHost::settingsFile() { return settingsFilePath(); }

void DesktopHost::openHelp(const Path& file, int context) {
    const Path programFolder = QCoreApplication::applicationDirPath().toStdString();
    const Path dataFolder = setting("data-folder").value_or("");
    for (const Path& folder : {programFolder, dataFolder, QDir::currentPath().toStdString()}) {
        const Path path = locate(joinPath(folder, file));
        if (!FileExist(path)) continue;
        QUrl topic = QUrl::fromLocalFile(asQString(path));
        // Context 33 gives an address that ends in #33, and 0 opens the file without a topic.
        if (context != 0) topic.setFragment(QString::number(context));
        // The first file found decides: if it cannot be opened, the other folders are not tried.
        if (!QDesktopServices::openUrl(topic)) throw Error("The desktop has no program that opens " + path + '.');
        return;
    }
    // None of the folders has the file. The context is not passed on here.
    openInViewer(setting("help.url").value_or(""));
}

void DesktopHost::openInViewer(const std::string& address) {
    // Without a scheme the address is taken for a local file, relative to the current folder.
    const QUrl url = QUrl::fromUserInput(asQString(address), QDir::currentPath(), QUrl::AssumeLocalFile);
    if (!url.isValid() || !QDesktopServices::openUrl(url)) {
        throw Error("The desktop has no program that opens " + address + '.');
    }
}

void DesktopHost::startProgram(const Program& program) { startDetached(program); }

int DesktopHost::runProgram(LongWork& work, const Program& program) { return runAndWait(work, program); }

std::string DesktopHost::dateAndTime(std::time_t time) { return shortDateAndTime(time, userLocaleName("LC_TIME")); }

}  // namespace corvilan
