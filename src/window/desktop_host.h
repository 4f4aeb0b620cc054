#pragma once

#include <functional>

#include <QMessageBox>
#include <QPointer>

#include "platform/http_client.h"
#include "shell/host.h"

namespace corvilan {

/// The host of a workbench that has a window.
class DesktopHost : public Host {
public:
    DesktopHost(QWidget& window, std::function<void()> showWorkbench)
        : window_(window), showWorkbench_(std::move(showWorkbench)) {}

    /// The message box that is up, if any. Qt does not take it for modal, or the window could not be closed while it
    /// is up: the window itself ignores the user meanwhile.
    QMessageBox* openBox() const { return openBox_; }

    /// From now on, whatever waits throws Interrupted.
    void interrupt();

    Answer show(const MessageBox& box) override;
    void turn() override;
    void setBusyPointer(bool busy) override;
    void beep() override;
    void closeWindow() override;
    std::string clipboard() override;
    void setClipboard(std::string_view text) override;
    std::string fetch(LongWork& work, const std::string& address) override { return http_.get(work, address); }
    std::optional<std::string> setting(std::string_view key) override;
    Path settingsFile() override;

    /// Looks for the file beside the program, in the data folder and in the folder where the program was started,
    /// and hands it to the desktop.
    void openHelp(const Path& file, int context) override;
    void openInViewer(const std::string& address) override;

    void startProgram(const Program& program) override;
    int runProgram(LongWork& work, const Program& program) override;
    std::string dateAndTime(std::time_t time) override;

private:
    void endIfInterrupted() const;

    QWidget& window_;
    std::function<void()> showWorkbench_;
    HttpClient http_;
    QPointer<QMessageBox> openBox_;
    bool pointerIsBusy_ = false;
    bool interrupted_ = false;
};

}  // namespace corvilan
