// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"
#include "ScreenBlock.h"

#include <cstdint>
#include <optional>
#include <vector>

/** A sampler over an in-memory desktop, for tests of the windows that use a sampler. */
class TTestSampler final : public TColorSampler {
public:
    /** The Key and Shift that one ApplyHotkey was asked to register. */
    struct THotkeyRequest {
        std::uint16_t Key = 0, Shift = 0;
        friend bool operator==(const THotkeyRequest&, const THotkeyRequest&) = default;
    };

    /** A black desktop covering the rectangle, which may lie left of or above (0, 0). */
    explicit TTestSampler(const TRect& desktop);

    const TRect& Desktop() const { return Desktop_; }
    /** Paints the part of the rectangle on the desktop in a colour value (red lowest). */
    void Fill(const TRect& r, TScreenColor color);

    void ApplyHotkey() override;
    TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) override;
    void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint p) override;
    bool FollowsPointer() const override { return !HidesPointer; }

    TPoint Cursor;
    int GetColorCalls = 0;
    int CopyToCanvasCalls = 0;
    std::vector<THotkeyRequest> HotkeyRequests;
    /** Set: a hotkey with a key is held by another program, as a refused grab reports it. */
    bool HotkeyTaken = false;
    /** Set: the window must do without the pointer, as in a Wayland session. */
    bool HidesPointer = false;
    /** Set: every operation raises it, as when the display is lost. */
    std::optional<TSystemError> Failure;

private:
    void FailIfAsked() const;
    TScreenBlock Capture(const TRect& source) const;
    std::size_t IndexOf(std::int32_t x, std::int32_t y) const;

    TRect Desktop_;
    std::vector<std::uint32_t> Pixels_;
};
