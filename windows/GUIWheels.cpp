// SPDX-License-Identifier: MIT
#include "GUIWheels.h"

#include "ColorText.h"
#include "DesignScale.h"
#include "GUILang.h"
#include "QtConvert.h"
#include "SecondaryWindow.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int DesignSize = 370;
constexpr int FontPixels = 11;
constexpr int DefaultNumberOfColors = 18;
constexpr int MarkLength = 20;
constexpr int SegmentPenWidth = 2;
constexpr int RimPenWidth = 4;
constexpr int HubInset = 60;
constexpr int MaxHubRadius = 60;
constexpr double SeedDistance = 0.9;
// Keeps a fill's seed this far inside the window, clear of the rounding to a pixel.
constexpr int SeedMargin = 2;
constexpr QRgb RimColor = 0xFF808080;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

int RoundToInt(double x) {
    return static_cast<int>(Round(x));
}

// Angles count counter-clockwise from the positive x axis; screen y grows downwards.
QPoint PointAt(const TWheelLayout& layout, double degrees, double distance) {
    return {RoundToInt(layout.Cx + distance * std::cos(Radians(degrees))),
            RoundToInt(layout.Cy - distance * std::sin(Radians(degrees)))};
}

QPoint Centre(const TWheelLayout& layout) {
    return {layout.Cx, layout.Cy};
}

TGraphicsColor HSVColor(double hue, const THSV& base) {
    return JoinColor(HSVToRGB({hue, base.S, base.V}));
}

// The triad segments are exact channel rotations; the others walk the hue circle.
TGraphicsColor RGBSegmentColor(TRGBBytes rgb, const THSV& base, int i, int count, double step) {
    if (i == count / 3 + 1) return JoinColor({rgb.B, rgb.R, rgb.G});
    if (i == 2 * count / 3 + 1) return JoinColor({rgb.G, rgb.B, rgb.R});
    double hue = base.H + (i - 1) * step;
    if (hue > 360) hue -= 360;
    return HSVColor(hue, base);
}

// One equal step on the RYB circle, taken from and given back as an RGB hue.
double NextRYBStep(double rgbHue, double step) {
    double x = RGBHueToRYB(rgbHue) + step;
    if (x > 360) x -= 360;
    return RYBHueToRGB(x);
}

// Queues one seed for each run of pixels between left and right that is not yet the colour.
void QueueRuns(const QRgb* row, int left, int right, int y, QRgb color,
               std::vector<QPoint>& pending) {
    for (int x = left; x <= right; ++x)
        if (row[x] != color && (x == left || row[x - 1] == color)) pending.emplace_back(x, y);
}

void DrawMarks(QImage& image, const TWheelLayout& layout, const QFont& font) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Only the stubs beyond the rim would survive the segments; leaving the inside free of
    // black also keeps a black segment's fill from stopping at a mark.
    for (const double angle : {90.0, 270.0, 210.0, 330.0})
        painter.drawLine(PointAt(layout, angle, layout.Radius),
                         PointAt(layout, angle, layout.Radius + MarkLength));
    const int ascent = painter.fontMetrics().ascent();
    for (const TWheelLabel& label : WheelLabels(layout, painter.fontMetrics()))
        painter.drawText(label.Place.left(), label.Place.top() + ascent, label.Text);
}

// Closed borders of one exact colour for the fill: aliased strokes only.
void DrawSegmentBorder(QImage& image, const TWheelLayout& layout, double start, double step,
                       QRgb color) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(color), SegmentPenWidth));
    painter.setBrush(Qt::NoBrush);
    // The whole outline in this colour closes the wedge along the rim, so no arc is needed.
    painter.drawEllipse(Centre(layout), layout.Radius, layout.Radius);
    painter.drawLine(Centre(layout), PointAt(layout, start, layout.Radius));
    painter.drawLine(PointAt(layout, start + step, layout.Radius), Centre(layout));
}

// On the segment's middle ray at 0.9 r, or nearer the centre where that lies outside the
// window (a tall window cuts off the sides of the circle): the fill must start inside.
QPoint FillSeed(const TWheelLayout& layout, QSize clientSize, double degrees) {
    const double dx = std::cos(Radians(degrees)), dy = -std::sin(Radians(degrees));
    double distance = SeedDistance * layout.Radius;
    const auto limit = [&distance](double component, double room) {
        if (std::abs(component) > 1e-9) distance = std::min(distance, room / std::abs(component));
    };
    limit(dx, (dx > 0 ? clientSize.width() - 1 - layout.Cx : layout.Cx) - SeedMargin);
    limit(dy, (dy > 0 ? clientSize.height() - 1 - layout.Cy : layout.Cy) - SeedMargin);
    return PointAt(layout, degrees, distance);
}

void DrawSegments(QImage& image, const TWheel& wheel, const TWheelLayout& layout) {
    const double step = 360.0 / wheel.NumberOfColors;
    double start = 90 - step / 2;
    for (const TGraphicsColor segment : WheelSegmentColors(wheel)) {
        const QRgb color = ToQColor(segment).rgb();
        DrawSegmentBorder(image, layout, start, step, color);
        FillToBorder(image, FillSeed(layout, image.size(), start + step / 2), color);
        start += step;
    }
}

void DrawRimAndHub(QImage& image, const TWheelLayout& layout) {
    QPainter painter(&image);
    const QColor grey(RimColor);
    painter.setPen(QPen(grey, RimPenWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(Centre(layout), layout.Radius, layout.Radius);
    painter.setPen(QPen(grey, 1));
    painter.setBrush(grey);
    painter.drawEllipse(Centre(layout), layout.HubRadius, layout.HubRadius);
}

} // namespace

double RGBHueToRYB(double h) {
    if (h <= 60) return 2 * h;
    if (h <= 120) return h + 60;
    if (h <= 240) return 180 + (h - 120) / 2;
    return h;
}

double RYBHueToRGB(double x) {
    if (x <= 120) return x / 2;
    if (x <= 180) return x - 60;
    if (x <= 240) return 120 + (x - 180) * 2;
    return x;
}

bool CanOpenColorWheel(TGraphicsColor color) {
    const TRGBBytes rgb = SplitColor(color);
    return rgb.R != rgb.G || rgb.G != rgb.B;
}

int WheelNumberOfColors(int checked) {
    for (const int allowed : {6, 18, 36, 54})
        if (checked == allowed) return checked;
    return DefaultNumberOfColors;
}

std::vector<TGraphicsColor> WheelSegmentColors(const TWheel& wheel) {
    const TRGBBytes rgb = SplitColor(wheel.Color);
    const THSV base = RGBToHSV(wheel.Color);
    const int count = wheel.NumberOfColors;
    const double step = 360.0 / count;
    std::vector<TGraphicsColor> colors{JoinColor(rgb)};
    double rybWalkHue = base.H;
    for (int i = 2; i <= count; ++i) {
        if (wheel.Kind == TWheelKind::RGB) {
            colors.push_back(RGBSegmentColor(rgb, base, i, count, step));
        } else {
            rybWalkHue = NextRYBStep(rybWalkHue, step);
            colors.push_back(HSVColor(rybWalkHue, base));
        }
    }
    return colors;
}

std::vector<TWheelLabel> WheelLabels(const TWheelLayout& layout, const QFontMetrics& metrics) {
    const int outer = layout.Radius + MarkLength;
    const auto placed = [&metrics](const char* key, const auto& topLeft) {
        const QString text = Language().Translate(QString::fromLatin1(key));
        const QSize size(metrics.horizontalAdvance(text), metrics.height());
        return TWheelLabel{text, QRect(topLeft(size), size)};
    };
    return {
        placed("Current Color",
               [&](QSize size) {
                   return QPoint(layout.Cx - size.width() / 2, layout.Cy - outer - size.height());
               }),
        placed("Complement",
               [&](QSize size) { return QPoint(layout.Cx - size.width() / 2, layout.Cy + outer); }),
        placed("Triad", [&](QSize) { return PointAt(layout, 330, outer); })};
}

TWheelLayout WheelLayout(int clientWidth, int clientHeight) {
    const int radius = clientHeight / 3;
    return {clientWidth / 2, clientHeight / 2, radius,
            std::clamp(radius - HubInset, 0, MaxHubRadius)};
}

void FillToBorder(QImage& image, QPoint seed, QRgb color) {
    if (!image.rect().contains(seed)) return;
    const int width = image.width(), height = image.height();
    auto* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto row = [pixels, stride](int y) { return pixels + y * stride; };

    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        QRgb* line = row(p.y());
        if (line[p.x()] == color) continue;
        int left = p.x(), right = p.x();
        while (left > 0 && line[left - 1] != color)
            --left;
        while (right + 1 < width && line[right + 1] != color)
            ++right;
        std::fill(line + left, line + right + 1, color);
        for (const int y : {p.y() - 1, p.y() + 1})
            if (y >= 0 && y < height) QueueRuns(row(y), left, right, y, color, pending);
    }
}

QImage PaintWheel(const TWheel& wheel, QSize clientSize, const QFont& font,
                  const QColor& background) {
    QImage image(clientSize, QImage::Format_RGB32);
    image.fill(background);
    const TWheelLayout layout = WheelLayout(clientSize.width(), clientSize.height());
    DrawMarks(image, layout, font);
    DrawSegments(image, wheel, layout);
    DrawRimAndHub(image, layout);
    return image;
}

TfmWheels::TfmWheels(TGraphicsColor color, TWheelKind kind, int numberOfColors)
    : Snapshot{JoinColor(SplitColor(color)), kind, WheelNumberOfColors(numberOfColors)} {
    setFont(DesignFont(this, FontPixels));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QSize designed = ScaledSize(this, {DesignSize, DesignSize}, DesignDpi);
    setMinimumSize(designed);
    resize(designed);
    // What the wheel shows, for screen readers: its colours from the top, counter-clockwise.
    QStringList colors;
    for (const TGraphicsColor segment : WheelSegmentColors(Snapshot))
        colors << QString::fromStdString(TValueFormat().Text(segment));
    setAccessibleDescription(colors.join(QStringLiteral(", ")));
}

void TfmWheels::showEvent(QShowEvent* event) {
    // Set at every showing, so the title follows the language in force then.
    setWindowTitle(Language().Translate(Snapshot.Kind == TWheelKind::RGB
                                            ? QStringLiteral("RGB Color Wheel")
                                            : QStringLiteral("RYB Color Wheel")));
    QWidget::showEvent(event);
}

void TfmWheels::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0,
                      PaintWheel(Snapshot, size(), font(), palette().color(QPalette::Button)));
}

TfmWheels* OpenColorWheel(TGraphicsColor picked, TWheelKind kind, int numberOfColors,
                          QWidget* popupParent, const TShowMessage& showMessage) {
    if (!CanOpenColorWheel(picked)) {
        showMessage(Language().Translate(QStringLiteral(
            "Colour wheel cannot be created for black, white and neutral greys (they do not "
            "contain colour), or if there is no colour picked by the user.")));
        return nullptr;
    }
    auto* window = new TfmWheels(picked, kind, numberOfColors);
    OwnByApplication(window);
    CloseOnEscape(window);
    KeepAbove(window, popupParent);
    ShowCentredOn(window, popupParent);
    return window;
}
