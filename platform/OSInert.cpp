// SPDX-License-Identifier: MIT
#include "OSInert.h"

void TInertSampler::ApplyHotkey() {}

TScreenColor TInertSampler::GetColor(std::int32_t, std::int32_t, int) {
    return 0;
}

void TInertSampler::CopyToCanvas(const TRect&, const TRect&, TCanvas&) {}

TPoint TInertSampler::CursorPos() {
    return {};
}

void TInertSampler::SetCursorPos(TPoint) {}
