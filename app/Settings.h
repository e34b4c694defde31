// SPDX-License-Identifier: MIT
// Where the settings file lives, how its values read, and the store that reads and writes them.
#pragma once

#include "ColorText.h"

#include <QString>
#include <QStringList>
#include <cstdint>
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

    /** True when the settings live beside the program (removable drive, .ini there, -ini). */
    bool IsPortable() const;
    /** The settings file to read and write now. */
    QString SettingsFile() const;
    /** The per-user folder of the program's files. */
    QString UserFolder() const;
    /**
     * The history kept between sessions: beside the program as huespotter.history.txt where
     * the settings are, else history.txt in the program's per-user data folder.
     */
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

/** The window's settings as the settings file keeps them, each under the key of its name. */
struct TMainSettings {
    int NumberOfColours = 18;      // 6, 18, 36 or 54; any other number checks none
    int ColorChart = dtHTML;       // the notation's index, within the notations
    std::uint16_t Hotkey = 0x8058; // Alt+X
    int ZoomState = 1;             // 1, 2, 3: 3x, 9x, 15x; any other number: no magnifier
    bool EnableOnTop = false;
    bool Expand = false;
    QString Language = QStringLiteral("NoSuchLanguage");
    int MixMode = 0;
    bool ShowHashInHtml = true;
    bool KeepHistory = false;
    bool ShortcutsAdviceGiven = false; // written only once given: other desktops' files stay
    int PickingArea = 0; // 0, 1, 2: 1, 3 or 5 pixels; any other number: none, not written
    // Written once chosen, so that files of before keep their bytes until then.
    int VisionDeficiency = 0; // 0 normal, 1 protan, 2 deutan, 3 tritan, 4 achromatopsia
    int VisionSeverity = 10;  // in tenths, 1 to 10
};

/**
 * The stored number of a menu choice and the place of its item in the menu, both ways: the zoom
 * (items 3x, 9x, 15x, off; stored 1, 2, 3, anything else off) and the sample area (items and
 * stored numbers 0, 1, 2). A place of -1 stands for no item checked.
 */
int ZoomItemOfState(int zoomState);
int ZoomStateOfItem(int zoomItem);
bool IsStoredPickingArea(int pickingArea);

/** The settings in the document, defaults for what it lacks or cannot be read as a value. */
TMainSettings ReadMainSettings(const TIniDocument& ini);
/** Writes the settings into the document; std::invalid_argument for a value it cannot keep. */
void WriteMainSettings(const TMainSettings& settings, TIniDocument& ini);

/** The settings file and the kept choice of the close question, at their location. */
class TSettingsStore {
public:
    explicit TSettingsStore(TSettingsLocation location) : Location_(std::move(location)) {}

    const TSettingsLocation& Location() const { return Location_; }
    /**
     * The settings in the file; the defaults when it cannot be read, and then the file is kept
     * as it is: Save writes nothing.
     */
    TMainSettings Load();
    /** True when the last Load could not read the file. */
    bool FileKept() const { return FileKept_; }
    /** Says that the settings file cannot be read and is left alone. */
    QString UnreadableText() const;
    /** Writes the settings into the file, keeping its other keys; the error text, or empty. */
    QString Save(const TMainSettings& settings) const;

    /** True when the user chose not to be asked the close question again. */
    bool IsCloseQuestionSuppressed() const;
    /** Keeps that choice; one that cannot be kept only means the question comes again. */
    void SuppressCloseQuestion() const;

private:
    QString ChoicesFile() const;

    TSettingsLocation Location_;
    bool FileKept_ = false;
};
