// SPDX-License-Identifier: MIT
#include "TestSampler.h"

#include <algorithm>

TTestSampler::TTestSampler(const TRect& desktop)
    : Desktop_(desktop),
      Pixels_(std::size_t(RectWidth(desktop)) * std::size_t(RectHeight(desktop)), 0) {}

void TTestSampler::Fill(const TRect& r, TScreenColor color) {
    const TRect inside = IntersectRect(r, Desktop_);
    for (std::int32_t y = inside.Top; y < inside.Bottom; ++y)
        std::fill_n(&Pixels_[IndexOf(inside.Left, y)], RectWidth(inside), ScreenPixel(color));
}

void TTestSampler::FailIfAsked() const {
    if (Failure) throw *Failure;
}

void TTestSampler::ApplyHotkey() {
    FailIfAsked();
    HotkeyRequests.push_back({Key, Shift});
    if (HotkeyTaken && Key != 0) ShowHotkeyTaken();
}

TScreenColor TTestSampler::GetColor(std::int32_t x, std::int32_t y, int area) {
    ++GetColorCalls;
    FailIfAsked();
    return Capture(SampleArea(x, y, area)).Color();
}

void TTestSampler::CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) {
    ++CopyToCanvasCalls;
    FailIfAsked();
    if (IsRectEmpty(source)) return;
    canvas.DrawPixels(destination, Capture(source).Pixels());
}

TPoint TTestSampler::CursorPos() {
    FailIfAsked();
    return Cursor;
}

void TTestSampler::SetCursorPos(TPoint p) {
    FailIfAsked();
    Cursor = p;
}

TScreenBlock TTestSampler::Capture(const TRect& source) const {
    TScreenBlock block(source, Desktop_);
    const TRect& inside = block.Inside();
    for (std::int32_t y = inside.Top; y < inside.Bottom; ++y)
        std::copy_n(&Pixels_[IndexOf(inside.Left, y)], RectWidth(inside), block.InsideRow(y));
    return block;
}

std::size_t TTestSampler::IndexOf(std::int32_t x, std::int32_t y) const {
    return std::size_t(y - Desktop_.Top) * std::size_t(RectWidth(Desktop_)) +
           std::size_t(x - Desktop_.Left);
}
