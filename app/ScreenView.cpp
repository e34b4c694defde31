// SPDX-License-Identifier: MIT
#include "ScreenView.h"

#include "ImageCanvas.h"
#include "QtConvert.h"
#include "ScreenBlock.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

TRect UnionRect(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

void TScreenView::Read(TColorSampler& sampler, TPoint p, int area,
                       const TMagnifierGeometry& magnifier) {
    MagnifierChanged_ = false;
    if (IsRectEmpty(magnifier.Source)) {
        Color_ = area == 0 ? 0 : sampler.GetColor(p.X, p.Y, area);
        return;
    }
    const TRect sample = SampleArea(p.X, p.Y, area);
    const TRect read = area == 0 ? magnifier.Source : UnionRect(magnifier.Source, sample);
    TImageCanvas canvas;
    const QImage captured = CaptureArea(sampler, read, canvas);
    TRect part = sample;
    MoveRect(part, -read.Left, -read.Top);
    Color_ = area == 0 ? 0 : AverageColor(canvas.Pixels(), part);
    Magnify(captured, read, magnifier);
}

void TScreenView::ReadMagnifier(TColorSampler& sampler, const TMagnifierGeometry& magnifier) {
    if (IsRectEmpty(magnifier.Source)) return;
    TImageCanvas canvas;
    Magnify(CaptureArea(sampler, magnifier.Source, canvas), magnifier.Source, magnifier);
}

void TScreenView::Magnify(const QImage& captured, const TRect& captureRect,
                          const TMagnifierGeometry& magnifier) {
    TRect inCapture = magnifier.Source;
    MoveRect(inCapture, -captureRect.Left, -captureRect.Top);
    const QImage source =
        captured.rect() == ToQRect(inCapture) ? captured : captured.copy(ToQRect(inCapture));
    // The same pixels in the same place give the same picture wherever the pointer is.
    MagnifierChanged_ = Geometry.Target != magnifier.Target || source != Source_;
    Geometry = magnifier;
    if (!MagnifierChanged_) return;
    Source_ = source;
    const QSize target(RectWidth(magnifier.Target), RectHeight(magnifier.Target));
    if (Replication.Source != source.size() || Replication.Target != target)
        Replication = TReplication::Of(source.size(), target);
    Magnified_ = Replication.Enlarge(source);
}

// Which source pixel each target pixel shows is asked of the raster engine itself, once per
// size: a stretched draw of an image whose pixels hold their own coordinates.
TScreenView::TReplication TScreenView::TReplication::Of(QSize source, QSize target) {
    QImage coordinates(source, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            coordinates.setPixel(x, y, QRgb(y << 12 | x));
    QImage stretched(target, QImage::Format_RGB32);
    QPainter painter(&stretched);
    painter.drawImage(stretched.rect(), coordinates);
    painter.end();

    TReplication replication{source, target, {}, {}};
    for (int x = 0; x < target.width(); ++x)
        replication.Columns.push_back(int(stretched.pixel(x, 0) & 0xFFF));
    for (int y = 0; y < target.height(); ++y)
        replication.Rows.push_back(int(stretched.pixel(0, y) >> 12 & 0xFFF));
    return replication;
}

// A target row that shows the same source row as the one above it is a copy of that one.
QImage TScreenView::TReplication::Enlarge(const QImage& source) const {
    QImage target(Target, QImage::Format_RGB32);
    const auto rowBytes = std::size_t(Target.width()) * sizeof(QRgb);
    for (int y = 0; y < Target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        if (y > 0 && Rows[y] == Rows[y - 1]) {
            std::memcpy(line, target.constScanLine(y - 1), rowBytes);
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(Rows[y]));
        for (int x = 0; x < Target.width(); ++x)
            line[x] = from[Columns[x]];
    }
    return target;
}
