// SPDX-License-Identifier: MIT
#include "ColorModel.h"

#include <algorithm>
#include <cmath>

std::int64_t Round(double x) {
    // nearbyint follows the current rounding mode, which the program never changes from
    // round-to-nearest-even; the range guard keeps the conversion defined.
    if (!std::isfinite(x) || std::fabs(x) > 9.0e18) return 0;
    return static_cast<std::int64_t>(std::nearbyint(x));
}

std::uint8_t RoundToByte(double x) {
    return static_cast<std::uint8_t>(Round(x) & 0xFF);
}

TRGBBytes SplitColor(TGraphicsColor c) {
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

TGraphicsColor JoinColor(TRGBBytes rgb) {
    return TGraphicsColor{rgb.R} | TGraphicsColor{rgb.G} << 8 | TGraphicsColor{rgb.B} << 16;
}

TRGBBytes MakeRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {r, g, b};
}

namespace {

struct Extremes {
    int R, G, B, max, min, d;
};

Extremes ExtremesOf(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    const int maxValue = std::max({rgb.R, rgb.G, rgb.B});
    const int minValue = std::min({rgb.R, rgb.G, rgb.B});
    return {rgb.R, rgb.G, rgb.B, maxValue, minValue, maxValue - minValue};
}

// Both hues let red win a tie with green or blue, and green a tie with blue.

// The hue in sixths of the circle (-1..5), as the integer HSL scales compute it.
double HueInSixths(const Extremes& e) {
    const double d = e.d;
    if (e.R == e.max) return (e.G - e.B) / d;
    if (e.G == e.max) return (e.B - e.R) / d + 2;
    return (e.R - e.G) / d + 4;
}

// The HSV hue in degrees (-60..300), multiplied before it is divided: a hue such as 72.5 is then
// exact, where the sixths would land a hair off and round the other way.
double HueInDegrees(const Extremes& e) {
    const double d = e.d;
    if (e.R == e.max) return (e.G - e.B) * 60 / d;
    if (e.G == e.max) return (e.B - e.R) * 60 / d + 120;
    return (e.R - e.G) * 60 / d + 240;
}

double WrapHue(double h, double full) {
    if (h < 0) return h + full;
    if (h > full) return h - full;
    return h;
}

TRGBBytes RoundChannels(double r, double g, double b) {
    return {RoundToByte(255 * r), RoundToByte(255 * g), RoundToByte(255 * b)};
}

double HueToChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Saturation and lightness on the 0..255 scale, shared by both integer HSL scales.
struct IntegerSL {
    double S, L;
};

IntegerSL IntegerSaturationLightness(const Extremes& e) {
    const double l = (e.max + e.min) / 2.0;
    if (e.d == 0) return {0, l};
    const double s = l < 128 ? 255.0 * e.d / (e.max + e.min) : 255.0 * e.d / (511 - e.max - e.min);
    return {s, l};
}

} // namespace

THSV RGBToHSV(TGraphicsColor c) {
    const Extremes e = ExtremesOf(c);
    const double s = e.max == 0 ? 0 : static_cast<double>(e.d) / e.max * 100;
    const double h = s == 0 ? 0 : WrapHue(HueInDegrees(e), 360);
    const double v = e.max / 255.0 * 100;
    return {static_cast<double>(Round(h)), static_cast<double>(Round(s)),
            static_cast<double>(Round(v))};
}

TRGBBytes HSVToRGB(THSV hsv) {
    const double s = hsv.S / 100;
    const double v = hsv.V / 100;
    if (s == 0) return RoundChannels(v, v, v);

    const double h = hsv.H / 60;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = (1 - s) * v;
    const double q = (1 - f * s) * v;
    const double t = (1 - (1 - f) * s) * v;
    // Sectors outside 1..5 (H below 0, or 360 and above) share sector 0.
    switch (i >= 1 && i <= 5 ? static_cast<int>(i) : 0) {
    case 1:
        return RoundChannels(q, v, p);
    case 2:
        return RoundChannels(p, v, t);
    case 3:
        return RoundChannels(p, q, v);
    case 4:
        return RoundChannels(t, p, v);
    case 5:
        return RoundChannels(v, p, q);
    default:
        return RoundChannels(v, t, p);
    }
}

THSL RGBToHSL(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    const double r = rgb.R / 255.0, g = rgb.G / 255.0, b = rgb.B / 255.0;
    const double maxValue = std::max({r, g, b});
    const double minValue = std::min({r, g, b});
    const double d = maxValue - minValue;
    const double l = (maxValue + minValue) / 2;
    if (d == 0) return {0, 0, l};

    double h;
    if (r == maxValue)
        h = 60 * ((g - b) / d + (g < b ? 6 : 0));
    else if (g == maxValue)
        h = 60 * ((b - r) / d + 2);
    else
        h = 60 * ((r - g) / d + 4);
    return {h, d / (1 - std::fabs(2 * l - 1)), l};
}

TRGBBytes HSLToRGB(THSL hsl) {
    const double h = hsl.H / 360, s = hsl.S / 100, l = hsl.L / 100;
    if (std::fabs(s) <= 1e-12) return RoundChannels(l, l, l);

    const TRGBFractions rgb = HSLToFractions(h, s, l);
    return RoundChannels(rgb.R, rgb.G, rgb.B);
}

TRGBFractions HSLToFractions(double hueTurn, double s, double l) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return {HueToChannel(p, q, hueTurn + 1.0 / 3), HueToChannel(p, q, hueTurn),
            HueToChannel(p, q, hueTurn - 1.0 / 3)};
}

THSLBytes RGBToHSL255(TGraphicsColor c) {
    const Extremes e = ExtremesOf(c);
    const IntegerSL sl = IntegerSaturationLightness(e);
    const double h = e.d == 0 ? 0 : WrapHue(HueInSixths(e) * 42.5, 255);
    return {RoundToByte(h), RoundToByte(sl.S), RoundToByte(sl.L)};
}

THSLBytes RGBToHSL240(TGraphicsColor c) {
    const Extremes e = ExtremesOf(c);
    const IntegerSL sl = IntegerSaturationLightness(e);
    const double h = e.d == 0 ? 0 : WrapHue(HueInSixths(e) * 40, 240);
    return {RoundToByte(h), RoundToByte(sl.S / 255 * 240), RoundToByte(sl.L / 255 * 240)};
}

TCMYK RGBToCMYK(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    const double cyan = 1 - rgb.R / 255.0, magenta = 1 - rgb.G / 255.0, yellow = 1 - rgb.B / 255.0;
    const double k = std::min({1.0, cyan, magenta, yellow});
    // Compared in single precision: true exactly when the brightest channel is 2 or less.
    if (std::fabs(static_cast<float>(k) - 1.0f) <= 0.01f) return {0, 0, 0, k};
    return {(cyan - k) / (1 - k), (magenta - k) / (1 - k), (yellow - k) / (1 - k), k};
}

TGraphicsColor TextColorFor(TRGBBytes rgb) {
    return rgb.G > 100 || rgb.B > 200 || rgb.R > 200 ? clBlack : clWhite;
}
