// SPDX-License-Identifier: MIT
// Saving where the disk refuses: a read-only file system, a folder in the file's place, a full
// file system, a FIFO. The user is told, the old file stays whole, the history as it was.
#include "MainWindowFixture.h"
#include "PrivateMounts.h"
#include "UserPermissions.h"

#include <QDirIterator>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

// Every entry below a folder with its kind, and the bytes of the regular files.
using TFolderState = std::map<QString, QByteArray>;

TFolderState FolderState(const QString& folder) {
    TFolderState state;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir() || !info.isFile()) {
            state[path] = info.isDir() ? "folder" : "not a regular file";
            continue;
        }
        QFile file(path);
        state[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
    }
    return state;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Where a save goes: the folder that must not change and the path within it.
struct TPlace {
    QString Folder, Target;
};

// How a row breaks the place; `name` is the file's name within it.
using TBreakPlace = std::function<TPlace(const QString& name, const QByteArray& oldBytes)>;

struct TFault {
    const char* Name;
    TBreakPlace Break; // empty when mounts are unavailable
};

class FileFaults : public MainWindow {
protected:
    // Each row gets its own place: a small tmpfs, or a folder of the test's temporary one.
    std::vector<TFault> Faults() {
        const bool mounts = MountsUnavailableReason().empty();
        const auto onMount = [this, mounts](const char* size, bool readOnly) -> TBreakPlace {
            if (!mounts) return {};
            return [this, size, readOnly](const QString& name, const QByteArray& oldBytes) {
                Mount = std::make_unique<TScratchMount>(size);
                const QString target = QDir(Mount->Path()).filePath(name);
                if (!oldBytes.isNull()) WriteFile(target, oldBytes);
                readOnly ? Mount->MakeReadOnly() : Mount->FillUp();
                return TPlace{Mount->Path(), target};
            };
        };
        return {
            {"read-only file system", onMount("1m", true)},
            {"full file system", onMount("64k", false)},
            {"a folder in the file's place", InFolder([](const QString& target) {
                 WriteFile(QDir(target).filePath("inside.txt"), "kept\n");
             })},
        };
    }

    // Written over, a FIFO would become a regular file (and a device node the same way).
    TFault FifoFault() {
        return {"a FIFO in the file's place", InFolder([](const QString& target) {
                    ASSERT_EQ(mkfifo(target.toLocal8Bit().constData(), 0644), 0);
                })};
    }

    TBreakPlace InFolder(std::function<void(const QString&)> make) {
        return [this, make](const QString& name, const QByteArray&) {
            const QString folder = Folder.filePath(QString::number(++Rows));
            const QString target = QDir(folder).filePath(name);
            QDir().mkpath(QFileInfo(target).absolutePath());
            make(target);
            return TPlace{folder, target};
        };
    }

    static void SayWhySkipped(const char* row) {
        std::cout << "[ SKIPPED  ] row \"" << row << "\": " << MountsUnavailableReason() << '\n';
    }

    QTemporaryDir Folder;
    std::unique_ptr<TScratchMount> Mount;
    int Rows = 0;
};

TEST_F(FileFaults, ASavedColourListThatCannotBeWrittenLosesNothing) {
    for (int i = 0; i < 300; ++i) {
        const auto color = TGraphicsColor(i * 0x10307);
        Window->SetPickedColor(color, true);
        Window->GetComments().SetComment(color, "picked " + std::to_string(i));
    }
    const THistoryColors history = Window->HistoryColors();
    const std::string comment = Window->GetComments().GetComment(history.front());
    std::vector<TFault> faults = Faults();
    faults.push_back(FifoFault());
    for (const TFault& fault : faults) {
        if (!fault.Break) {
            SayWhySkipped(fault.Name);
            continue;
        }
        const TPlace place = fault.Break("list.txt", "00 00 00 the old list\r\n");
        const TFolderState before = FolderState(place.Folder);
        Messages.clear();

        Window->SaveColorList(place.Target, TPaletteFormat::pfColorList);
        EXPECT_EQ(Messages, QStringList({"Unable to create file \"" + place.Target + "\""}))
            << fault.Name;
        EXPECT_EQ(FolderState(place.Folder), before) << fault.Name;
        EXPECT_EQ(Window->HistoryColors(), history) << fault.Name;
        EXPECT_EQ(Window->GetComments().GetComment(history.front()), comment) << fault.Name;
        Mount.reset();
    }
}

// The window shown on the settings and closed again (the settings are written when it goes);
// what it said on the way comes back. Dialogs it opens are cancelled.
QStringList CloseWindowWithSettingsIn(const QString& configHome) {
    QStringList messages;
    auto window = std::make_unique<TfmColorPicker>(
        std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}),
        TSettingsLocation{QCoreApplication::applicationFilePath(), {}, configHome, nullptr, {}});
    window->MessageHandler = [&messages](const QString& text, TfmColorPicker::TMessageKind) {
        messages << text;
    };
    window->ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    RunEventLoopUntilIdle();
    window->bbExpandClick(); // a setting that differs from the file's
    window.reset();
    return messages;
}

// No FIFO here: the window reads its settings as it starts, and opening a FIFO to read waits
// for a writer.
TEST_F(FileFaults, SettingsThatCannotBeWrittenAreReportedAndTheOldFileStays) {
    const QString file = QStringLiteral("Huespotter/Huespotter.cfg");
    const QByteArray settings = "[Main]\nLanguage=English\nHotkey=0\n\n[Mine]\nkept=1\n";
    for (const TFault& fault : Faults()) {
        if (!fault.Break) {
            SayWhySkipped(fault.Name);
            continue;
        }
        const TPlace place = fault.Break(file, settings);
        const TFolderState before = FolderState(place.Folder);
        EXPECT_EQ(CloseWindowWithSettingsIn(place.Folder),
                  QStringList({"Unable to create file \"" + place.Target + "\""}))
            << fault.Name;
        EXPECT_EQ(FolderState(place.Folder), before) << fault.Name;
        Mount.reset();
    }
}

// What tells whether a file was written over: its inode, size, times and mode.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A settings file the program cannot read keeps every section it had: the program says so
// once, as it starts, and writes nothing at exit.
TEST(SettingsFaults, AFileThatCannotBeReadIsReportedOnceAndNeverWrittenOver) {
    const struct {
        const char* Name;
        std::function<void(const QString& path)> Spoil;
    } cases[] = {
        {"no read permission (mode 200)",
         [](const QString& path) { chmod(path.toLocal8Bit().constData(), 0200); }},
        {"40 GB, far larger than any settings file",
         [](const QString& path) {
             ASSERT_EQ(truncate(path.toLocal8Bit().constData(), 40LL << 30), 0);
         }},
    };
    // The stored language is never read, so the message comes in the desktop's.
    const QByteArray language = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "de");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QTemporaryDir home;
        const QString path = home.filePath("Huespotter/Huespotter.cfg");
        WriteFile(path, "[Main]\nLanguage=English\nHotkey=0\nColorChart=3\n\n[Mine]\nkept=1\n");
        c.Spoil(path);
        struct stat before = {};
        struct stat after = {};
        ASSERT_EQ(stat(path.toLocal8Bit().constData(), &before), 0);
        QStringList messages;
        {
            const TUserPermissions user;
            messages = CloseWindowWithSettingsIn(home.path());
        }
        EXPECT_EQ(messages,
                  QStringList({"Die Einstellungsdatei " + path +
                               " kann nicht gelesen werden. Huespotter verwendet die "
                               "Standardeinstellungen und lässt die Datei unverändert."}));
        ASSERT_EQ(stat(path.toLocal8Bit().constData(), &after), 0);
        EXPECT_TRUE(SameFile(before, after));
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1)
            << "no file written beside it";
    }
    qputenv("LANGUAGE", language);
    Language().SelectLanguage("English");
}

TEST(SettingsFaults, AReadOnlyFileSystemWithoutTheFolderSaysItCannotMakeIt) {
    if (!MountsUnavailableReason().empty()) GTEST_SKIP() << MountsUnavailableReason();
    TScratchMount mount("64k");
    mount.MakeReadOnly();
    EXPECT_EQ(CloseWindowWithSettingsIn(mount.Path()),
              QStringList({"Could not create directory \"" + mount.Path() + "/Huespotter\""}));
    EXPECT_TRUE(FolderState(mount.Path()).empty());
}

// A folder that refuses new files (mode 500) around a file that is writable, read-only or absent.
struct TClosedFolderCase {
    const char* Name;
    mode_t FileMode; // 0: no file
    bool Written;
};

constexpr TClosedFolderCase ClosedFolderCases[] = {
    {"a writable file is written in place", 0600, true},
    {"a read-only file stays", 0400, false},
    {"a new file cannot be made", 0, false},
};

// Prepares the folder, runs the save as an ordinary user would and reopens the folder.
template <class Save>
void SaveIntoClosedFolder(const QString& path, const QByteArray& old, const TClosedFolderCase& c,
                          Save save) {
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    if (c.FileMode != 0) {
        WriteFile(path, old);
        chmod(path.toLocal8Bit().constData(), c.FileMode);
    }
    chmod(folder.toLocal8Bit().constData(), 0500);
    {
        const TUserPermissions user;
        save();
    }
    chmod(folder.toLocal8Bit().constData(), 0700);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(FileFaults, AFolderThatRefusesNewFilesStillLetsAWritableFileBeSaved) {
    Window->SetPickedColor(0x0080FF, true);
    Window->GetComments().SetComment(0x0080FF, "new");
    for (const TClosedFolderCase& c : ClosedFolderCases) {
        SCOPED_TRACE(c.Name);
        const QString path = Folder.filePath(QString::number(++Rows) + "/list.txt");
        const QByteArray old = "00 00 00 the old list\r\n";
        Messages.clear();
        SaveIntoClosedFolder(path, old, c,
                             [&] { Window->SaveColorList(path, TPaletteFormat::pfColorList); });
        EXPECT_EQ(Messages, c.Written ? QStringList()
                                      : QStringList({"Unable to create file \"" + path + "\""}));
        EXPECT_EQ(ReadFile(path), c.Written ? "FF 80 00 new\r\n" : c.FileMode ? old : "");
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(),
                  c.FileMode ? 1 : 0)
            << "no temporary file left";
    }
}

TEST(SettingsFaults, AFolderThatRefusesNewFilesStillLetsAWritableFileBeSaved) {
    const QTemporaryDir home;
    for (const TClosedFolderCase& c : ClosedFolderCases) {
        SCOPED_TRACE(c.Name);
        const QString configHome = home.filePath(c.Name);
        const QString path = configHome + "/Huespotter/Huespotter.cfg";
        const QByteArray old = "[Main]\nLanguage=English\nHotkey=0\n\n[Mine]\nkept=1\n";
        QStringList messages;
        SaveIntoClosedFolder(path, old, c,
                             [&] { messages = CloseWindowWithSettingsIn(configHome); });
        EXPECT_EQ(messages, c.Written ? QStringList()
                                      : QStringList({"Unable to create file \"" + path + "\""}));
        const TIniDocument saved(ReadFile(path).toStdString());
        EXPECT_EQ(saved.ReadString("Main", "Expand", ""), c.Written ? "1" : "");
        EXPECT_EQ(saved.ReadString("Mine", "kept", ""), c.FileMode ? "1" : "");
    }
}

} // namespace
