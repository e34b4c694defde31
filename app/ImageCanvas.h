// SPDX-License-Identifier: MIT
#pragma once

#include "OS.h"

#include <QImage>

/** Keeps the block that a one-to-one copy brings, as an image and as the pixels it came in. */
class TImageCanvas final : public TCanvas {
public:
    void DrawPixels(const TRect& destination, const TPixelBlock& pixels) override;

    /** The captured pixels, 0x00RRGGBB, as the sampler's pixel blocks hold them. */
    TPixelBlock Pixels() const;

    QImage Image;
};

/** Copies the rectangle one to one into the canvas: what the sampler reads, unscaled. */
QImage CaptureArea(TColorSampler& sampler, const TRect& source, TImageCanvas& canvas);
