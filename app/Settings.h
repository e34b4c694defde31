// SPDX-License-Identifier: MIT
// Where the settings file lives and how its values read.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class TIniDocument;

/** Decides where the settings file is: beside the program, or per user. */
struct TSettingsLocation {
    /** The program file; the file beside it is this path with the extension ".ini". */
    QString ProgramPath;
    /** The command line, without the program. */
    QStringList Arguments;
    /** The per-user folder of settings (UserConfigHome). */
    QString ConfigHome;
    /** Whether a path lies on a removable medium; replaceable so that tests can say yes. */
    std::function<bool(const QString&)> IsOnRemovableDrive;
    /** The per-user folder of data (UserDataHome). */
    QString DataHome;

    /** The process's own facts. */
    static TSettingsLocation ForThisProcess();

    /** The settings file to read and write now. */
    QString SettingsFile() const;
    /** The per-user folder of the program's files. */
    QString UserFolder() const;
    /** The history kept between sessions: history.txt in the program's per-user data folder. */
    QString StoredHistoryFile() const;
};

/** The path with the extension after the last dot of its file name replaced (or appended). */
QString ReplaceExtension(const QString& path, const QString& extension);

/** A 32-bit integer by the program's integer syntax; the fallback for empty or invalid text. */
int ReadInteger(const TIniDocument& ini, const char* key, int fallback);
/** True when the value starts with "1"; the fallback for an empty value. */
bool ReadBoolean(const TIniDocument& ini, const char* key, bool fallback);

/** The section every setting lives in. */
inline constexpr const char* SettingsSection = "Main";
