// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "Desktop.h"
#include "IniDocument.h"
#include "TypedColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

TSettingsLocation TSettingsLocation::ForThisProcess() {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return {QCoreApplication::applicationFilePath(), arguments, UserConfigHome(),
            IsOnRemovableMedium, UserDataHome()};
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
