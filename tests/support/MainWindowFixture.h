// SPDX-License-Identifier: MIT
// The main window on the offscreen platform, reading an in-memory desktop, with every message
// box and dialog answered by the test.
#pragma once

#include "GUILang.h"
#include "GUIMain.h"
#include "GUISelectLanguage.h"
#include "TestSampler.h"
#include "TestWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline constexpr QRgb Silver = 0xFFC0C0C0, Red = 0xFFFF0000;

// A desktop of 200 by 100 pixels whose top-left corner lies at (-40, -20), every pixel a distinct
// colour so that copies can be traced back to their source.
inline TScreenColor DesktopPixel(std::int32_t x, std::int32_t y) {
    return TScreenColor((x + 40) * 1 + (y + 20) * 256 + 0x400000);
}

// Runs the event loop until it has waited for events once, as it does when the user is idle.
inline void RunEventLoopUntilIdle() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// A screen colour (red in the lowest byte) as the painted pixel.
inline QRgb ToQRgb(TScreenColor c) {
    return qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

class MainWindow : public testing::Test {
public: // the case tables reach the fixture from lambdas
    void SetUp() override {
        auto sampler = std::make_unique<TTestSampler>(TRect{-40, -20, 160, 80});
        for (int y = -20; y < 80; ++y)
            for (int x = -40; x < 160; ++x)
                sampler->Fill({x, y, x + 1, y + 1}, DesktopPixel(x, y));
        sampler->HidesPointer = PointerHidden;
        Language().SelectLanguage("English");
        OpenWindow(std::move(sampler), Location());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    /** The fixture's window, in place of the last one, on the sampler and settings. */
    void OpenWindow(std::unique_ptr<TTestSampler> sampler, const TSettingsLocation& location) {
        Window.reset();
        Sampler = sampler.get();
        Window = ShowWindow(std::move(sampler), location, Messages,
                            [this](QDialog& dialog) { return AnswerDialog(dialog); });
    }

    template <typename T> T* Child(const char* name) {
        T* child = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QAction* Action(const char* name) { return Child<QAction>(name); }

    void MovePointer(std::int32_t x, std::int32_t y) {
        Sampler->Cursor = {x, y};
        Window->TimerTimer();
    }

    void SetPixel(std::int32_t x, std::int32_t y, TScreenColor color) {
        Sampler->Fill({x, y, x + 1, y + 1}, color);
    }

    QImage Grab(const char* name) { return Child<QWidget>(name)->grab().toImage(); }

    /** Records the combination in the hotkey dialog and confirms it with OK. */
    void SetHotkey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        AnswerOtherDialog = [key, modifiers](QDialog& dialog) {
            QTest::keyClick(&dialog, key, modifiers);
            return int(QDialog::Accepted);
        };
        Action("acHotkeys")->trigger();
        AnswerOtherDialog = nullptr;
    }

    // Settings of the test's own: a fresh per-user folder and no file beside the program.
    TSettingsLocation Location(QStringList arguments = {}) {
        return {QCoreApplication::applicationFilePath(), arguments, Home.path(), nullptr,
                Home.filePath(QStringLiteral("share"))};
    }

    // Records the dialog's state, then lets the test's answer decide it.
    int AnswerDialog(QDialog& dialog) {
        if (SeeDialog) SeeDialog(dialog);
        if (auto* languages = dynamic_cast<TfmSelectLanguage*>(&dialog)) {
            QStringList names;
            for (int i = 0; i < languages->LanguageList()->count(); ++i)
                names << languages->LanguageList()->itemText(i);
            ListedLanguages.push_back(names);
            PreselectedLanguages << languages->SelectedLanguage();
            if (ChooseLanguage.isEmpty()) return QDialog::Rejected;
            languages->LanguageList()->setCurrentText(ChooseLanguage);
            return QDialog::Accepted;
        }
        return AnswerOtherDialog ? AnswerOtherDialog(dialog) : int(QDialog::Rejected);
    }

    QTemporaryDir Home;
    /** Set before SetUp: the window is made for a session that hides the pointer. */
    bool PointerHidden = false;
    TTestSampler* Sampler = nullptr;
    std::unique_ptr<TfmColorPicker> Window;
    QStringList Messages;
    QString ChooseLanguage; // empty: the dialog is closed without OK
    /** Answers every dialog but the language dialog when set; otherwise they are cancelled. */
    std::function<int(QDialog&)> AnswerOtherDialog;
    /** Sees every dialog, the language dialog too, before it is answered. */
    std::function<void(QDialog&)> SeeDialog;
    std::vector<QStringList> ListedLanguages;
    QStringList PreselectedLanguages;
};
