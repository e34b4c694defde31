// SPDX-License-Identifier: MIT
// The hotkey of the Windows sampler under Wine: pressed through XTest, held by a second program.
#include "HotkeyChild.h"
#include "OSWin.h"
#include "RecordingWindow.h"
#include "UnixCommand.h"
#include "WindowsApi.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t AltX = hkAlt | 'X';

// Delivers this thread's messages until the condition holds or half a minute has gone by.
template <typename Condition> bool PumpUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    }
    return condition();
}

void DeliverPendingMessages() {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}

// A plain window of this program with the keyboard focus: Wine sees keys only while one of its
// windows has the X focus.
class TFocusedWindow {
public:
    TFocusedWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"HuespotterHotkeyTest";
        RegisterClassW(&windowClass);
        Window = CreateWindowExW(0, windowClass.lpszClassName, L"Hotkey test",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
        SetForegroundWindow(Window);
        SetFocus(Window);
    }
    ~TFocusedWindow() { DestroyWindow(Window); }

    HWND Window = nullptr;
};

TEST(WineHotkey, APressWhileAWindowOfTheProgramHasTheFocusPostsOnePick) {
    TColorSamplerWin sampler;
    TRecordingWindow window;
    sampler.SetHotkey(&window, AltX);
    ASSERT_TRUE(window.Taken.empty());
    const TFocusedWindow focused;
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == focused.Window; }));
    ASSERT_EQ(RunUnixCommand("xdotool search --sync --name '^Hotkey test$' windowfocus --sync"), 0);

    ASSERT_EQ(RunUnixCommand("xdotool key alt+x"), 0);
    EXPECT_TRUE(PumpUntil([&] { return window.Picks > 0; })) << "no WM_HOTKEY arrived";
    ASSERT_EQ(RunUnixCommand("xdotool key x alt+y"), 0);
    ASSERT_EQ(RunUnixCommand("xdotool key alt+x"), 0);
    EXPECT_TRUE(PumpUntil([&] { return window.Picks > 1; }));
    DeliverPendingMessages();
    EXPECT_EQ(window.Picks, 2) << "other keys picked too";
}

TEST(WineHotkey, ASecondProgramFindsAHeldHotkeyTaken) {
    const struct {
        const char* Name;
        std::uint16_t Held, Tried;
        THotkeyAttempt Expected;
    } cases[] = {
        {"the same code", AltX, AltX, haTaken},
        {"other modifiers", AltX, hkCtrl | AltX, haRegistered},
        {"nothing held", 0, AltX, haRegistered},
        {"Meta is the Windows key", hkMeta | AltX, hkMeta | AltX, haTaken},
        {"Meta is not dropped", hkMeta | AltX, AltX, haRegistered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TColorSamplerWin sampler;
        TRecordingWindow window;
        sampler.SetHotkey(&window, c.Held);
        EXPECT_TRUE(window.Taken.empty());
        EXPECT_EQ(TryHotkeyInSecondProgram(c.Tried), c.Expected);
    }
}

TEST(WineHotkey, ASecondRegistrationInTheSameSamplerReplacesTheFirst) {
    TColorSamplerWin sampler;
    TRecordingWindow window;
    sampler.SetHotkey(&window, AltX);
    sampler.SetHotkey(&window, hkCtrl | AltX);
    EXPECT_TRUE(window.Taken.empty());
    EXPECT_EQ(TryHotkeyInSecondProgram(AltX), haRegistered);
    EXPECT_EQ(TryHotkeyInSecondProgram(hkCtrl | AltX), haTaken);
    sampler.SetHotkey(&window, 0);
    EXPECT_EQ(TryHotkeyInSecondProgram(hkCtrl | AltX), haRegistered);
}

} // namespace
