/*
 * Finds, makes and reads the user's settings file. Both public functions go through preparedFile,
 * so even a lookup may create the file or narrow its permissions. machineDefault supplies the
 * defaults that depend on the computer, both for the remarks in a new file and as the fallback of
 * a lookup.
 */
#include "platform/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include "common/text.h"
#include "shell/settings.h"

namespace corvilan {
namespace {

constexpr QFile::Permissions userOnly = QFile::ReadOwner | QFile::WriteOwner;

QDir ownFolderIn(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location) + "/corvilan";
}

QString guideAddress() {
    const QDir installed(QCoreApplication::applicationDirPath() + "/" CORVILAN_INSTALLED_DOCS);
    // The guide installed with the program comes first; the source folder serves where there is
    // none.
    const QDir docs = installed.exists("guide.md") ? installed : QDir(CORVILAN_SOURCE_DOCS);
    return QUrl::fromLocalFile(QDir::cleanPath(docs.filePath("guide.md"))).toString();
}

std::optional<std::string> machineDefault(std::string_view key) {
    if (key == "data-folder") return ownFolderIn(QStandardPaths::GenericDataLocation).path().toStdString();
    if (key == "help.url") return guideAddress().toStdString();
    return std::nullopt;
}

QByteArray blankSettings() {
    std::string text =
        "; Corvilan's settings. Write a value after its \"=\" as it is, without quotes.\n"
        "; A setting without a value has its default. A change holds from the next command on.\n\n";
    for (const Setting& setting : knownSettings()) {
        // The default is only shown in a remark, while the key's own line stays blank, so the
        // setting keeps following the default until the user fills it in.
        const std::string fallback = machineDefault(setting.key).value_or(std::string(setting.defaultValue));
        if (!fallback.empty()) appendTo(text, "; default: ", fallback, '\n');
        appendTo(text, setting.key, " =\n");
    }
    return QByteArray::fromStdString(text);
}

/// Where the file cannot be made, the defaults hold.
QString preparedFile() {
    const QDir folder = ownFolderIn(QStandardPaths::GenericConfigLocation);
    QFile file(folder.filePath("corvilan.ini"));
    if (file.exists()) {
        if (file.permissions() & (QFile::ReadGroup | QFile::ReadOther)) file.setPermissions(userOnly);
    } else if (folder.mkpath(".") && file.open(QFile::WriteOnly | QFile::NewOnly, userOnly)) {
        // NewOnly makes the open fail if the file has appeared since the check, so this text
        // cannot replace settings that are already there.
        file.write(blankSettings());
    }
    return file.fileName();
}

}  // namespace

Path settingsFilePath() { return preparedFile().toStdString(); }

std::optional<std::string> userSetting(std::string_view key) {
    QFile file(preparedFile());
    // A missing file is no error: it stays unopened, atEnd is true at once and the default is
    // returned.
    if (file.exists() && !file.open(QFile::ReadOnly)) failOn(file.fileName().toStdString(), "opened");
    std::optional<std::string> value = machineDefault(key);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const qsizetype sign = line.indexOf('=');
        // Remarks need no test of their own: what stands before their "=" begins with ";" and so
        // equals no key.
        if (sign < 0 || !equalText(line.left(sign).trimmed().toStdString(), key)) continue;
        // Reading goes on after a match, so the last line with a value counts; a blank one does
        // not undo an earlier value.
        if (const QByteArray given = line.mid(sign + 1).trimmed(); !given.isEmpty()) value = given.toStdString();
    }
    return value;
}

}  // namespace corvilan
