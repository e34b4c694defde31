// SPDX-License-Identifier: MIT
#include "ScreenView.h"

#include "ScreenBlock.h"

#include <QPainter>
#include <algorithm>

namespace {

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, RectWidth(r), RectHeight(r));
}

TRect UnionRect(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Keeps the block that a one-to-one copy brings, as an image and as the pixels it came in.
class TCaptureCanvas final : public TCanvas {
public:
    void DrawPixels(const TRect&, const TPixelBlock& pixels) override {
        Image = QImage(pixels.Width, pixels.Height, QImage::Format_RGB32);
        for (int y = 0; y < pixels.Height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
            for (int x = 0; x < pixels.Width; ++x)
                line[x] = 0xFF000000u | pixels.Pixels[std::size_t(y) * pixels.Width + x];
        }
    }

    /** The captured pixels, 0x00RRGGBB, as the sampler's pixel blocks hold them. */
    TPixelBlock Pixels() const {
        return {Image.width(), Image.height(), reinterpret_cast<const std::uint32_t*>(Image.bits())};
    }

    QImage Image;
};

// Copies the rectangle one to one: what the sampler reads, unscaled.
QImage Capture(TColorSampler& sampler, const TRect& source, TCaptureCanvas& canvas) {
    sampler.CopyToCanvas(source, {0, 0, RectWidth(source), RectHeight(source)}, canvas);
    return canvas.Image;
}

} // namespace

void TScreenView::Read(TColorSampler& sampler, TPoint p, int area,
                       const TMagnifierGeometry& magnifier) {
    magnifierChanged_ = false;
    if (IsRectEmpty(magnifier.Source)) {
        color_ = area == 0 ? 0 : sampler.GetColor(p.X, p.Y, area);
        return;
    }
    const TRect sample = SampleArea(p.X, p.Y, area);
    const TRect read = area == 0 ? magnifier.Source : UnionRect(magnifier.Source, sample);
    TCaptureCanvas canvas;
    const QImage captured = Capture(sampler, read, canvas);
    TRect part = sample;
    MoveRect(part, -read.Left, -read.Top);
    color_ = area == 0 ? 0 : AverageColor(canvas.Pixels(), part);
    Magnify(captured, read, magnifier);
}

void TScreenView::ReadMagnifier(TColorSampler& sampler, const TMagnifierGeometry& magnifier) {
    if (IsRectEmpty(magnifier.Source)) return;
    TCaptureCanvas canvas;
    Magnify(Capture(sampler, magnifier.Source, canvas), magnifier.Source, magnifier);
}

// The raster engine enlarges without smoothing, by pixel replication, exactly as it would draw
// the block straight into the window.
void TScreenView::Magnify(const QImage& captured, const TRect& captureRect,
                          const TMagnifierGeometry& magnifier) {
    TRect inCapture = magnifier.Source;
    MoveRect(inCapture, -captureRect.Left, -captureRect.Top);
    const QImage source = captured.rect() == ToQRect(inCapture)
                              ? captured
                              : captured.copy(ToQRect(inCapture));
    // The same pixels in the same place give the same picture wherever the pointer is.
    magnifierChanged_ = geometry_.Target != magnifier.Target || source != source_;
    geometry_ = magnifier;
    if (!magnifierChanged_) return;
    source_ = source;
    QImage magnified(RectWidth(magnifier.Target), RectHeight(magnifier.Target),
                     QImage::Format_RGB32);
    QPainter painter(&magnified);
    painter.drawImage(magnified.rect(), source);
    painter.end();
    magnified_ = std::move(magnified);
}
