/*
 * Starts other programs, to be left alone or waited for. Both ways build a Launch, which checks
 * the program and stores its input before anything runs, and both report a failed start through
 * its fail. They differ in how the process is started and in what the caller learns afterwards.
 */
#include "platform/programs.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include "common/errors.h"
#include "common/long_work.h"

namespace corvilan {
namespace {

QString qtPath(const Path& path) { return QFile::decodeName(path.c_str()); }

/// A process that is ready to start. Its input is a file, since a detached process can have no pipe.
class Launch {
public:
    explicit Launch(const Program& program) : path_(locate(program.path)) {
        const QFileInfo file(qtPath(path_));
        if (!file.isFile() || !file.isExecutable()) fail("it is missing or not executable");
        const auto size = static_cast<qint64>(program.input.size());
        // The flush matters: the program opens the file by its name and would miss bytes that are
        // still in this object's buffer.
        if (!input_.open() || input_.write(program.input.data(), size) != size || !input_.flush()) {
            fail("its input could not be written");
        }
        QStringList arguments;
        for (const std::string& argument : program.arguments) arguments << qtPath(argument);
        process.setProgram(file.absoluteFilePath());
        process.setArguments(arguments);
        process.setWorkingDirectory(qtPath(program.folder));
        process.setStandardInputFile(input_.fileName());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    [[noreturn]] void fail(const std::string& reason) const { throw Error(path_ + " could not be started: " + reason); }

    QProcess process;

private:
    Path path_;
    // Removed together with the Launch, which runAndWait therefore keeps until the program has
    // ended.
    QTemporaryFile input_;
};

}  // namespace

void startDetached(const Program& program) {
    Launch launch(program);
    if (!launch.process.startDetached()) launch.fail(launch.process.errorString().toStdString());
}

int runAndWait(LongWork& work, const Program& program) {
    Launch launch(program);
    // If keepAliveNow throws, the QProcess is destroyed on the way out, and that kills the
    // program.
    QProcess& process = launch.process;
    process.start();
    // -1 sets no time limit for the start. The wait after it goes in spells of 20 ms, with a
    // keepAliveNow after each one that ends without the program's end.
    if (!process.waitForStarted(-1)) launch.fail(process.errorString().toStdString());
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(20)) work.keepAliveNow();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace corvilan
