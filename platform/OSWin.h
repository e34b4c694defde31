// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"
#include "ScreenBlock.h"

#include <cstdint>
#include <memory>

struct HWND__;
struct HDC__;

/** The error the system reports for code, with the system's text for it. */
TSystemError SystemError(unsigned long code);

/**
 * The sampler of Windows: reads the display device context, one block transfer per read, and
 * registers the hotkey on a message-only window, whose messages the thread's message loop (Qt's
 * on the GUI thread) delivers.
 */
class TColorSamplerWin final : public TColorSampler {
public:
    /** Raises TSystemError when the display context or the message window cannot be made. */
    TColorSamplerWin();
    ~TColorSamplerWin() override;

    /**
     * Registers Key with the modifiers of Shift as hotkey number 0, without auto-repeat. Another
     * program holding it: ShowHotkeyTaken and no hotkey; any other refusal raises TSystemError.
     */
    void ApplyHotkey() override;
    TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) override;
    void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint p) override;

    /** The hidden window the hotkey is registered on. */
    HWND__* MessageWindow() const { return MessageWindow_; }

private:
    class TBitmap;
    class TDesktopLayout;

    /** The pixels of source: those off every monitor white. */
    TScreenBlock Capture(const TRect& source);

    HDC__* DisplayDC = nullptr;
    HWND__* MessageWindow_ = nullptr;
    std::unique_ptr<TDesktopLayout> Layout;
    std::unique_ptr<TBitmap> Capture_;
    std::unique_ptr<TBitmap> Stretched;
};
