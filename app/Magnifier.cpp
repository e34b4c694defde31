// SPDX-License-Identifier: MIT
#include "Magnifier.h"

#include "ActionChoice.h"
#include "FramedRect.h"
#include "QtConvert.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

constexpr QRgb SampleFrameColor = 0xC0C0C0;
constexpr QRgb CrosshairColor = 0xFF0000;

} // namespace

bool TMagnifier::FollowPointer() {
    if (!Sampler.FollowsPointer()) return false;
    const TPoint p = Sampler.CursorPos();
    if (p == LastPos_) return false;
    LastPos_ = p;
    ReadScreenView();
    return true;
}

TGraphicsColor TMagnifier::SampleColor() {
    const int area = Area.Value();
    return area == 0 ? 0 : Sampler.GetColor(LastPos_.X, LastPos_.Y, area);
}

// One read for the swatch and the magnifier; only what changed is painted again.
void TMagnifier::ReadScreenView() {
    ScreenView.Read(Sampler, LastPos_, Area.Value(), MagnifierGeometry());
    if (ScreenView.Color() != CurrentColor_) {
        CurrentColor_ = ScreenView.Color();
        Swatch.update();
    }
    if (ScreenView.MagnifierChanged()) Zoom.update();
}

TMagnifierGeometry TMagnifier::MagnifierGeometry() const {
    const int z = ZoomFactor.Value();
    if (z == 0 || !Sampler.FollowsPointer()) return {};
    TRect target = ToTRect(Zoom.rect());
    GrowRect(target, -1, -1);
    const double hw = RectWidth(target) / double(z) / 2, hh = RectHeight(target) / double(z) / 2;
    const TRect source{LastPos_.X - int(std::floor(hw)), LastPos_.Y - int(std::floor(hh)),
                       LastPos_.X + int(std::ceil(hw)), LastPos_.Y + int(std::ceil(hh))};
    return {source, target};
}

void TMagnifier::ShowColor(TGraphicsColor color) {
    CurrentColor_ = color;
    Swatch.update();
}

void TMagnifier::PaintSwatch(QPainter& painter) {
    const QRect r = Swatch.rect();
    DrawFramedRect(painter, r, ToQColor(CurrentColor_));
    const int area = Area.Value();
    if (area <= 1) return;
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     area == 3 ? QStringLiteral("3x3 Avg") : QStringLiteral("5x5 Avg"));
}

void TMagnifier::PaintZoom(QPainter& painter, const QString& pointerHiddenText) {
    DrawFramedRect(painter, Zoom.rect(), Zoom.palette().color(QPalette::Button));
    TRect r = ToTRect(Zoom.rect());
    GrowRect(r, -1, -1);
    const int z = ZoomFactor.Value();
    if (z == 0) return;
    if (!Sampler.FollowsPointer()) {
        painter.setPen(Zoom.palette().color(QPalette::ButtonText));
        painter.drawText(ToQRect(r), Qt::AlignCenter | Qt::TextWordWrap, pointerHiddenText);
        return;
    }

    // A new zoom or size, or the first paint, reads the magnifier's part of the screen.
    const TMagnifierGeometry magnifier = MagnifierGeometry();
    if (ScreenView.MagnifiedGeometry() != magnifier) ScreenView.ReadMagnifier(Sampler, magnifier);
    const TRect& s = magnifier.Source;
    painter.drawImage(r.Left, r.Top, ScreenView.Magnified());

    const int cx = (RectWidth(r) - 1) / 2 + 1, cy = (RectHeight(r) - 1) / 2 + 1;
    if (const int a = Area.Value(); a > 1) {
        const double fw = double(RectWidth(r)) / RectWidth(s) * a / 2;
        const double fh = double(RectHeight(r)) / RectHeight(s) * a / 2;
        TRect f{cx - int(std::floor(fw)), cy - int(std::floor(fh)), cx + int(std::ceil(fw)),
                cy + int(std::ceil(fh))};
        GrowRect(f, 1, 1);
        DrawOutline(painter, ToQRect(f), QColor(SampleFrameColor));
    }
    // One-pixel lines as filled rectangles: the same pixels, without the line rasteriser.
    const QColor crosshair(CrosshairColor);
    painter.fillRect(QRect(r.Left, cy, RectWidth(r), 1), crosshair);
    painter.fillRect(QRect(cx, r.Top, 1, RectHeight(r)), crosshair);
}
