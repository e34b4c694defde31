// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"

/** The sampler of a session whose screen the program cannot read: every read gives black. */
class TInertSampler : public TColorSampler {
public:
    void ApplyHotkey() override;
    TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) override;
    void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint) override;
    bool FollowsPointer() const override { return false; }
};
