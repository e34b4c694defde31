// SPDX-License-Identifier: MIT
// The hotkey dialog driven by key presses delivered as the window system delivers them: to the
// control that has the focus.
#include "GUIHotkey.h"

#include "GUILang.h"
#include "QtPrinters.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t AltX = 0x8058;
constexpr std::uint16_t ShiftCtrlP = 0x6050;

class HotkeyDialog : public testing::Test {
protected:
    void SetUp() override { Language().SelectLanguage("English"); }
    void TearDown() override { Language().SelectLanguage("English"); }

    /** The dialog shown and active, as the main window shows it. */
    std::unique_ptr<TfmHotKey> Shown(std::uint16_t hotkey) {
        auto dialog = std::make_unique<TfmHotKey>(hotkey, nullptr);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    static void Press(TfmHotKey& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // No text: QTest would otherwise look up one, and it knows none for media keys.
        QTest::sendKeyEvent(QTest::Click, dialog.windowHandle(), key, QString(), modifiers);
    }

    static QString Combination(const TfmHotKey& dialog) {
        return dialog.findChild<QLabel*>("lbCombination")->text();
    }
};

TEST_F(HotkeyDialog, ShowsTheTextFormOfTheCodeItIsGiven) {
    const struct {
        std::uint16_t Code;
        const char* Text;
    } cases[] = {{AltX, "Alt+X"}, {0, ""}, {0x8014, ""}, {0xC02E, "Ctrl+Alt+Del"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.Code);
        const auto dialog = Shown(c.Code);
        EXPECT_EQ(Combination(*dialog), c.Text) << c.Code;
        EXPECT_EQ(dialog->GetHotkey(), c.Code);
    }
}

TEST_F(HotkeyDialog, RecordsAKeyWithItsModifiersAndShowsItsText) {
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::uint16_t Code;
        const char* Text;
    } cases[] = {
        {"Shift+Ctrl+P", Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier, ShiftCtrlP,
         "Shift+Ctrl+P"},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, AltX, "Alt+X"},
        {"F1 alone", Qt::Key_F1, Qt::NoModifier, 0x0070, "F1"},
        {"Shift+F24", Qt::Key_F24, Qt::ShiftModifier, 0x2087, "Shift+F24"},
        {"Ctrl+Alt+Del", Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, 0xC02E,
         "Ctrl+Alt+Del"},
        {"the Windows key is Meta", Qt::Key_A, Qt::MetaModifier, 0x1041, "Meta+A"},
        {"all four modifiers", Qt::Key_Z,
         Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier, 0xF05A,
         "Shift+Ctrl+Meta+Alt+Z"},
        {"a keypad digit with Ctrl", Qt::Key_5, Qt::KeypadModifier | Qt::ControlModifier, 0x4065,
         "Ctrl+5"},
        {"a keypad key with Num Lock off", Qt::Key_Home, Qt::KeypadModifier, 0x0024, "Home"},
        {"a keypad operator with Alt", Qt::Key_Asterisk, Qt::KeypadModifier | Qt::AltModifier,
         0x806A, ""},
        {"a digit of the main block", Qt::Key_7, Qt::ControlModifier, 0x4037, "Ctrl+7"},
        {"Ctrl+Shift+1, which Qt reports as !", Qt::Key_Exclam,
         Qt::ShiftModifier | Qt::ControlModifier, 0x6031, "Shift+Ctrl+1"},
        {"Alt+Shift+Tab, which Qt reports as Backtab", Qt::Key_Backtab,
         Qt::ShiftModifier | Qt::AltModifier, 0xA009, "Shift+Alt+Tab"},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 0x4009, "Ctrl+Tab"},
        {"Shift+F5", Qt::Key_F5, Qt::ShiftModifier, 0x2074, "Shift+F5"},
        {"Ins alone", Qt::Key_Insert, Qt::NoModifier, 0x002D, "Ins"},
        {"Alt+Caps Lock, a key without a name", Qt::Key_CapsLock, Qt::AltModifier, 0x8014, ""},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, 0x0013, ""},
        {"a punctuation key", Qt::Key_Semicolon, Qt::ControlModifier, 0x40BA, ""},
        {"Up", Qt::Key_Up, Qt::AltModifier, 0x8026, "Alt+Up"},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, 0x4008, "Ctrl+BkSp"},
        {"Meta+D", Qt::Key_D, Qt::MetaModifier, 0x1044, "Meta+D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto dialog = Shown(0);
        Press(*dialog, c.Key, c.Modifiers);
        EXPECT_EQ(dialog->GetHotkey(), c.Code) << c.Name;
        EXPECT_EQ(Combination(*dialog), c.Text) << c.Name;
        EXPECT_TRUE(dialog->isVisible()) << c.Name;
    }
}

TEST_F(HotkeyDialog, ModifierKeysAloneAndKeysWithoutACodeLeaveTheCombination) {
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } cases[] = {
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier},
        {"Alt", Qt::Key_Alt, Qt::AltModifier},
        {"left Windows key", Qt::Key_Super_L, Qt::MetaModifier},
        {"right Windows key", Qt::Key_Super_R, Qt::MetaModifier},
        {"Meta", Qt::Key_Meta, Qt::MetaModifier},
        {"AltGr", Qt::Key_AltGr, Qt::GroupSwitchModifier},
        {"a media key", Qt::Key_VolumeUp, Qt::NoModifier},
        // Keys that type text, alone or with Shift: as a hotkey they would take the key from
        // every program.
        {"a letter", Qt::Key_X, Qt::NoModifier},
        {"a capital letter", Qt::Key_X, Qt::ShiftModifier},
        {"a digit", Qt::Key_7, Qt::NoModifier},
        {"Shift+1, which Qt reports as !", Qt::Key_Exclam, Qt::ShiftModifier},
        {"a punctuation key", Qt::Key_Semicolon, Qt::NoModifier},
        {"a keypad digit", Qt::Key_5, Qt::KeypadModifier},
        {"a keypad operator", Qt::Key_Asterisk, Qt::KeypadModifier},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"Shift+Tab, which Qt reports as Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto dialog = Shown(ShiftCtrlP);
        Press(*dialog, c.Key, c.Modifiers);
        EXPECT_EQ(dialog->GetHotkey(), ShiftCtrlP) << c.Name;
        EXPECT_EQ(Combination(*dialog), "Shift+Ctrl+P") << c.Name;
    }
}

TEST_F(HotkeyDialog, EnterConfirmsAndOtherKeysGoOnToTheFocusedControl) {
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::uint16_t Code;
        int Result;
        const char* Focus;
    } cases[] = {
        {"Esc cancels", Qt::Key_Escape, Qt::NoModifier, 0x001B, QDialog::Rejected, "btnOK"},
        {"Space presses the focused OK", Qt::Key_Space, Qt::NoModifier, AltX, QDialog::Accepted,
         "btnOK"},
        {"Space presses the focused Cancel", Qt::Key_Space, Qt::NoModifier, AltX, QDialog::Rejected,
         "btnCancel"},
        // Enter confirms the combination shown and is not recorded, whatever has the focus.
        {"Enter confirms", Qt::Key_Return, Qt::NoModifier, AltX, QDialog::Accepted, "btnOK"},
        {"keypad Enter confirms", Qt::Key_Enter, Qt::KeypadModifier, AltX, QDialog::Accepted,
         "btnOK"},
        {"Ctrl+Enter is recorded and presses the focused OK", Qt::Key_Return, Qt::ControlModifier,
         0x400D, QDialog::Accepted, "btnOK"},
        {"Enter confirms with Cancel focused", Qt::Key_Return, Qt::NoModifier, AltX,
         QDialog::Accepted, "btnCancel"},
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        const auto dialog = Shown(AltX);
        dialog->findChild<QPushButton*>(c.Focus)->setFocus();
        ASSERT_EQ(dialog->focusWidget(), dialog->findChild<QPushButton*>(c.Focus)) << c.Name;
        Press(*dialog, c.Key, c.Modifiers);
        EXPECT_EQ(dialog->GetHotkey(), c.Code) << c.Name;
        EXPECT_FALSE(dialog->isVisible()) << c.Name;
        EXPECT_EQ(dialog->result(), c.Result) << c.Name;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
}

TEST_F(HotkeyDialog, TheButtonsCloseWithTheirResults) {
    const struct {
        const char* Button;
        int Result;
    } cases[] = {{"btnOK", QDialog::Accepted}, {"btnCancel", QDialog::Rejected}};
    for (const auto& c : cases) {
        const auto dialog = Shown(AltX);
        Press(*dialog, Qt::Key_F2, Qt::ControlModifier);
        QTest::mouseClick(dialog->findChild<QPushButton*>(c.Button), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), c.Result) << c.Button;
        EXPECT_EQ(dialog->GetHotkey(), 0x4071) << c.Button << ": the caller decides to keep it";
    }
}

TEST_F(HotkeyDialog, TranslatesItsTexts) {
    const struct {
        const char* Language;
        const char *Title, *Prompt, *OK, *Cancel;
    } cases[] = {
        {"English", "Hotkeys", "Select a new hotkey combination by pressing the keys.", "OK",
         "Cancel"},
        {"German", "Tastenkürzel",
         "Wählen Sie eine neue Tastenkombination, indem Sie die Tasten drücken.", "OK",
         "Abbrechen"},
    };
    for (const auto& c : cases) {
        Language().SelectLanguage(c.Language);
        const TfmHotKey dialog(AltX, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.Title)) << c.Language;
        EXPECT_EQ(dialog.findChild<QLabel*>("lbHotKeys")->text(), QString::fromUtf8(c.Prompt))
            << c.Language;
        EXPECT_EQ(dialog.findChild<QPushButton*>("btnOK")->text(), c.OK) << c.Language;
        EXPECT_EQ(dialog.findChild<QPushButton*>("btnCancel")->text(), QString::fromUtf8(c.Cancel))
            << c.Language;
    }
}

TEST(HotkeyTakenText, TranslatesFirstAndThenPutsInTheTextForm) {
    const struct {
        const char* Language;
        std::uint16_t Code;
        const char* Text;
    } cases[] = {
        {"English", AltX,
         "The hotkey Alt+X is already assigned to another application. Please specify a "
         "different hotkey using the Options menu item."},
        {"English", 0x8014,
         "The hotkey  is already assigned to another application. Please specify a different "
         "hotkey using the Options menu item."},
        {"German", ShiftCtrlP,
         "Das Tastenkürzel Shift+Ctrl+P ist bereits einer anderen Anwendung zugewiesen. Bitte "
         "legen Sie über den Menüpunkt „Optionen“ ein anderes Tastenkürzel fest."},
    };
    for (const auto& c : cases) {
        Language().SelectLanguage(c.Language);
        EXPECT_EQ(HotkeyTakenText(c.Code), QString::fromUtf8(c.Text)) << c.Language << c.Code;
    }
    Language().SelectLanguage("English");
}

} // namespace
