// SPDX-License-Identifier: MIT
// Saving where the disk refuses: a read-only file system, a folder in the file's place, a full
// file system, a FIFO. The user is told, the old file stays whole, the history as it was.
#include "MainWindowFixture.h"
#include "PrivateMounts.h"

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

// The settings are written when the window goes; what it said then comes back.
QStringList CloseWindowWithSettingsIn(const QString& configHome) {
    QStringList messages;
    auto window = std::make_unique<TfmColorPicker>(
        std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}),
        TSettingsLocation{QCoreApplication::applicationFilePath(), {}, configHome, nullptr, {}});
    window->MessageHandler = [&messages](const QString& text, TfmColorPicker::TMessageKind) {
        messages << text;
    };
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

TEST(SettingsFaults, AReadOnlyFileSystemWithoutTheFolderSaysItCannotMakeIt) {
    if (!MountsUnavailableReason().empty()) GTEST_SKIP() << MountsUnavailableReason();
    TScratchMount mount("64k");
    mount.MakeReadOnly();
    EXPECT_EQ(CloseWindowWithSettingsIn(mount.Path()),
              QStringList({"Could not create directory \"" + mount.Path() + "/Huespotter\""}));
    EXPECT_TRUE(FolderState(mount.Path()).empty());
}

} // namespace
