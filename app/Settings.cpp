// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "IniDocument.h"
#include "TypedColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The application title, which also names the per-user folder and file.
const QString ProductName = QStringLiteral("Huespotter");

} // namespace

QString ReplaceExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return info.dir().filePath((dot < 0 ? name : name.left(dot)) + extension);
}

bool IsOnRemovableMedium(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) return false;
    // A partition has its disk one level up, and the disk carries the flag.
    const QString device =
        QStringLiteral("/sys/dev/block/%1:%2").arg(major(status.st_dev)).arg(minor(status.st_dev));
    for (const QString& flag : {device + "/removable", device + "/../removable"}) {
        QFile file(flag);
        if (file.open(QIODevice::ReadOnly)) return file.read(1) == "1";
    }
    return false;
}

TSettingsLocation TSettingsLocation::ForThisProcess() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) configHome = QDir::homePath() + QStringLiteral("/.config");
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome)) dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return {QCoreApplication::applicationFilePath(), arguments, configHome, IsOnRemovableMedium,
            dataHome};
}

QString TSettingsLocation::StoredHistoryFile() const {
    return QDir(QDir(DataHome).filePath(ProductName)).filePath(QStringLiteral("history.txt"));
}

QString TSettingsLocation::UserFolder() const {
    return QDir(ConfigHome).filePath(ProductName);
}

QString TSettingsLocation::SettingsFile() const {
    const QString beside = ReplaceExtension(ProgramPath, QStringLiteral(".ini"));
    const bool portable =
        (IsOnRemovableDrive && IsOnRemovableDrive(ProgramPath)) || QFileInfo(beside).isFile() ||
        Arguments.contains(QStringLiteral("-ini")) || Arguments.contains(QStringLiteral("/ini"));
    if (portable) return beside;
    return QDir(UserFolder()).filePath(ProductName + QStringLiteral(".cfg"));
}

int ReadInteger(const TIniDocument& ini, const char* key, int fallback) {
    const auto value = ParseInteger(ini.ReadString(SettingsSection, key, ""));
    return value ? *value : fallback;
}

bool ReadBoolean(const TIniDocument& ini, const char* key, bool fallback) {
    const std::string value = ini.ReadString(SettingsSection, key, "");
    return value.empty() ? fallback : value.front() == '1';
}
