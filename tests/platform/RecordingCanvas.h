// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"

#include <cstdint>
#include <vector>

/** Keeps every block drawn into it. */
class TRecordingCanvas final : public TCanvas {
public:
    struct TDrawing {
        TRect Destination;
        std::int32_t Width = 0, Height = 0;
        std::vector<std::uint32_t> Pixels;
    };

    void DrawPixels(const TRect& destination, const TPixelBlock& pixels) override {
        Drawings.push_back({destination,
                            pixels.Width,
                            pixels.Height,
                            {pixels.Pixels, pixels.Pixels + pixels.Width * pixels.Height}});
    }

    std::vector<TDrawing> Drawings;
};
