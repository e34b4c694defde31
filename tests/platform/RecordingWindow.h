// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"

#include <cstdint>
#include <vector>

/** Counts the pick requests and keeps the codes of the hotkey warnings it was asked to show. */
class TRecordingWindow final : public TNotifyWindow {
public:
    void PostPickColor() override { ++Picks; }
    void ShowHotkeyTaken(std::uint16_t hotkey) override { Taken.push_back(hotkey); }
    void PickedColorArrived(TScreenColor) override {}
    void ShowPickProblem(TPickProblem) override {}

    int Picks = 0;
    std::vector<std::uint16_t> Taken;
};
