// SPDX-License-Identifier: MIT
// The system-wide hotkey through the real window and the X11 sampler, on a private X server with
// key presses from another client whose window has the focus.
#include "GUIHotkey.h"
#include "GUIMain.h"
#include "TestWindow.h"
#include "VirtualKeys.h"
#include "XKeyboard.h"
#include "Xvfb.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t AltL = 0xFFE9, ShiftL = 0xFFE1, ControlL = 0xFFE3, CapsLock = 0xFFE5,
                        KeyX = 'x', KeyP = 'p';
constexpr std::uint16_t Mod1 = 1 << 3;

class Hotkey : public testing::Test {
public:
    void SetUp() override {
        qputenv("DISPLAY", Server.Display().c_str());
        qputenv("XDG_SESSION_TYPE", "x11");
        Painter = std::make_unique<TXClient>(Server.Display());
        Keyboard = std::make_unique<TXKeyboard>(Server.Display());
        Painter->Fill({0, 0, 640, 480}, 0x1E90FF);
        Painter->WarpPointer({100, 100});
    }

    void TearDown() override {
        Window.reset();
        qunsetenv("DISPLAY");
    }

    void OpenWindow() {
        StartWindow();
        Window->TimerTimer(); // LastPos follows the pointer
    }

    // The window as the program starts it, before its first tick.
    void StartWindow() {
        TSamplerChoice choice = CreateColorSampler();
        ASSERT_TRUE(choice.Sampler) << choice.Notice;
        Window =
            ShowWindow(std::move(choice.Sampler),
                       TSettingsLocation{
                           QCoreApplication::applicationFilePath(), {}, Home.path(), nullptr, {}},
                       Messages, [this](QDialog& dialog) { return AnswerDialog(dialog); });
        QCoreApplication::processEvents();
    }

    int AnswerDialog(QDialog& dialog) {
        auto* hotkey = dynamic_cast<TfmHotKey*>(&dialog);
        if (!hotkey || !RecordInDialog) return QDialog::Rejected;
        RecordInDialog(*hotkey);
        return QDialog::Accepted;
    }

    // Presses the keys and waits until the window has handled what they caused.
    bool PickedBy(const std::vector<std::uint32_t>& keys) {
        const std::size_t before = Window->HistoryColors().size();
        Keyboard->Tap(keys);
        Keyboard->Sync();
        return QTest::qWaitFor([&] { return Window->HistoryColors().size() > before; }, 2000);
    }

    TXvfb Server{"640x480x24"};
    QTemporaryDir Home;
    std::unique_ptr<TXClient> Painter;
    std::unique_ptr<TXKeyboard> Keyboard;
    std::unique_ptr<TfmColorPicker> Window;
    QStringList Messages;
    std::function<void(TfmHotKey&)> RecordInDialog;
};

TEST_F(Hotkey, AltXPicksTheColourUnderThePointerFromAnotherProgram) {
    OpenWindow();
    EXPECT_EQ(Window->findChild<QLineEdit*>("edCurrentColor")->text(), "Hotkeys: Alt+X");
    ASSERT_TRUE(PickedBy({AltL, KeyX}));
    EXPECT_EQ(Window->HistoryColors().front(), 0xFF901Eu) << "R 30, G 144, B 255";

    Keyboard->Tap({CapsLock});
    EXPECT_TRUE(PickedBy({AltL, KeyX})) << "with Caps Lock on";
    Keyboard->Tap({CapsLock});
}

TEST_F(Hotkey, APickThatStartsTheWindowReadsUnderThePointer) {
    Painter->Fill({300, 200, 301, 201}, 0xFF8000);
    Painter->WarpPointer({300, 200});
    StartWindow();
    Window->PickAsHotkey(); // as "pick --add" does when no window runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window->HistoryColors().empty(); }, 2000));
    EXPECT_EQ(Window->HistoryColors().front(), 0x0080FFu) << "R 255, G 128, B 0";
}

TEST_F(Hotkey, ANewCombinationFromTheDialogReplacesTheOld) {
    OpenWindow();
    RecordInDialog = [](TfmHotKey& dialog) {
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
    };
    Window->findChild<QAction*>("acHotkeys")->trigger();
    EXPECT_EQ(Window->GetHotkey(), 0x6050);
    EXPECT_EQ(Window->findChild<QLineEdit*>("edCurrentColor")->text(), "Hotkeys: Shift+Ctrl+P");
    EXPECT_TRUE(PickedBy({ShiftL, ControlL, KeyP}));
    EXPECT_FALSE(PickedBy({AltL, KeyX})) << "the old combination is released";

    // Cancelling keeps the code and registers it again.
    RecordInDialog = nullptr;
    Window->findChild<QAction*>("acHotkeys")->trigger();
    EXPECT_EQ(Window->GetHotkey(), 0x6050);
    EXPECT_TRUE(PickedBy({ShiftL, ControlL, KeyP}));
}

TEST_F(Hotkey, ACombinationHeldByAnotherProgramWarnsAndTheProgramGoesOn) {
    ASSERT_TRUE(Keyboard->Grab(KeyX, Mod1));
    OpenWindow();
    QCoreApplication::processEvents();
    // Registered once while the settings load and once more when the window is made.
    EXPECT_EQ(Messages, QStringList({HotkeyTakenText(0x8058), HotkeyTakenText(0x8058)}));
    EXPECT_TRUE(Messages.front().contains("Alt+X"));
    EXPECT_FALSE(PickedBy({AltL, KeyX}));
    Window->SetPickedColor(0x123456, true);
    EXPECT_EQ(Window->HistoryColors().size(), 1u);
}

TEST_F(Hotkey, CodeZeroGrabsNothing) {
    OpenWindow();
    // A stored code of 0 comes from the settings file.
    Window.reset();
    std::ofstream(Home.filePath("Huespotter/Huespotter.cfg").toStdString()) << "[Main]\nHotkey=0\n";
    OpenWindow();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Window->findChild<QLineEdit*>("edCurrentColor")->text(), "Hotkeys: ");
    EXPECT_FALSE(PickedBy({AltL, KeyX}));
    EXPECT_TRUE(Keyboard->Grab(KeyX, Mod1)) << "the combination is free for others";
}

} // namespace
