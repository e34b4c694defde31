// SPDX-License-Identifier: MIT
// What the Windows program keeps where Windows keeps it: the settings file's and the kept
// history's folder, the close question's choice, the version in the program file.
#include "Desktop.h"

#include "CloseQuestion.h"
#include "ProgramVersion.h"
#include "Settings.h"
#include "WindowsApi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

const wchar_t* const ChoicesKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\DontShowMeThisDialogAgain";
const wchar_t* const CloseQuestionValue = L"{46FF719E-48AA-4FCC-80F9-B376FBF72F6F}";

TEST(WindowsSettings, TheFileIsInTheLocalApplicationDataUnlessTheProgramIsPortable) {
    const QString localAppData = UserConfigHome();
    EXPECT_TRUE(localAppData.endsWith("/AppData/Local")) << localAppData.toStdString();
    EXPECT_TRUE(QDir(localAppData).exists());
    // The test run maps drive E: as a floppy drive in Wine's registry.
    const struct {
        const char* Name;
        const char* Program;
        QStringList Arguments;
        QString Expected;
        QString KeptHistory; // where the settings are
    } cases[] = {
        {"a fixed drive",
         "C:/Programs/Huespotter/huespotter.exe",
         {},
         localAppData + "/Huespotter/Huespotter.cfg",
         localAppData + "/Huespotter/history.txt"},
        {"a removable drive",
         "E:/Huespotter/huespotter.exe",
         {},
         "E:/Huespotter/huespotter.ini",
         "E:/Huespotter/huespotter.history.txt"},
        {"-ini",
         "C:/Programs/Huespotter/huespotter.exe",
         {"-ini"},
         "C:/Programs/Huespotter/huespotter.ini",
         "C:/Programs/Huespotter/huespotter.history.txt"},
        {"/ini",
         "C:/Programs/Huespotter/huespotter.exe",
         {"/ini"},
         "C:/Programs/Huespotter/huespotter.ini",
         "C:/Programs/Huespotter/huespotter.history.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSettingsLocation location{c.Program, c.Arguments, UserConfigHome(),
                                         IsOnRemovableMedium, UserDataHome()};
        EXPECT_EQ(location.SettingsFile(), c.Expected) << c.Name;
        EXPECT_EQ(location.StoredHistoryFile(), c.KeptHistory) << c.Name;
    }
}

// Notepad and the other tools of the platform show the file's lines as lines.
TEST(WindowsSettings, TheFileHasTheLineBreaksOfWindows) {
    QTemporaryDir folder;
    const TSettingsStore store({folder.filePath("C/huespotter.exe"),
                                {"-ini"},
                                folder.path(),
                                IsOnRemovableMedium,
                                folder.path()});
    // A key the program does not know, written with Linux line breaks, is kept and converted.
    QFile file(store.Location().SettingsFile());
    ASSERT_TRUE(QDir().mkpath(folder.filePath("C")) && file.open(QIODevice::WriteOnly));
    file.write("[Main]\nMine=1\n");
    file.close();
    TMainSettings settings;
    settings.Language = "Deutsch";
    ASSERT_EQ(store.Save(settings), "");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("Mine=1\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Language=Deutsch\r\n")) << bytes.toStdString();
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << bytes.toStdString();
}

TEST(WindowsVersion, TheProgramFileCarriesTheProjectVersion) {
    EXPECT_EQ(ProgramVersion(), HUESPOTTER_VERSION);
}

// Answers the message box that this process shows, from another thread, as a user would.
class TMessageBoxAnswer {
public:
    TMessageBoxAnswer(bool tick, int button)
        : Thread([this, tick, button] { Answer(tick, button); }) {}
    ~TMessageBoxAnswer() {
        Stop = true;
        Thread.join();
    }
    bool Answered() const { return Answered_; }

private:
    static HWND FindBox() {
        HWND found = nullptr;
        EnumWindows(
            [](HWND window, LPARAM result) {
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
                    std::wstring(name) != L"#32770")
                    return TRUE;
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static HWND FindCheckBox(HWND box) {
        HWND found = nullptr;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM result) {
                wchar_t name[16] = {};
                GetClassNameW(child, name, 16);
                const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
                if (std::wstring(name) != L"Button" ||
                    (style != BS_AUTOCHECKBOX && style != BS_CHECKBOX))
                    return TRUE;
                *reinterpret_cast<HWND*>(result) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    void Answer(bool tick, int button) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Stop && std::chrono::steady_clock::now() < deadline) {
            if (const HWND box = FindBox()) {
                if (tick) SendMessageW(FindCheckBox(box), BM_SETCHECK, BST_CHECKED, 0);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                Answered_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::atomic<bool> Stop = false, Answered_ = false;
    std::thread Thread;
};

// The shell reads the choice from the user's key, then from the machine's.
void ForgetChoice() {
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        RegDeleteKeyValueW(root, ChoicesKey, CloseQuestionValue);
}

bool ChoiceIsStored() {
    return RegGetValueW(HKEY_CURRENT_USER, ChoicesKey, CloseQuestionValue, RRF_RT_ANY, nullptr,
                        nullptr, nullptr) == ERROR_SUCCESS;
}

TEST(WindowsCloseQuestion, ATickedBoxIsKeptWhereTheShellKeepsItAndAsksNoMore) {
    ForgetChoice();
    const QString text = QStringLiteral("Are you sure you want to close Huespotter?");
    bool dontAskAgain = true;
    {
        const TMessageBoxAnswer cancel(false, IDCANCEL);
        EXPECT_FALSE(ShowCloseQuestion(nullptr, text, {}, dontAskAgain));
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_FALSE(dontAskAgain) << "the shell keeps the choice, not the window";
    EXPECT_FALSE(ChoiceIsStored());
    {
        const TMessageBoxAnswer tickAndOk(true, IDOK);
        EXPECT_TRUE(ShowCloseQuestion(nullptr, text, {}, dontAskAgain));
        EXPECT_TRUE(tickAndOk.Answered());
    }
    EXPECT_TRUE(ChoiceIsStored());
    {
        // A box that still came would be cancelled, and the question would give false.
        const TMessageBoxAnswer cancel(false, IDCANCEL);
        EXPECT_TRUE(ShowCloseQuestion(nullptr, text, {}, dontAskAgain));
    }
    ForgetChoice();
}

} // namespace
