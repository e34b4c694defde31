// SPDX-License-Identifier: MIT
#include "Harmonies.h"

#include <algorithm>
#include <cmath>

namespace {

// The hue ranges that choose the offsets, named after their lower bound in degrees.
enum THueRange { From0, From30, From60, From180, From220, From300 };

THueRange HueRangeOf(double h) {
    if (h < 30) return From0;
    if (h < 60) return From30;
    if (h < 180) return From60;
    if (h < 220) return From180;
    if (h < 300) return From220;
    return From300;
}

// The offsets may leave 0..100; HSVToRGB keeps the low 8 bits of each channel, which the
// palettes rely on.
TGraphicsColor FromHSV(double h, double s, double v) {
    return JoinColor(HSVToRGB({h, s, v}));
}

TGraphicsColor Grey(double v) {
    return FromHSV(0, 0, v);
}

TGraphicsColor GreyLevel(std::uint8_t level) {
    return JoinColor(MakeRGB(level, level, level));
}

// Colours 2 to 5 of the contrasting set.
std::array<TGraphicsColor, 4> ContrastingByHue(const THSV& c) {
    const double h = c.H, s = c.S, v = c.V;
    switch (HueRangeOf(h)) {
    case From0:
        return {FromHSV(h + 30, s, v < 50 ? 100 - v : v),
                FromHSV(h + 90, s, v > 50 ? 150 - v : v + 50), Grey(std::fabs(50 - v)),
                v > 50 ? FromHSV(h + 50, 200 - 2 * v, 200 - 2 * v) : FromHSV(h + 50, 2 * v, 100)};
    case From30:
        return {FromHSV(h + 210, 80, 70), FromHSV(70 - v / 2, 100, 100), Grey(100 - v), Grey(v)};
    case From60:
        return {FromHSV(34 - v / 3, 100, 100 - v / 2), FromHSV(60 - v / 3, 100, 100 - v / 7),
                Grey(std::fabs(50 - v)), Grey(100 - v)};
    case From180: {
        const double s1 = s >= 40 ? s : 100 - 1.5 * s;
        return {FromHSV(h - 155, s1, v), FromHSV(h - 175, s1, v >= 15 ? v - 15 : v + 15),
                Grey(100 - v), Grey(v)};
    }
    case From220: {
        const double s2 = s >= 50 ? 0.9 * s : 100 - s;
        return {FromHSV((h - 160) / 2, s2, 100 - v / 10), FromHSV(h + 30, s2, 100 - v / 10),
                Grey(std::fabs(50 - v)), Grey(100 - v)};
    }
    case From300:
        break;
    }
    const double s3 = std::fabs(50 - s) + 50;
    return {FromHSV(h, s3, v > 50 ? v / 2 : 2 * v), FromHSV(h - 240, s3, v - (h - 240) / 3),
            Grey(std::fabs(50 - v)), Grey(100 - v)};
}

// Greys get fixed palettes. The dark step shifts the level down by 50 in 8 bits, so a level
// below 50 wraps round to a light one and the light step then decides its colours 1 to 4.
void ApplyGreyPalettes(THarmonyColors& colors, std::uint8_t level) {
    if (level <= 123) {
        level = static_cast<std::uint8_t>(level - 50);
        colors[1] = GreyLevel(level);
        colors[2] = JoinColor(MakeRGB(170, 0, 10));
        colors[3] = JoinColor(MakeRGB(250, 145, 0));
        colors[4] = JoinColor(MakeRGB(127, 127, 0));
        colors[5] = GreyLevel(static_cast<std::uint8_t>(255 - level));
    }
    if (level > 123) {
        colors[1] = JoinColor(MakeRGB(0, 0, 123));
        colors[2] = JoinColor(MakeRGB(160, 175, 235));
        colors[3] = JoinColor(MakeRGB(235, 35, 50));
        colors[4] = JoinColor(MakeRGB(255, 230, 150));
        colors[5] = GreyLevel(static_cast<std::uint8_t>(255 - level));
    }
}

// Colours 2 and 3 of the similar set; lighterOrDarker is the value of colour 1.
std::array<TGraphicsColor, 2> SimilarByHue(const THSV& c, double lighterOrDarker) {
    const double h = c.H, s = c.S, v = c.V, v1 = lighterOrDarker;
    switch (HueRangeOf(h)) {
    case From0:
        return {FromHSV(h + 20, s, v), FromHSV(h + 20, s, v1)};
    case From30:
        return {FromHSV(h + 150, ClampPercent(s - 30), ClampPercent(v - 20)),
                FromHSV(h + 150, ClampPercent(s - 70), ClampPercent(v + 20))};
    case From60:
        return {FromHSV(h - 40, s, v), FromHSV(h - 40, s, v1)};
    case From180:
        return {FromHSV(h - 160, s, v), FromHSV(h - 170, s, v1)};
    case From220:
        return {FromHSV(h, ClampPercent(s - 60), v), FromHSV(h, ClampPercent(s - 60), v1)};
    case From300:
        break;
    }
    const double h3 = static_cast<double>(Round(h + 20) % 360);
    const double s3 = s > 50 ? s - 40 : s + 40;
    return {FromHSV(h3, s3, v), FromHSV(h3, s3, v1)};
}

} // namespace

THarmonyColors ContrastingColors(TGraphicsColor c) {
    const THSV hsv = RGBToHSV(c);
    const auto [c2, c3, c4, c5] = ContrastingByHue(hsv);
    THarmonyColors colors{
        c, FromHSV(hsv.H, hsv.S, hsv.V > 65 ? hsv.V - 35 : hsv.V + 35), c2, c3, c4, c5};
    if (const TRGBBytes rgb = SplitColor(c); rgb.R == rgb.G && rgb.G == rgb.B)
        ApplyGreyPalettes(colors, rgb.R);
    return colors;
}

THarmonyColors SimilarColors(TGraphicsColor c) {
    const THSV hsv = RGBToHSV(c);
    const double v1 = hsv.V > 70 ? hsv.V - 30 : hsv.V + 30;
    const auto [a, b] = SimilarByHue(hsv, v1);
    return {c, FromHSV(hsv.H, hsv.S, v1), a, b, Grey(100 - hsv.V), Grey(hsv.V)};
}

double ClampPercent(double x) {
    if (x > 100) return 100;
    if (x >= 0) return x;
    return 0;
}

std::array<TSwatchSpan, 6> HarmonySwatchSpans(int width) {
    const double step = width / 6.0;
    std::array<TSwatchSpan, 6> spans;
    for (int i = 0; i < 6; ++i) {
        // One column wider than the step, so the outline of a swatch lies under the next one's.
        const auto right = std::min<std::int64_t>(Round((i + 1) * step + 1), width);
        spans[i] = {static_cast<int>(Round(i * step)), static_cast<int>(right)};
    }
    return spans;
}
