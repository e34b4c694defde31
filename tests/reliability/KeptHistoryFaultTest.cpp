// SPDX-License-Identifier: MIT
// The kept history where its folder refuses: a damaged file that cannot be set aside, a folder
// that takes no new file, a full file system. Nothing kept is written over, and closing asks.
#include "MainWindowFixture.h"
#include "PrivateMounts.h"
#include "TestFilesQt.h"
#include "UserPermissions.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>

namespace {

class KeptHistoryFaults : public MainWindow {
protected:
    // A new window that keeps its history in `dataHome`, as an ordinary user (root's overrides
    // of file modes off) runs it.
    void OpenKeeping(const QString& dataHome) {
        Window.reset();
        WriteFile(Home.filePath("Huespotter/Huespotter.cfg"),
                  "[Main]\nKeepHistory=1\nLanguage=English\nHotkey=0\n");
        User.emplace();
        TSettingsLocation location = Location();
        location.DataHome = dataHome;
        OpenWindow(std::make_unique<TTestSampler>(TRect{0, 0, 1, 1}), location);
        Window->AskToClose = [this](const QString&, bool&) {
            ShownWhenAsked.push_back(Messages);
            return true;
        };
        RunEventLoopUntilIdle(); // the messages of the start come once it shows
    }

    void CloseWindow() {
        EXPECT_TRUE(Window->close());
        Window.reset();
        User.reset();
    }

    static void LetTheGatheredWriteCome() {
        for (int i = 0; i < 75; ++i)
            RunEventLoopUntilIdle();
    }

    std::unique_ptr<TScratchMount> Mount;
    std::optional<TUserPermissions> User;
    // The messages shown by the time each close question came.
    std::vector<QStringList> ShownWhenAsked;
};

TEST_F(KeptHistoryFaults, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
    const QString folder = Home.filePath("share/Huespotter");
    const QString stored = folder + "/history.txt";
    const QByteArray damaged = "FF 80 00 a good entry\r\nno colour\r\n";
    WriteFile(stored, damaged);
    chmod(QFile::encodeName(folder).constData(), 0500);
    OpenKeeping(Home.filePath("share"));
    const QStringList told = {stored +
                              " is not a correct colour list file: line 2 is not a colour "
                              "line\nIt cannot be set aside, so Huespotter does not write the "
                              "kept history over it until " +
                              stored + " is moved away."};
    EXPECT_EQ(Messages, told);
    Window->SetPickedColor(0x000001, true);
    LetTheGatheredWriteCome();
    EXPECT_EQ(ReadFile(stored), damaged);
    CloseWindow();
    chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(ReadFile(stored), damaged);
    EXPECT_EQ(Messages, told) << "told once";
    ASSERT_EQ(ShownWhenAsked.size(), 1u) << "closing asks: the pick was kept nowhere";
}

TEST_F(KeptHistoryFaults, WhereTheKeptHistoryCannotBeWrittenClosingAsks) {
    const struct {
        const char* Name;
        // Breaks the data folder; gives the kept file's path.
        std::function<QString()> Break;
    } cases[] = {
        {"a folder that takes no new file",
         [this] {
             const QString folder = Home.filePath("closed/Huespotter");
             QDir().mkpath(folder);
             chmod(QFile::encodeName(folder).constData(), 0500);
             return folder + "/history.txt";
         }},
        {"a full file system",
         [this]() -> QString {
             if (!MountsUnavailableReason().empty()) return {};
             Mount = std::make_unique<TScratchMount>("64k");
             QDir().mkpath(Mount->Path() + "/Huespotter");
             Mount->FillUp();
             return Mount->Path() + "/Huespotter/history.txt";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString stored = c.Break();
        if (stored.isEmpty()) {
            std::cout << "[ SKIPPED  ] row \"" << c.Name << "\": " << MountsUnavailableReason()
                      << '\n';
            continue;
        }
        Messages.clear();
        ShownWhenAsked.clear();
        OpenKeeping(QFileInfo(QFileInfo(stored).absolutePath()).absolutePath());
        Window->SetPickedColor(0x0080FF, true);
        CloseWindow();
        const QStringList failure = {"Unable to create file \"" + stored + "\""};
        ASSERT_EQ(ShownWhenAsked.size(), 1u) << "closed without the question";
        EXPECT_EQ(ShownWhenAsked.front(), failure) << "the error comes before the question";
        EXPECT_EQ(Messages, failure) << "and not again after the window is gone";
        EXPECT_FALSE(QFileInfo(stored).exists());
        Mount.reset();
    }
}

} // namespace
