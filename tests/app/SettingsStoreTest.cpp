// SPDX-License-Identifier: MIT
// The settings store on its own: the file's keys to the plain settings and back, and the kept
// choice of the close question, without a window.
#include "GUILang.h"
#include "IniDocument.h"
#include "Settings.h"
#include "TestFilesQt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class SettingsStore : public testing::Test {
protected:
    void SetUp() override { Language().SelectLanguage("English"); }

    TSettingsLocation Location() const {
        return {Folder.filePath("bin/huespotter"),
                {},
                Folder.filePath("config"),
                nullptr,
                Folder.filePath("data")};
    }
    QString File() const { return Folder.filePath("config/Huespotter/Huespotter.cfg"); }

    QTemporaryDir Folder;
};

TEST_F(SettingsStore, EverySettingGoesToItsKeyAndComesBack) {
    TMainSettings changed;
    changed.NumberOfColours = 54;
    changed.ColorChart = dtCMYK;
    changed.Hotkey = 0x6050;
    changed.ZoomState = 0;
    changed.EnableOnTop = true;
    changed.Expand = true;
    changed.Language = "Deutsch";
    changed.MixMode = 2;
    changed.ShowHashInHtml = false;
    changed.KeepHistory = true;
    changed.ShortcutsAdviceGiven = true;
    changed.PickingArea = 2;
    WriteBytes(File(), "[Other]\nKept=yes\n\n[Main]\nUnknown=1\n");

    TSettingsStore store(Location());
    store.Load();
    EXPECT_EQ(store.Save(changed), "");
    EXPECT_EQ(ReadBytes(File()),
              "[Other]\nKept=yes\n\n[Main]\nUnknown=1\nColorChart=8\nHotkey=24656\n"
              "ZoomState=0\nEnableOnTop=1\nExpand=1\nLanguage=Deutsch\nMixMode=2\n"
              "ShowHashInHtml=0\nNumberOfColours=54\nPickingArea=2\nKeepHistory=1\n"
              "ShortcutsAdviceGiven=1\n");

    const TMainSettings read = TSettingsStore(Location()).Load();
    EXPECT_EQ(read.NumberOfColours, 54);
    EXPECT_EQ(read.ColorChart, dtCMYK);
    EXPECT_EQ(read.Hotkey, 0x6050);
    EXPECT_EQ(read.ZoomState, 0);
    EXPECT_TRUE(read.EnableOnTop);
    EXPECT_TRUE(read.Expand);
    EXPECT_EQ(read.Language, "Deutsch");
    EXPECT_EQ(read.MixMode, 2);
    EXPECT_FALSE(read.ShowHashInHtml);
    EXPECT_TRUE(read.KeepHistory);
    EXPECT_TRUE(read.ShortcutsAdviceGiven);
    EXPECT_EQ(read.PickingArea, 2);
}

// Files of before the choice keep their bytes; once made, the choice is written, normal too.
TEST_F(SettingsStore, TheColourVisionIsWrittenOnceChosen) {
    const struct {
        const char* Name;
        std::string Before;
        int Deficiency, Severity;
        std::string Written; // the vision's lines
    } cases[] = {
        {"never chosen", "[Main]\nKeepHistory=0\n", 0, 10, ""},
        {"a deficiency of full severity", "", 2, 10, "VisionDeficiency=2\n"},
        {"a severity", "", 1, 3, "VisionDeficiency=1\nVisionSeverity=3\n"},
        {"back to normal vision", "[Main]\nVisionDeficiency=4\n", 0, 10, "VisionDeficiency=0\n"},
        {"back to full severity", "[Main]\nVisionDeficiency=1\nVisionSeverity=3\n", 1, 10,
         "VisionDeficiency=1\nVisionSeverity=10\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TIniDocument ini(c.Before);
        TMainSettings settings = ReadMainSettings(ini);
        settings.VisionDeficiency = c.Deficiency;
        settings.VisionSeverity = c.Severity;
        WriteMainSettings(settings, ini);
        std::string written;
        for (const char* key : {"VisionDeficiency", "VisionSeverity"})
            if (const auto value = ini.FindValue(SettingsSection, key))
                written += std::string(key) + "=" + *value + "\n";
        EXPECT_EQ(written, c.Written);
        const TMainSettings read = ReadMainSettings(ini);
        EXPECT_EQ(read.VisionDeficiency, c.Deficiency);
        EXPECT_EQ(read.VisionSeverity, c.Severity);
    }
}

TEST_F(SettingsStore, ValuesThatCannotBeReadGiveTheDefaults) {
    const struct {
        const char* Name;
        std::string Main;
        std::function<void(const TMainSettings&)> Check;
    } cases[] = {
        {"no file", "",
         [](const TMainSettings& s) {
             const TMainSettings defaults;
             EXPECT_EQ(s.NumberOfColours, defaults.NumberOfColours);
             EXPECT_EQ(s.ColorChart, dtHTML);
             EXPECT_EQ(s.Hotkey, 0x8058);
             EXPECT_EQ(s.ZoomState, 1);
             EXPECT_TRUE(s.ShowHashInHtml);
             EXPECT_EQ(s.Language, "NoSuchLanguage");
             EXPECT_EQ(s.PickingArea, 0);
             EXPECT_FALSE(s.ShortcutsAdviceGiven);
         }},
        {"a notation beyond the list", "ColorChart=23\n",
         [](const TMainSettings& s) { EXPECT_EQ(s.ColorChart, dtHTML); }},
        {"a negative notation", "ColorChart=-1\n",
         [](const TMainSettings& s) { EXPECT_EQ(s.ColorChart, dtHTML); }},
        {"text for a number", "NumberOfColours=many\n",
         [](const TMainSettings& s) { EXPECT_EQ(s.NumberOfColours, 18); }},
        {"a hotkey beyond 16 bits keeps its low bits", "Hotkey=$18058\n",
         [](const TMainSettings& s) { EXPECT_EQ(s.Hotkey, 0x8058); }},
        {"an empty flag", "ShowHashInHtml=\n",
         [](const TMainSettings& s) { EXPECT_TRUE(s.ShowHashInHtml); }},
        {"a flag that is not 1", "EnableOnTop=yes\n",
         [](const TMainSettings& s) { EXPECT_FALSE(s.EnableOnTop); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(File());
        if (!c.Main.empty()) WriteBytes(File(), "[Main]\n" + c.Main);
        TSettingsStore store(Location());
        c.Check(store.Load());
        EXPECT_FALSE(store.FileKept());
    }
}

TEST_F(SettingsStore, StoredNotationNumbersKeepTheirMeaning) {
    const struct {
        const char* Stored;
        TDisplayType Notation;
    } cases[] = {
        {"0", dtHTML}, {"4", dtHSV}, {"8", dtCMYK}, {"9", dtLab}, {"22", dtCssName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        WriteBytes(File(), std::string("[Main]\nColorChart=") + c.Stored + "\n");
        EXPECT_EQ(TSettingsStore(Location()).Load().ColorChart, c.Notation);
    }
}

TEST_F(SettingsStore, AFileThatCannotBeReadIsNeverWritten) {
    // Sparse: over the limit without taking the room.
    WriteBytes(File(), "[Main]\nHotkey=1\n");
    ASSERT_TRUE(QFile(File()).resize(qint64(65) << 20));
    TSettingsStore store(Location());
    EXPECT_EQ(store.Load().Hotkey, 0x8058);
    EXPECT_TRUE(store.FileKept());
    EXPECT_TRUE(store.UnreadableText().contains(QDir::toNativeSeparators(File())));
    EXPECT_EQ(store.Save(TMainSettings()), "");
    EXPECT_EQ(QFileInfo(File()).size(), qint64(65) << 20);
    std::ifstream file(File().toStdString(), std::ios::binary);
    std::string start(16, '\0');
    file.read(start.data(), 16);
    EXPECT_EQ(start, "[Main]\nHotkey=1\n");
}

TEST_F(SettingsStore, WritingFailuresNameTheirPath) {
    TSettingsStore store(Location());
    store.Load();
    TMainSettings lineBreak;
    lineBreak.Language = "two\nlines";
    EXPECT_FALSE(store.Save(lineBreak).isEmpty()) << "a value that would not read back";
    EXPECT_FALSE(QFile::exists(File()));

    WriteBytes(Folder.filePath("config/Huespotter"), "a file where the folder should be");
    EXPECT_EQ(store.Save(TMainSettings()),
              "Could not create directory \"" + Folder.filePath("config/Huespotter") + "\"");
}

TEST_F(SettingsStore, TheCloseQuestionsChoiceIsKeptBesideTheSettings) {
    const TSettingsStore store(Location());
    EXPECT_FALSE(store.IsCloseQuestionSuppressed());
    store.SuppressCloseQuestion();
    EXPECT_TRUE(TSettingsStore(Location()).IsCloseQuestionSuppressed());
    EXPECT_EQ(ReadBytes(Folder.filePath("config/Huespotter/DontShowAgain.cfg")),
              "[DontShowAgain]\n{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}=1\n");
}

} // namespace
