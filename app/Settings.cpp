// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "Desktop.h"
#include "FileWriting.h"
#include "GUILang.h"
#include "IniDocument.h"
#include "TypedColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <stdexcept>
#include <tuple>

namespace {

// The application title, which also names the per-user folder and file.
const QString ProductName = QStringLiteral("Huespotter");

constexpr const char* CloseQuestionValueName = "{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}";
constexpr const char* DontShowAgainSection = "DontShowAgain";

// Far above any settings file a person keeps: over a million lines of "Key=Value".
constexpr qint64 SettingsSizeLimit = qint64(64) << 20;

// The whole file as an INI document; a missing file reads as empty, and so does anything but a
// regular file, which is never opened (a FIFO would wait for a writer forever). Nothing when
// the file is there but cannot be read, is over the limit or does not fit into memory.
std::optional<TIniDocument> ReadIniFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return TIniDocument();
    try {
        TFileRead file = ReadWholeFile(path, SettingsSizeLimit);
        if (file.Status != TFileRead::Read) return std::nullopt;
        QByteArray& bytes = file.Bytes;
        // An editor may have saved the file with a byte-order mark, which would hide "[Main]".
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        return TIniDocument(std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

QString WriteIniFile(const QString& path, const TIniDocument& ini) {
    switch (WriteFileAtomically(path, QByteArray::fromStdString(ini.Text(NativeLineBreak())), true,
                                SettingsSizeLimit)) {
    case TWriteResult::Written:
        return {};
    case TWriteResult::TooLarge:
        return TooLargeToWriteMessage(path, SettingsSizeLimit);
    case TWriteResult::FolderNotCreated:
        return QStringLiteral("Could not create directory \"%1\"")
            .arg(QFileInfo(path).absolutePath());
    case TWriteResult::FileNotWritten:
        break;
    }
    return QStringLiteral("Unable to create file \"%1\"").arg(path);
}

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
    if (IsPortable()) return ReplaceExtension(ProgramPath, QStringLiteral(".history.txt"));
    return QDir(QDir(DataHome).filePath(ProductName)).filePath(QStringLiteral("history.txt"));
}

QString TSettingsLocation::UserFolder() const {
    return QDir(ConfigHome).filePath(ProductName);
}

bool TSettingsLocation::IsPortable() const {
    return (IsOnRemovableDrive && IsOnRemovableDrive(ProgramPath)) ||
           QFileInfo(ReplaceExtension(ProgramPath, QStringLiteral(".ini"))).isFile() ||
           Arguments.contains(QStringLiteral("-ini")) || Arguments.contains(QStringLiteral("/ini"));
}

QString TSettingsLocation::SettingsFile() const {
    if (IsPortable()) return ReplaceExtension(ProgramPath, QStringLiteral(".ini"));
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

namespace {
constexpr int ZoomOffItem = 3;
constexpr int ZoomItems = 3; // the items that magnify, before the one that turns it off
} // namespace

int ZoomItemOfState(int zoomState) {
    return zoomState >= 1 && zoomState <= ZoomItems ? zoomState - 1 : ZoomOffItem;
}

int ZoomStateOfItem(int zoomItem) {
    return zoomItem >= 0 && zoomItem < ZoomItems ? zoomItem + 1 : 0;
}

bool IsStoredPickingArea(int pickingArea) {
    return pickingArea >= 0 && pickingArea <= 2;
}

TMainSettings ReadMainSettings(const TIniDocument& ini) {
    TMainSettings s;
    s.NumberOfColours = ReadInteger(ini, "NumberOfColours", s.NumberOfColours);
    const int chart = ReadInteger(ini, "ColorChart", s.ColorChart);
    if (chart >= 0 && chart < DisplayTypeCount) s.ColorChart = chart;
    s.Hotkey = std::uint16_t(ReadInteger(ini, "Hotkey", s.Hotkey) & 0xFFFF);
    s.ZoomState = ReadInteger(ini, "ZoomState", s.ZoomState);
    s.EnableOnTop = ReadBoolean(ini, "EnableOnTop", s.EnableOnTop);
    s.Expand = ReadBoolean(ini, "Expand", s.Expand);
    s.MixMode = ReadInteger(ini, "MixMode", s.MixMode);
    s.ShowHashInHtml = ReadBoolean(ini, "ShowHashInHtml", s.ShowHashInHtml);
    s.KeepHistory = ReadBoolean(ini, "KeepHistory", s.KeepHistory);
    s.ShortcutsAdviceGiven = ReadBoolean(ini, "ShortcutsAdviceGiven", s.ShortcutsAdviceGiven);
    s.PickingArea = ReadInteger(ini, "PickingArea", s.PickingArea);
    s.VisionDeficiency = ReadInteger(ini, "VisionDeficiency", s.VisionDeficiency);
    s.VisionSeverity = ReadInteger(ini, "VisionSeverity", s.VisionSeverity);
    s.Language = QString::fromStdString(
        ini.ReadString(SettingsSection, "Language", s.Language.toStdString()));
    return s;
}

void WriteMainSettings(const TMainSettings& s, TIniDocument& ini) {
    const auto write = [&ini](const char* key, const QString& value) {
        ini.WriteString(SettingsSection, key, value.toStdString());
    };
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool value) { return QString(value ? u'1' : u'0'); };
    write("ColorChart", number(s.ColorChart));
    write("Hotkey", number(s.Hotkey));
    write("ZoomState", number(s.ZoomState));
    write("EnableOnTop", flag(s.EnableOnTop));
    write("Expand", flag(s.Expand));
    write("Language", s.Language);
    write("MixMode", number(s.MixMode));
    write("ShowHashInHtml", flag(s.ShowHashInHtml));
    write("NumberOfColours", number(s.NumberOfColours));
    if (IsStoredPickingArea(s.PickingArea)) write("PickingArea", number(s.PickingArea));
    write("KeepHistory", flag(s.KeepHistory));
    if (s.ShortcutsAdviceGiven) write("ShortcutsAdviceGiven", flag(true));
    const TMainSettings defaults;
    for (const auto& [key, value, fallback] :
         {std::tuple{"VisionDeficiency", s.VisionDeficiency, defaults.VisionDeficiency},
          std::tuple{"VisionSeverity", s.VisionSeverity, defaults.VisionSeverity}})
        if (value != fallback || ini.FindValue(SettingsSection, key)) write(key, number(value));
}

TMainSettings TSettingsStore::Load() {
    const std::optional<TIniDocument> read = ReadIniFile(Location_.SettingsFile());
    // Defaults stand in for what could not be read, so the file must not get them at exit.
    FileKept_ = !read;
    return ReadMainSettings(read.value_or(TIniDocument()));
}

QString TSettingsStore::UnreadableText() const {
    QString text = Language().Translate(
        QStringLiteral("The settings file %s cannot be read. Huespotter uses its default "
                       "settings and leaves the file unchanged."));
    if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
        text.replace(at, 2, QDir::toNativeSeparators(Location_.SettingsFile()));
    return text;
}

QString TSettingsStore::Save(const TMainSettings& settings) const {
    if (FileKept_) return {}; // the user was told as the window started
    const QString path = Location_.SettingsFile();
    std::optional<TIniDocument> read = ReadIniFile(path);
    if (!read) return UnreadableText();
    try {
        WriteMainSettings(settings, *read);
    } catch (const std::invalid_argument& error) {
        return QString::fromUtf8(error.what());
    }
    return WriteIniFile(path, *read);
}

QString TSettingsStore::ChoicesFile() const {
    return QDir(Location_.UserFolder()).filePath(QStringLiteral("DontShowAgain.cfg"));
}

bool TSettingsStore::IsCloseQuestionSuppressed() const {
    const std::optional<TIniDocument> choices = ReadIniFile(ChoicesFile());
    return choices && choices->ReadString(DontShowAgainSection, CloseQuestionValueName, "") == "1";
}

void TSettingsStore::SuppressCloseQuestion() const {
    std::optional<TIniDocument> choices = ReadIniFile(ChoicesFile());
    // A file that cannot be read is not written over.
    if (!choices) return;
    choices->WriteString(DontShowAgainSection, CloseQuestionValueName, "1");
    WriteIniFile(ChoicesFile(), *choices);
}
