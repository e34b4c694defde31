// SPDX-License-Identifier: MIT
// Saving where the disk refuses, beyond the table of stores and faults: settings that cannot be
// read, a folder that cannot be made, a read-only file or none in a folder that refuses new files.
#include "MainWindowFixture.h"
#include "PrivateMounts.h"
#include "TestFilesQt.h"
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

class FileFaults : public MainWindow {
protected:
    QTemporaryDir Folder;
    int Rows = 0;
};

// The window shown on the settings and closed again (the settings are written when it goes);
// what it said on the way comes back. Dialogs it opens are cancelled.
QStringList CloseWindowWithSettingsIn(const QString& configHome) {
    QStringList messages;
    auto window = ShowWindow(
        std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}),
        TSettingsLocation{QCoreApplication::applicationFilePath(), {}, configHome, nullptr, {}},
        messages);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    RunEventLoopUntilIdle();
    window->bbExpandClick(); // a setting that differs from the file's
    window.reset();
    return messages;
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
