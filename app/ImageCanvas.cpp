// SPDX-License-Identifier: MIT
#include "ImageCanvas.h"

// Copies a block of pixels into a fresh image, whatever the destination, so a later block replaces
// an earlier one.
void TImageCanvas::DrawPixels(const TRect&, const TPixelBlock& pixels) {
    Image = QImage(pixels.Width, pixels.Height, QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
        for (int x = 0; x < pixels.Width; ++x)
            line[x] = 0xFF000000u | pixels.Pixels[std::size_t(y) * pixels.Width + x];
    }
}

// The block points into Image's own memory, so it holds only until Image is replaced or destroyed.
TPixelBlock TImageCanvas::Pixels() const {
    return {Image.width(), Image.height(), reinterpret_cast<const std::uint32_t*>(Image.bits())};
}

QImage CaptureArea(TColorSampler& sampler, const TRect& source, TImageCanvas& canvas) {
    sampler.CopyToCanvas(source, {0, 0, RectWidth(source), RectHeight(source)}, canvas);
    return canvas.Image;
}
