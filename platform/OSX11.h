// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"
#include "ScreenBlock.h"

#include <cstdint>
#include <memory>

struct xcb_connection_t;

/** The sampler of an X11 session: reads the root window over one xcb connection. */
class TColorSamplerX11 final : public TColorSampler {
public:
    /**
     * Connects to the display (null: the one DISPLAY names). Raises TSystemError when it cannot
     * be opened or its root visual is not 24-bit TrueColor.
     */
    explicit TColorSamplerX11(const char* displayName = nullptr);

    void ApplyHotkey() override;
    TScreenColor GetColor(std::int32_t x, std::int32_t y, int area) override;
    void CopyToCanvas(const TRect& source, const TRect& destination, TCanvas& canvas) override;
    TPoint CursorPos() override;

private:
    struct TDisconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    /** Where the channels of a root window pixel lie. */
    struct TPixelLayout {
        int RedShift = 0, GreenShift = 0, BlueShift = 0;
        bool MostSignificantFirst = false;
        int ScanlinePad = 32;
    };

    void SelectRootGeometryEvents();
    void ProcessEvents();
    TScreenBlock Capture(const TRect& source);
    void ReadInside(TScreenBlock& block);
    std::uint32_t ScreenPixelAt(const std::uint8_t* bytes) const;

    std::unique_ptr<xcb_connection_t, TDisconnect> connection_;
    std::uint32_t root_ = 0;
    TRect screen_;
    TPixelLayout layout_;
};
