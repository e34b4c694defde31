// SPDX-License-Identifier: MIT
#include "Colorimetry.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t FractionToByte(double fraction) {
    return RoundToByte(255 * std::clamp(fraction, 0.0, 1.0));
}

// The inverse of the L*a*b* companding function.
double LabFInverse(double t) {
    constexpr double delta = 6.0 / 29;
    return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29);
}

// Linear light to the sRGB transfer curve.
double EncodeSrgb(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double DecodeSrgb(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

TRGBBytes RGBFractionsToRGB(double r, double g, double b) {
    return {FractionToByte(r), FractionToByte(g), FractionToByte(b)};
}

TRGBBytes CMYKToRGB(const TCMYK& cmyk) {
    const double white = 1 - std::clamp(cmyk.Black, 0.0, 1.0);
    const auto channel = [white](double ink) {
        return FractionToByte((1 - std::clamp(ink, 0.0, 1.0)) * white);
    };
    return {channel(cmyk.Cyan), channel(cmyk.Magenta), channel(cmyk.Yellow)};
}

TRGBBytes LabToRGB(double l, double a, double b) {
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    // The D50 white point, then Bradford's adaptation from D50 to D65.
    const double x50 = 0.96422 * LabFInverse(fx), y50 = LabFInverse(fy),
                 z50 = 0.82521 * LabFInverse(fz);
    const double x = 0.9555766 * x50 - 0.0230393 * y50 + 0.0631636 * z50;
    const double y = -0.0282895 * x50 + 1.0099416 * y50 + 0.0210077 * z50;
    const double z = 0.0122982 * x50 - 0.0204830 * y50 + 1.3299098 * z50;
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double bl = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    const auto channel = [](double linear) {
        return FractionToByte(EncodeSrgb(std::clamp(linear, 0.0, 1.0)));
    };
    return {channel(r), channel(g), channel(bl)};
}

TRGBBytes GreyToRGB(double level) {
    return RGBFractionsToRGB(level, level, level);
}

double RelativeLuminance(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return 0.2126 * DecodeSrgb(rgb.R) + 0.7152 * DecodeSrgb(rgb.G) + 0.0722 * DecodeSrgb(rgb.B);
}

double ContrastRatio(TGraphicsColor a, TGraphicsColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TContrastVerdicts ContrastVerdicts(double ratio) {
    return {ratio >= 4.5, ratio >= 7, ratio >= 3, ratio >= 4.5};
}

std::string ContrastRatioText(double ratio, std::string_view decimalSeparator) {
    // Cut like the verdicts, which take the ratio unrounded: whatever passes shows at least
    // the threshold, and nothing that fails shows it.
    const long hundredths = static_cast<long>(std::floor(ratio * 100));
    const long fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + std::string(decimalSeparator) +
           (fraction < 10 ? "0" : "") + std::to_string(fraction) + ":1";
}

double LinearFromSrgb(std::uint8_t channel) {
    return DecodeSrgb(channel);
}

std::uint8_t SrgbFromLinear(double linear) {
    return FractionToByte(EncodeSrgb(std::clamp(linear, 0.0, 1.0)));
}
