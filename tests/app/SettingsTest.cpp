// SPDX-License-Identifier: MIT
// The settings file, the two window states and the close question, through the real window.
#include "Desktop.h"
#include "MainWindowFixture.h"
#include "Mnemonics.h"
#include "TestFilesQt.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <sys/stat.h>

namespace {

TEST(SettingsLocation, BesideTheProgramOrPerUser) {
    QTemporaryDir folder;
    const QString program = folder.filePath("bin/huespotter");
    const QString beside = folder.filePath("bin/huespotter.ini");
    const QString perUser = folder.filePath("config/Huespotter/Huespotter.cfg");
    const struct {
        const char* Name;
        QStringList Arguments;
        bool Removable;
        bool IniExists;
        QString Expected;
    } cases[] = {
        {"nothing special", {}, false, false, perUser},
        {"the -ini switch", {"-x", "-ini"}, false, false, beside},
        {"the /ini switch", {"/ini"}, false, false, beside},
        {"a capital I does not count", {"-INI", "/Ini"}, false, false, perUser},
        {"an .ini file beside the program", {}, false, true, beside},
        {"a removable medium", {}, true, false, beside},
    };
    // The kept history lives where the settings do.
    const QString keptBeside = folder.filePath("bin/huespotter.history.txt");
    const QString keptPerUser = folder.filePath("data/Huespotter/history.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(beside);
        if (c.IniExists) WriteBytes(beside, "");
        const TSettingsLocation location{program, c.Arguments, folder.filePath("config"),
                                         [&c](const QString&) { return c.Removable; },
                                         folder.filePath("data")};
        EXPECT_EQ(location.SettingsFile(), c.Expected) << c.Name;
        EXPECT_EQ(location.StoredHistoryFile(), c.Expected == beside ? keptBeside : keptPerUser)
            << c.Name;
    }
    QFile::remove(beside);
    QDir().mkpath(beside);
    const TSettingsLocation location{
        program, {}, folder.filePath("config"), nullptr, folder.filePath("data")};
    EXPECT_EQ(location.SettingsFile(), perUser) << "a folder of that name is no settings file";
    EXPECT_EQ(location.StoredHistoryFile(), folder.filePath("data/Huespotter/history.txt"));
    EXPECT_EQ(ReplaceExtension("/a.b/prog", ".txt"), "/a.b/prog.txt");
    EXPECT_EQ(ReplaceExtension("/a/prog.exe", ".txt"), "/a/prog.txt");
}

TEST(UserFolders, ANameThatIsNoUtf8IsReachedAsItIsAndShownAsNearAsTextCan) {
    const QTemporaryDir folder;
    const QByteArray bytes = QFile::encodeName(folder.path()) + "/d\xFE";
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", bytes);
    const QString dataHome = UserDataHome();
    qputenv("XDG_DATA_HOME", saved);
    WriteBytes(dataHome + "/Huespotter/history.txt", "FF 80 00\r\n");
    EXPECT_EQ(ReadBytes(std::filesystem::path(bytes.toStdString() + "/Huespotter/history.txt")),
              "FF 80 00\r\n");
    EXPECT_EQ(ShownPaths("Unable to create file \"" + dataHome + "/Huespotter/history.txt\""),
              "Unable to create file \"" + QFile::decodeName(bytes) + "/Huespotter/history.txt\"");
    EXPECT_EQ(ShownPaths("no path in it"), "no path in it");
}

class Settings : public MainWindow {
public: // the case tables reach the fixture from lambdas
    QString File() const { return Home.filePath("Huespotter/Huespotter.cfg"); }

    // Closes the fixture's window (writing its settings) and opens a new one on the same files.
    void Restart() {
        OpenWindow(std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}), Location());
        RunEventLoopUntilIdle();
    }

    void RestartWith(const std::string& file) {
        Window.reset();
        WriteBytes(File(), file);
        ListedLanguages.clear();
        Restart();
    }

    QString Checked(QActionGroup* group) {
        return group->checkedAction() ? group->checkedAction()->objectName() : QString("none");
    }

    QActionGroup* GroupOf(const char* action) { return Action(action)->actionGroup(); }
};

TEST_F(Settings, AFirstStartUsesTheDefaultsAndWritesThemInOrder) {
    EXPECT_EQ(Window->GetNumberOfColors(), 18);
    EXPECT_EQ(Child<QComboBox>("cmbDisplayType")->currentIndex(), dtHTML);
    EXPECT_EQ(Window->GetHotkey(), 0x8058);
    EXPECT_EQ(Checked(GroupOf("acZoom3x")), "acZoom3x");
    EXPECT_FALSE(Action("acStayOnTop")->isChecked());
    EXPECT_TRUE(Window->IsCollapsed());
    EXPECT_EQ(Window->GetMixingMode(), 0);
    EXPECT_TRUE(Action("acShowHash")->isChecked());
    EXPECT_EQ(Checked(GroupOf("acColorPickingArea1Px")), "acColorPickingArea1Px");
    EXPECT_FALSE(QFile::exists(File()));

    Window.reset();
    EXPECT_EQ(ReadBytes(File()), "[Main]\nColorChart=0\nHotkey=32856\nZoomState=1\nEnableOnTop=0\n"
                                 "Expand=0\nLanguage=English\nMixMode=0\nShowHashInHtml=1\n"
                                 "NumberOfColours=18\nPickingArea=0\nKeepHistory=0\n");
}

TEST_F(Settings, StoredValuesAndWhatIsWrittenBack) {
    const struct {
        const char* Name;
        std::string Line;
        std::function<void(Settings&)> Check;
        std::string WrittenLine;
    } cases[] = {
        {"zoom 7 disables", "ZoomState=7",
         [](Settings& t) { EXPECT_EQ(t.Checked(t.GroupOf("acZoom3x")), "acZoomDisable"); },
         "ZoomState=0"},
        // Not written while none is checked, so the stored line stays as it was.
        {"area 7 checks none", "PickingArea=7",
         [](Settings& t) { EXPECT_EQ(t.Checked(t.GroupOf("acColorPickingArea1Px")), "none"); },
         "PickingArea=7"},
        {"hotkey 0 stays 0", "Hotkey=0", [](Settings& t) { EXPECT_EQ(t.Window->GetHotkey(), 0); },
         "Hotkey=0"},
        {"a hotkey above 65535 is cut", "Hotkey=100000",
         [](Settings& t) { EXPECT_EQ(t.Window->GetHotkey(), 100000 & 0xFFFF); }, "Hotkey=34464"},
        {"yes is false", "EnableOnTop=yes",
         [](Settings& t) { EXPECT_FALSE(t.Action("acStayOnTop")->isChecked()); }, "EnableOnTop=0"},
        {"1abc is true", "EnableOnTop=1abc",
         [](Settings& t) { EXPECT_TRUE(t.Action("acStayOnTop")->isChecked()); }, "EnableOnTop=1"},
        {"empty is the default", "ShowHashInHtml=",
         [](Settings& t) { EXPECT_TRUE(t.Action("acShowHash")->isChecked()); }, "ShowHashInHtml=1"},
        {"no # reaches the value texts", "ShowHashInHtml=0",
         [](Settings& t) { EXPECT_EQ(t.Window->HistoryRowText(0x0080FF), "FF8000"); },
         "ShowHashInHtml=0"},
        {"the notation reaches the value texts", "ColorChart=8",
         [](Settings& t) { EXPECT_EQ(t.Window->HistoryRowText(0x0080FF), "0 50 100 0"); },
         "ColorChart=8"},
        {"a number in hexadecimal", "ColorChart=$8",
         [](Settings& t) { EXPECT_EQ(t.Child<QComboBox>("cmbDisplayType")->currentIndex(), 8); },
         "ColorChart=8"},
        {"an unknown wheel size checks none", "NumberOfColours=5",
         [](Settings& t) { EXPECT_EQ(t.Window->GetNumberOfColors(), 0); }, "NumberOfColours=0"},
        {"mixing mode HSV", "MixMode=1",
         [](Settings& t) { EXPECT_EQ(t.Window->GetMixingMode(), 1); }, "MixMode=1"},
        {"a stored colour vision checks its item", "VisionDeficiency=3",
         [](Settings& t) { EXPECT_TRUE(t.Action("acVisionTritan")->isChecked()); },
         "VisionDeficiency=3"},
        {"an unknown colour vision is normal vision", "VisionDeficiency=9",
         [](Settings& t) { EXPECT_TRUE(t.Action("acVisionNormal")->isChecked()); },
         "VisionDeficiency=0"},
        {"a severity in tenths", "VisionSeverity=4",
         [](Settings& t) { EXPECT_TRUE(t.Action("acSeverity40")->isChecked()); },
         "VisionSeverity=4"},
        {"a severity beyond the tenths is full", "VisionSeverity=0",
         [](Settings& t) { EXPECT_TRUE(t.Action("acSeverity100")->isChecked()); },
         "VisionSeverity=10"},
        {"an empty language is English, without the dialog", "Language=",
         [](Settings& t) {
             EXPECT_EQ(Language().LanguageName(), "English");
             EXPECT_TRUE(t.ListedLanguages.empty());
         },
         "Language=English"},
        {"a stored language in any case", "Language=german",
         [](Settings& t) {
             const QString caption = WithoutMnemonic(t.Child<QAbstractButton>("bbCopy")->text());
             EXPECT_EQ(caption, Language().Translate("Copy Value"));
             EXPECT_NE(caption, "Copy Value");
         },
         "Language=german"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RestartWith("[Main]\n" + c.Line + "\n");
        c.Check(*this);
        Window.reset();
        const std::string written = ReadBytes(File());
        EXPECT_NE(written.find("\n" + c.WrittenLine + "\n"), std::string::npos) << c.Name << "\n"
                                                                                << written;
        Language().SelectLanguage("English");
    }
}

TEST_F(Settings, OtherSectionsAndKeysSurviveInOrder) {
    RestartWith("; kept\n[Before]\na=1\n\n[main]\nmine=x\nzoomstate=2\n[After]\nb=2\n");
    EXPECT_EQ(Checked(GroupOf("acZoom3x")), "acZoom9x") << "names match without regard to case";
    Window.reset();
    EXPECT_EQ(ReadBytes(File()),
              "; kept\n\n[Before]\na=1\n\n[main]\nmine=x\nzoomstate=2\n"
              "ColorChart=0\nHotkey=32856\nEnableOnTop=0\nExpand=0\n"
              "Language=English\nMixMode=0\nShowHashInHtml=1\n"
              "NumberOfColours=18\nPickingArea=0\nKeepHistory=0\n\n[After]\nb=2\n");
}

TEST_F(Settings, AByteOrderMarkDoesNotHideTheSection) {
    RestartWith("\xEF\xBB\xBF[Main]\nZoomState=3\n");
    EXPECT_EQ(Checked(GroupOf("acZoom3x")), "acZoom15x");
}

TEST_F(Settings, ExpandingSetsTheHeightAndIsKept) {
    auto* client = Child<QWidget>("pnClient");
    EXPECT_EQ(client->height(), 145);
    QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    EXPECT_FALSE(Window->IsCollapsed());
    EXPECT_EQ(client->height(), 374); // the line of colour differences under the gradient
    QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    EXPECT_EQ(client->height(), 145);
    QTest::mouseClick(Child<QPushButton>("bbExpand"), Qt::LeftButton);
    Restart();
    EXPECT_FALSE(Window->IsCollapsed());
    EXPECT_EQ(Child<QWidget>("pnClient")->height(), 374);
}

TEST_F(Settings, AFolderThatCannotBeMadeIsReported) {
    WriteBytes(Home.filePath("Huespotter"), "a file where the folder should be");
    Window.reset();
    EXPECT_EQ(Messages,
              QStringList({"Could not create directory \"" + Home.filePath("Huespotter") + "\""}));
}

TEST_F(Settings, ACloseSaysWhatCouldNotBeSavedWhileTheWindowStillShows) {
    WriteBytes(Home.filePath("Huespotter"), "a file where the folder should be");
    Window->AskToClose = [](const QString&, bool&) { return true; };
    bool shownOverTheWindow = false;
    Window->MessageHandler = [&](const QString& text, TfmColorPicker::TMessageKind) {
        Messages << text;
        shownOverTheWindow = Window->isVisible();
    };
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Messages,
              QStringList({"Could not create directory \"" + Home.filePath("Huespotter") + "\""}));
    EXPECT_TRUE(shownOverTheWindow);
    Window.reset();
    EXPECT_EQ(Messages.size(), 1) << "said once, not again as the window goes";
}

TEST_F(Settings, StayOnTopRegistersTheHotkeyAgain) {
    const std::size_t before = Sampler->HotkeyRequests.size();
    Action("acStayOnTop")->trigger();
    EXPECT_TRUE(Window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Window->isVisible());
    ASSERT_EQ(Sampler->HotkeyRequests.size(), before + 1);
    EXPECT_EQ(Sampler->HotkeyRequests.back().Key, 0x58);
    Action("acStayOnTop")->trigger();
    EXPECT_FALSE(Window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Settings, TheCloseQuestionUntilTheUserSaysNoMore) {
    QStringList asked;
    bool tick = false, answer = false;
    Window->AskToClose = [&](const QString& text, bool& dontAskAgain) {
        asked << text;
        dontAskAgain = tick;
        return answer;
    };
    EXPECT_FALSE(Window->close()) << "Cancel keeps the window";
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().startsWith("Are you sure you want to close Huespotter?"));

    tick = true;
    EXPECT_FALSE(Window->close()) << "ticked, but still Cancel";
    answer = true;
    EXPECT_TRUE(Window->FormCloseQuery());
    EXPECT_EQ(asked.size(), 2) << "once ticked, never asked again";
    Restart();
    Window->AskToClose = [&](const QString& text, bool&) {
        asked << text;
        return false;
    };
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(Settings, TheCloseQuestionAndQtsOwnTextsSpeakTheCurrentLanguage) {
    const struct {
        const char* Language;
        const char *DontAskAgain, *Cancel, *OpenTitle;
    } cases[] = {
        {"English", "Do not ask again", "Cancel", "Open"},
        {"German", "Nicht mehr fragen", "Abbrechen", "Öffnen"},
        {"Russian", "Больше не спрашивать", "Отмена", "Открыть"},
        {"Japanese", "今後は確認しない", "キャンセル", "開く"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        Language().SelectLanguage(c.Language);
        Window->ApplyLanguage();
        Window->AskToClose = nullptr;
        QStringList shown;
        AnswerOtherDialog = [&shown](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                shown << box->checkBox()->text()
                      << box->button(QMessageBox::Cancel)->text().remove('&');
                return int(QMessageBox::Cancel);
            }
            shown << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(Window->close());
        Action("acOpen")->trigger();
        EXPECT_EQ(shown, QStringList({QString::fromUtf8(c.DontAskAgain),
                                      QString::fromUtf8(c.Cancel), QString::fromUtf8(c.OpenTitle)}))
            << c.Language;
    }
    Language().SelectLanguage("English");
    Window->ApplyLanguage();
}

} // namespace

namespace {

TEST_F(MainWindow, CtrlArrowsNudgeThePointerAndTheKeyStillReachesTheControl) {
    for (const TGraphicsColor c : {0x0000FFu, 0x00FF00u})
        Window->SetPickedColor(c, true);
    auto* list = Child<QAbstractItemView>("lbDraw");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    Sampler->Cursor = {50, 40};
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TPoint After;
    } cases[] = {
        {Qt::Key_Left, Qt::ControlModifier, {49, 40}},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, {49, 39}},
        {Qt::Key_Right, Qt::ControlModifier, {50, 39}},
        {Qt::Key_Down, Qt::ControlModifier, {50, 40}},
        {Qt::Key_Down, Qt::NoModifier, {50, 40}},
        {Qt::Key_A, Qt::ControlModifier, {50, 40}},
    };
    for (const auto& c : cases) {
        QTest::keyClick(list, c.Key, c.Modifiers);
        EXPECT_EQ(Sampler->Cursor, c.After) << c.Key;
    }
    EXPECT_EQ(list->currentIndex().row(), 1) << "the list moved with the plain Down key as well";
}

} // namespace

namespace {

TEST_F(Settings, ASettingsFileThatIsAFifoReadsAsMissing) {
    Window.reset();
    QFile::remove(File());
    QDir().mkpath(QFileInfo(File()).absolutePath());
    ASSERT_EQ(mkfifo(File().toLocal8Bit(), 0600), 0);
    Restart(); // would wait for a writer forever if the FIFO were opened
    EXPECT_EQ(Window->GetNumberOfColors(), 18);
    Messages.clear();
    Window.reset();
    EXPECT_EQ(Messages, QStringList({"Unable to create file \"" + File() + "\""}));
    EXPECT_FALSE(QFileInfo(File()).isFile()) << "the FIFO is not replaced";
}

} // namespace

namespace {

class KeptHistory : public Settings {
protected:
    QString Stored() const { return Home.filePath("share/Huespotter/history.txt"); }

    void WriteStored(const std::string& bytes) {
        QDir().mkpath(QFileInfo(Stored()).absolutePath());
        WriteBytes(Stored(), bytes);
    }

    // Lets the event loop run until the kept file changes from `old`, for a few seconds at most.
    std::string WaitForChange(const std::string& old) {
        for (int i = 0; i < 250 && ReadBytes(Stored()) == old; ++i)
            RunEventLoopUntilIdle();
        return ReadBytes(Stored());
    }
};

TEST_F(KeptHistory, OffByDefaultAndKeptAcrossRestartsWhenOn) {
    EXPECT_FALSE(Action("acKeepHistory")->isChecked());
    Window->SetPickedColor(0x0080FF, true);
    Restart();
    EXPECT_TRUE(Window->HistoryColors().empty()) << "off: the history goes with the window";
    EXPECT_FALSE(QFile::exists(Stored()));

    Window->SetPickedColor(0x0080FF, true);
    Action("acKeepHistory")->trigger();
    EXPECT_EQ(ReadBytes(Stored()), "FF 80 00\r\n") << "turning it on keeps what is there";
    Window->SetPickedColor(0x000001, true);
    Window->SetPickedColor(0x000002, true);
    EXPECT_EQ(ReadBytes(Stored()), "FF 80 00\r\n") << "changes are gathered, not written each";
    EXPECT_EQ(WaitForChange("FF 80 00\r\n"), "02 00 00\r\n01 00 00\r\nFF 80 00\r\n");

    Window->SetPickedColor(0x000003, true);
    Restart(); // closing writes what the second had not
    EXPECT_TRUE(Action("acKeepHistory")->isChecked());
    EXPECT_NE(ReadBytes(File()).find("\nKeepHistory=1\n"), std::string::npos);
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({3, 2, 1, 0x0080FF}));

    Action("acKeepHistory")->trigger();
    Window->SetPickedColor(0x000004, true);
    Restart();
    EXPECT_FALSE(Action("acKeepHistory")->isChecked());
    EXPECT_TRUE(Window->HistoryColors().empty()) << "off again: the kept file is not read";
    EXPECT_EQ(ReadBytes(Stored()), "03 00 00\r\n02 00 00\r\n01 00 00\r\nFF 80 00\r\n")
        << "nor written";
}

TEST_F(KeptHistory, CommentsAndUndoAreKeptToo) {
    Action("acKeepHistory")->trigger();
    Window->SetPickedColor(0x0080FF, true);
    AnswerOtherDialog = [](QDialog& dialog) {
        dynamic_cast<QInputDialog&>(dialog).setTextValue("orange");
        return int(QDialog::Accepted);
    };
    Child<QAbstractItemView>("lbDraw")->setCurrentIndex(
        Child<QAbstractItemView>("lbDraw")->model()->index(0, 0));
    Action("acComment")->trigger();
    Action("acClear")->trigger();
    Action("acUndo")->trigger();
    Restart();
    EXPECT_EQ(Window->HistoryRowText(0x0080FF), "#FF8000 orange");
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({0x0080FF}));
}

// Two copies on one kept file: each write brings in what the other added since, and what this
// copy removed stays removed.
TEST_F(KeptHistory, ACopyTakesInTheOthersPicksAndKeepsItsOwnDeletes) {
    Action("acKeepHistory")->trigger();
    for (const TGraphicsColor color : {1, 2, 3})
        Window->SetPickedColor(color, true);
    ASSERT_TRUE(Window->FlushStoredHistory());
    TfmColorPicker other(std::make_unique<TTestSampler>(TRect{0, 0, 1, 1}), Location());
    other.MessageHandler = [](const QString&, TfmColorPicker::TMessageKind) {};
    other.ExecDialog = [this](QDialog& dialog) { return AnswerDialog(dialog); };
    other.findChild<QAction*>("acKeepHistory")->trigger();
    other.SetPickedColor(4, true);
    ASSERT_TRUE(other.FlushStoredHistory());
    EXPECT_EQ(ReadBytes(Stored()), "04 00 00\r\n03 00 00\r\n02 00 00\r\n01 00 00\r\n");

    auto* list = Child<QAbstractItemView>("lbDraw");
    list->setCurrentIndex(list->model()->index(1, 0));
    Action("acDelete")->trigger();
    ASSERT_TRUE(Window->FlushStoredHistory());
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({3, 1, 4}));
    EXPECT_EQ(ReadBytes(Stored()), "03 00 00\r\n01 00 00\r\n04 00 00\r\n");
}

TEST_F(KeptHistory, EachDamagedFileIsSetAsideUnderANameOfItsOwn) {
    WriteStored("");
    WriteBytes(Stored() + ".bad", "an older file set aside");
    const std::string damaged[] = {"FF 80 00 fine\r\nFF 80 0G\r\n",
                                   "01 00 00 good\r\nno colour\r\n"};
    for (int n = 1; n <= 2; ++n) {
        const std::string& bytes = damaged[n - 1];
        SCOPED_TRACE(n);
        WriteStored(bytes);
        Messages.clear();
        RestartWith("[Main]\nKeepHistory=1\n");
        const QString aside = Stored() + "." + QString::number(n) + ".bad";
        EXPECT_EQ(Messages, QStringList({Stored() +
                                         " is not a correct colour list file: line 2 is not a "
                                         "colour line\nIt was set aside as " +
                                         aside + "."}));
        EXPECT_TRUE(Window->HistoryColors().empty());
        EXPECT_EQ(ReadBytes(aside), bytes);
        Window->SetPickedColor(TGraphicsColor(n), true);
        Restart();
        EXPECT_EQ(Window->HistoryColors(), THistoryColors({TGraphicsColor(n)}));
    }
    EXPECT_EQ(ReadBytes(Stored() + ".bad"), "an older file set aside");
    EXPECT_EQ(ReadBytes(Stored() + ".1.bad"), damaged[0]);
}

TEST_F(KeptHistory, TurningItOnBringsTheEntriesKeptBeforeIn) {
    WriteStored("01 00 00 kept\r\n02 00 00\r\n");
    Window->SetPickedColor(0x0080FF, true);
    Window->SetPickedColor(0x000002, true);
    Messages.clear();
    Action("acKeepHistory")->trigger();
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({2, 0x0080FF, 1}));
    EXPECT_EQ(Window->HistoryRowText(1), "#010000 kept");
    EXPECT_EQ(ReadBytes(Stored()), "02 00 00\r\nFF 80 00\r\n01 00 00 kept\r\n");
    EXPECT_EQ(Messages, QStringList({"The kept history " + Stored() +
                                     " held colours that were not in the history; they were "
                                     "added at its end."}));
}

TEST_F(KeptHistory, AColourListBesideTheProgramComesFirstAndTheKeptEntriesStay) {
    Window.reset();
    WriteStored("01 00 00 kept\r\n");
    const QString program = Home.filePath("prog");
    WriteBytes(Home.filePath("prog.txt"), "02 00 00 beside\r\n");
    WriteBytes(File(), "[Main]\nKeepHistory=1\n");
    TSettingsLocation location = Location();
    location.ProgramPath = program;
    OpenWindow(std::make_unique<TTestSampler>(TRect{0, 0, 1, 1}), location);
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({2}));
    EXPECT_EQ(ReadBytes(Stored()), "01 00 00 kept\r\n") << "reading is no change to keep";
    Window->SetPickedColor(0x000003, true);
    EXPECT_EQ(WaitForChange("01 00 00 kept\r\n"),
              "03 00 00\r\n02 00 00 beside\r\n01 00 00 kept\r\n");
    EXPECT_EQ(Window->HistoryColors(), THistoryColors({3, 2, 1}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().startsWith("The kept history " + Stored() + " held colours"));
}

// A kept history that cannot be written leaves closing to the close question.
TEST_F(KeptHistory, WhereItCannotBeWrittenTheErrorComesOnceAndClosingAsks) {
    const struct {
        const char* Name;
        std::function<void(const QString& stored)> Break;
    } cases[] = {
        {"a folder in the file's place", [](const QString& stored) { QDir().mkpath(stored); }},
        {"a FIFO in the file's place",
         [](const QString& stored) {
             QDir().mkpath(QFileInfo(stored).absolutePath());
             ASSERT_EQ(mkfifo(QFile::encodeName(stored).constData(), 0600), 0);
         }},
        {"a file where its folder should be",
         [](const QString& stored) {
             WriteBytes(QFileInfo(stored).absolutePath(), "a file where the folder should be");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(Home.filePath("share")).removeRecursively();
        QFile::remove(Home.filePath("share/Huespotter"));
        RestartWith("[Main]\nKeepHistory=0\n");
        c.Break(Stored());
        Messages.clear();
        const QString failure = "Unable to create file \"" + Stored() + "\"";
        Action("acKeepHistory")->trigger();
        EXPECT_EQ(Messages, QStringList({failure}));
        Window->SetPickedColor(0x000001, true);
        for (int i = 0; i < 75; ++i)
            RunEventLoopUntilIdle(); // the gathered write comes and fails again, silently
        EXPECT_EQ(Messages.size(), 1);

        QStringList shownWhenAsked;
        Window->AskToClose = [&](const QString&, bool&) {
            shownWhenAsked = Messages;
            return false;
        };
        EXPECT_FALSE(Window->close()) << "Cancel keeps the window and its history";
        EXPECT_EQ(shownWhenAsked, QStringList({failure})) << "said once, before the question";
        Window->SetPickedColor(0x000002, true);
        EXPECT_FALSE(Window->close());
        Window->AskToClose = [](const QString&, bool&) { return true; };
        EXPECT_TRUE(Window->close());
        Window.reset();
        EXPECT_EQ(Messages, QStringList({failure})) << "nothing after the window is gone";
        QFile::remove(Stored());
        QDir(Stored()).removeRecursively();
    }
}

} // namespace
