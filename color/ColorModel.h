// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

/** A colour value: red in bits 0-7, green in 8-15, blue in 16-23; higher bits are ignored. */
using TGraphicsColor = std::uint32_t;

/** The "nothing picked yet" value; it reads as white. */
inline constexpr TGraphicsColor clNone = 0x1FFFFFFF;
inline constexpr TGraphicsColor clBlack = 0x000000;
inline constexpr TGraphicsColor clWhite = 0xFFFFFF;

struct TRGBBytes {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TRGBBytes&, const TRGBBytes&) = default;
};

/** The integer HSL scales: 0..255 or 0..240. */
struct THSLBytes {
    std::uint8_t H = 0, S = 0, L = 0;
    friend bool operator==(const THSLBytes&, const THSLBytes&) = default;
};

/** Hue in degrees, saturation and value in percent. */
struct THSV {
    double H = 0, S = 0, V = 0;
};

/** Hue in degrees; S and L are fractions from RGBToHSL but percentages into HSLToRGB. */
struct THSL {
    double H = 0, S = 0, L = 0;
};

/** Fractions 0..1. */
struct TCMYK {
    double Cyan = 0, Magenta = 0, Yellow = 0, Black = 0;
};

/** Nearest whole number, ties to even; non-finite values give 0. */
std::int64_t Round(double x);

/** The low 8 bits of Round(x), as a channel is stored. */
std::uint8_t RoundToByte(double x);

TRGBBytes SplitColor(TGraphicsColor c);
TGraphicsColor JoinColor(TRGBBytes rgb);
TRGBBytes MakeRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b);

/** Each component rounded to a whole number. */
THSV RGBToHSV(TGraphicsColor c);
TRGBBytes HSVToRGB(THSV hsv);
/** Not rounded: degrees, fraction, fraction. */
THSL RGBToHSL(TGraphicsColor c);
/** Takes degrees, percent, percent. */
TRGBBytes HSLToRGB(THSL hsl);
/** Red, green and blue as fractions 0..1, unrounded. */
struct TRGBFractions {
    double R = 0, G = 0, B = 0;
};
/** The hue in turns (0..1), saturation and lightness as fractions 0..1. */
TRGBFractions HSLToFractions(double hueTurn, double s, double l);
THSLBytes RGBToHSL255(TGraphicsColor c);
THSLBytes RGBToHSL240(TGraphicsColor c);
TCMYK RGBToCMYK(TGraphicsColor c);
/** Black or white, whichever reads better on the colour. */
TGraphicsColor TextColorFor(TRGBBytes rgb);
