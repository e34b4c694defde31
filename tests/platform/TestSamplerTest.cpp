// SPDX-License-Identifier: MIT
#include "TestSampler.h"

#include "RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

class TRecordingNotifyWindow final : public TNotifyWindow {
public:
    void PostPickColor() override { ++PickRequests; }
    void ShowHotkeyTaken(std::uint16_t hotkey) override { TakenWarnings.push_back(hotkey); }
    void PickedColorArrived(TScreenColor) override {}
    void ShowPickProblem(TPickProblem) override {}

    int PickRequests = 0;
    std::vector<std::uint16_t> TakenWarnings;
};

// The suites paint their desktops with Fill in colour values (red lowest) and read them back as
// the sampler's pixel blocks (red highest): the one conversion they all rely on.
TEST(TestSampler, FillPaintsInColourValues) {
    TTestSampler sampler({-100, -50, 100, 50});
    sampler.Fill({-120, -60, -99, -49}, 0x1E140A);
    TRecordingCanvas canvas;
    sampler.CopyToCanvas({-100, -50, -98, -49}, {0, 0, 2, 1}, canvas);
    ASSERT_EQ(canvas.Drawings.size(), 1u);
    EXPECT_EQ(canvas.Drawings[0].Pixels, (std::vector<std::uint32_t>{0x0A141E, 0x000000}));
}

TEST(ColorSampler, SetHotkeySplitsTheCodeAndRegistersItOnce) {
    const struct {
        const char* Name;
        std::uint16_t Hotkey, Key, Shift;
    } cases[] = {
        {"Alt+X", 0x8058, 0x58, hkAlt},
        {"Ctrl+Shift+F1", 0x6070, 0x70, hkCtrl | hkShift},
        {"Meta stays for the platform to drop", 0x1058, 0x58, hkMeta},
        {"modifiers without a key", 0xE000, 0, hkAlt | hkCtrl | hkShift},
        {"none", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSampler sampler({0, 0, 1, 1});
        TRecordingNotifyWindow window;
        sampler.SetHotkey(&window, c.Hotkey);
        EXPECT_EQ(sampler.NotifyWindow, &window) << c.Name;
        EXPECT_EQ(sampler.Hotkey, c.Hotkey) << c.Name;
        EXPECT_EQ(sampler.HotkeyRequests,
                  (std::vector<TTestSampler::THotkeyRequest>{{c.Key, c.Shift}}))
            << c.Name;
    }
}

TEST(ColorSampler, AHotkeyHeldElsewhereWarnsOnlyWhenThereIsAKey) {
    const struct {
        const char* Name;
        std::uint16_t Hotkey;
        std::vector<std::uint16_t> Warnings;
    } cases[] = {
        {"a key warns with the whole code", 0x8058, {0x8058}},
        {"a key byte of 0 registers nothing and warns of nothing", 0x8000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSampler sampler({0, 0, 1, 1});
        sampler.HotkeyTaken = true;
        TRecordingNotifyWindow window;
        sampler.SetHotkey(&window, c.Hotkey);
        EXPECT_EQ(window.TakenWarnings, c.Warnings) << c.Name;
    }
}

} // namespace
