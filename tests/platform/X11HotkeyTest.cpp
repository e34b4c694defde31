// SPDX-License-Identifier: MIT
#include "OSX11.h"
#include "RecordingWindow.h"
#include "XKeyboard.h"
#include "Xvfb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <X11/keysym.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;
using TKeys = std::vector<std::uint32_t>;

constexpr std::uint16_t AltX = 0x8058;
constexpr std::uint16_t ShiftCtrlP = 0x6050;
const TKeys AltXKeys = {XK_Alt_L, XK_x};

// Runs the event loop, where the sampler reads its key presses, until done or five seconds.
bool WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    QTimer wake; // lets the loop look at the deadline
    wake.start(10);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

/** A private X server, the program's sampler on it, and another client whose window has focus. */
struct TDesktop {
    TDesktop()
        : Server("200x100x24"), Keyboard(Server.Display()), Sampler(Server.Display().c_str()) {}

    // Everything the server has sent the sampler is handled: a round trip of the sampler's
    // queues it, the event loop handles the queue before it waits, and then runs what that
    // posted (a grab anew after a change of mapping).
    void Settle() {
        Keyboard.Sync();
        Sampler.CursorPos();
        QTimer::singleShot(0, [] {});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
    }

    TXvfb Server;
    TXKeyboard Keyboard;
    TColorSamplerX11 Sampler;
    TRecordingWindow Window;
};

TEST(X11Hotkey, PicksOncePerPressWhileAnotherWindowHasTheFocus) {
    const struct {
        const char* Name;
        std::uint16_t Code;
        TKeys Keys;
    } cases[] = {
        {"Alt+X", AltX, AltXKeys},
        {"Shift+Ctrl+P", ShiftCtrlP, {XK_Shift_L, XK_Control_L, XK_p}},
        {"F1 alone", 0x0070, {XK_F1}},
        {"Ctrl+Alt+Del", 0xC02E, {XK_Control_L, XK_Alt_L, XK_Delete}},
        {"Alt+X with the right Alt key", AltX, {XK_Alt_R, XK_x}},
        {"Meta+Alt+X, Meta being the Windows key", 0x9058, {XK_Super_L, XK_Alt_L, XK_x}},
        {"Meta+X", 0x1058, {XK_Super_L, XK_x}},
        {"Ctrl+Enter from the keypad", 0x400D, {XK_Control_L, XK_KP_Enter}},
        {"Alt+Caps Lock, a key without a name", 0x8014, {XK_Alt_L, XK_Caps_Lock}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDesktop desktop;
        desktop.Sampler.SetHotkey(&desktop.Window, c.Code);
        desktop.Keyboard.Tap(c.Keys);
        EXPECT_TRUE(WaitUntil([&] { return desktop.Window.Picks > 0; })) << c.Name;
        desktop.Settle();
        EXPECT_EQ(desktop.Window.Picks, 1) << c.Name << ": the release does not pick";
        EXPECT_EQ(desktop.Keyboard.PressesReceived(c.Keys.back()), 0)
            << c.Name << ": the grab keeps the key from the focused window";
        EXPECT_TRUE(desktop.Window.Taken.empty()) << c.Name;
    }
}

TEST(X11Hotkey, AHotkeyWithMetaLeavesTheKeyWithoutMetaToTheFocusedWindow) {
    TDesktop desktop;
    desktop.Sampler.SetHotkey(&desktop.Window, 0x1058);
    desktop.Keyboard.Tap({XK_x});
    desktop.Keyboard.Tap({XK_Alt_L, XK_x});
    desktop.Keyboard.Tap({XK_Super_L, XK_x});
    ASSERT_TRUE(WaitUntil([&] { return desktop.Window.Picks > 0; }));
    desktop.Settle();
    EXPECT_EQ(desktop.Window.Picks, 1) << "only Meta+X picks";
    EXPECT_EQ(desktop.Keyboard.PressesReceived(XK_x), 2) << "x and Alt+x were typed as usual";
}

TEST(X11Hotkey, ANewCodeReleasesTheOldOne) {
    TDesktop desktop;
    desktop.Sampler.SetHotkey(&desktop.Window, AltX);
    desktop.Sampler.SetHotkey(&desktop.Window, ShiftCtrlP);
    desktop.Keyboard.Tap(AltXKeys);
    desktop.Keyboard.Tap({XK_Shift_L, XK_Control_L, XK_p});
    ASSERT_TRUE(WaitUntil([&] { return desktop.Window.Picks > 0; }));
    desktop.Settle();
    EXPECT_EQ(desktop.Window.Picks, 1);
    EXPECT_EQ(desktop.Keyboard.PressesReceived(XK_x), 1) << "Alt+X reached the focused window";
}

TEST(X11Hotkey, PicksWhateverTheStateOfCapsLockAndNumLock) {
    constexpr int KeepTheMapping = -1;
    const struct {
        const char* Name;
        int NumLockModifier;
        TKeys Locks;
        std::uint16_t State;
    } cases[] = {
        {"Caps Lock on", KeepTheMapping, {XK_Caps_Lock}, XCB_MOD_MASK_LOCK},
        {"Num Lock on", KeepTheMapping, {XK_Num_Lock}, XCB_MOD_MASK_2},
        {"both on",
         KeepTheMapping,
         {XK_Caps_Lock, XK_Num_Lock},
         XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2},
        {"Num Lock on where the mapping puts it on Mod3", 5, {XK_Num_Lock}, XCB_MOD_MASK_3},
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        TDesktop desktop;
        if (c.NumLockModifier != KeepTheMapping)
            desktop.Keyboard.MoveToModifier(XK_Num_Lock, c.NumLockModifier);
        for (const std::uint32_t lock : c.Locks)
            desktop.Keyboard.Tap({lock});
        ASSERT_EQ(desktop.Keyboard.ModifierState(), c.State) << c.Name;

        desktop.Sampler.SetHotkey(&desktop.Window, AltX);
        desktop.Keyboard.Tap(AltXKeys);
        EXPECT_TRUE(WaitUntil([&] { return desktop.Window.Picks == 1; })) << c.Name;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
}

TEST(X11Hotkey, FollowsAChangeOfTheKeyboardMapping) {
    const struct {
        const char* Name;
        std::function<void(TXKeyboard&)> Change;
        TKeys Locks;
    } cases[] = {
        {"X moves to the key of Y", [](TXKeyboard& k) { k.SwapKeys(XK_x, XK_y); }, {}},
        {"Num Lock moves to Mod3",
         [](TXKeyboard& k) { k.MoveToModifier(XK_Num_Lock, 5); },
         {XK_Num_Lock}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDesktop desktop;
        const std::uint8_t formerX = desktop.Keyboard.KeycodeOf(XK_x);
        desktop.Sampler.SetHotkey(&desktop.Window, AltX);
        c.Change(desktop.Keyboard);
        desktop.Settle();
        for (const std::uint32_t lock : c.Locks)
            desktop.Keyboard.Tap({lock});

        desktop.Keyboard.Tap({XK_Alt_L, XK_y});
        desktop.Keyboard.Tap(AltXKeys);
        EXPECT_TRUE(WaitUntil([&] { return desktop.Window.Picks > 0; })) << c.Name;
        desktop.Settle();
        EXPECT_EQ(desktop.Window.Picks, 1) << c.Name << ": Alt+Y does not pick";
        EXPECT_EQ(desktop.Keyboard.PressesReceived(XK_y), 1)
            << c.Name << ": the key " << int(formerX) << " is no longer grabbed";
    }
}

TEST(X11Hotkey, ACombinationThatAnotherClientHoldsWarnsOnceAndGrabsNothing) {
    const struct {
        const char* Name;
        std::uint16_t Held;
    } cases[] = {
        {"the plain combination", XCB_MOD_MASK_1},
        {"only its Caps Lock variant", XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK},
        {"only its Num Lock variant", XCB_MOD_MASK_1 | XCB_MOD_MASK_2},
    };
    // A row's failed assertion ends that row alone.
    const auto checkRow = [&](const auto& c) {
        TDesktop desktop;
        ASSERT_TRUE(desktop.Keyboard.Grab(XK_x, c.Held)) << c.Name;
        EXPECT_NO_THROW(desktop.Sampler.SetHotkey(&desktop.Window, AltX)) << c.Name;
        EXPECT_EQ(desktop.Window.Taken, std::vector<std::uint16_t>{AltX}) << c.Name;

        desktop.Keyboard.Ungrab(XK_x, c.Held);
        desktop.Keyboard.Tap(AltXKeys);
        EXPECT_EQ(desktop.Keyboard.PressesReceived(XK_x), 1)
            << c.Name << ": no variant stayed grabbed";
        desktop.Settle();
        EXPECT_EQ(desktop.Window.Picks, 0) << c.Name;

        desktop.Sampler.SetHotkey(&desktop.Window, AltX);
        desktop.Keyboard.Tap(AltXKeys);
        EXPECT_TRUE(WaitUntil([&] { return desktop.Window.Picks == 1; }))
            << c.Name << ": the next registration grabs it";
        EXPECT_EQ(desktop.Window.Taken.size(), 1u) << c.Name;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        checkRow(c);
    }
}

TEST(X11Hotkey, CodesWithoutAKeyGrabNothingAndDoNotWarn) {
    const struct {
        const char* Name;
        std::vector<std::uint16_t> Codes;
    } cases[] = {
        {"code 0", {0}},
        {"code 0 after Alt+X", {AltX, 0}},
        {"a code that names no key, after Alt+X", {AltX, 0x80FF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDesktop desktop;
        for (const std::uint16_t code : c.Codes)
            desktop.Sampler.SetHotkey(&desktop.Window, code);
        desktop.Keyboard.Tap(AltXKeys);
        EXPECT_EQ(desktop.Keyboard.PressesReceived(XK_x), 1) << c.Name;
        desktop.Settle();
        EXPECT_EQ(desktop.Window.Picks, 0) << c.Name;
        EXPECT_TRUE(desktop.Window.Taken.empty()) << c.Name;
    }
}

TEST(X11Hotkey, HoldingTheKeyPicksOnce) {
    TDesktop desktop;
    desktop.Keyboard.SetAutoRepeat(50ms, 50);
    desktop.Keyboard.Press(XK_y);
    ASSERT_TRUE(WaitUntil([&] { return desktop.Keyboard.PressesReceived(XK_y) >= 3; }))
        << "the server repeats a held key";
    desktop.Keyboard.Release(XK_y);

    desktop.Sampler.SetHotkey(&desktop.Window, AltX);
    desktop.Keyboard.Press(XK_Alt_L);
    desktop.Keyboard.Press(XK_x);
    const auto held = std::chrono::steady_clock::now() + 300ms;
    WaitUntil([&] { return std::chrono::steady_clock::now() >= held; });
    desktop.Keyboard.Release(XK_x);
    desktop.Keyboard.Release(XK_Alt_L);
    desktop.Settle();
    EXPECT_EQ(desktop.Window.Picks, 1);

    // A person presses again well after the release; within a millisecond reads as a repeat.
    std::this_thread::sleep_for(5ms);
    desktop.Keyboard.Tap(AltXKeys);
    EXPECT_TRUE(WaitUntil([&] { return desktop.Window.Picks == 2; }));
    desktop.Settle();
    EXPECT_EQ(desktop.Window.Picks, 2);
}

} // namespace
