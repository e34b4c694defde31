// SPDX-License-Identifier: MIT
// Colours from print and device-independent spaces into sRGB, and the luminance contrast of two.
#pragma once

#include "ColorModel.h"

#include <string>
#include <string_view>

/** Red, green and blue as fractions 0..1, each clipped into that range and rounded to 0..255. */
TRGBBytes RGBFractionsToRGB(double r, double g, double b);

/** Naive print conversion: each channel is 255 (1 - ink) (1 - black), inks as fractions. */
TRGBBytes CMYKToRGB(const TCMYK& cmyk);

/** CIE L*a*b* relative to D50 (L 0..100), adapted to D65 (Bradford), clipped into sRGB. */
TRGBBytes LabToRGB(double l, double a, double b);

/** A grey level from 0 (black) to 1 (white) on all three channels. */
TRGBBytes GreyToRGB(double level);

/** The relative luminance of an sRGB colour, 0 for black to 1 for white. */
double RelativeLuminance(TGraphicsColor c);

/** (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 to 21. */
double ContrastRatio(TGraphicsColor a, TGraphicsColor b);

/** Which of the four success levels a contrast ratio meets. */
struct TContrastVerdicts {
    bool NormalAA = false, NormalAAA = false, LargeAA = false, LargeAAA = false;
    friend bool operator==(const TContrastVerdicts&, const TContrastVerdicts&) = default;
};

/** AA needs 4.5 (large text 3), AAA 7 (large text 4.5), each without rounding the ratio. */
TContrastVerdicts ContrastVerdicts(double ratio);

/** "4.52:1": two decimals cut, not rounded, so that a shown 4.50 never hides a 4.499. */
std::string ContrastRatioText(double ratio, std::string_view decimalSeparator);

/** An sRGB channel as linear light, 0 to 1. */
double LinearFromSrgb(std::uint8_t channel);

/** Linear light, clipped into 0..1, as the nearest sRGB channel value. */
std::uint8_t SrgbFromLinear(double linear);
