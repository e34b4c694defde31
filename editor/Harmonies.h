// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

#include <array>

/** Six colours shown left to right; index 0 is the colour the set was computed for. */
using THarmonyColors = std::array<TGraphicsColor, 6>;

/** Colours that stand out against c, with fixed palettes for greys. */
THarmonyColors ContrastingColors(TGraphicsColor c);
/** Colours that sit well beside c. */
THarmonyColors SimilarColors(TGraphicsColor c);

/** x limited to 0..100. */
double ClampPercent(double x);

/** The columns of one swatch: Left up to Right - 1. */
struct TSwatchSpan {
    int Left = 0, Right = 0;
    friend bool operator==(const TSwatchSpan&, const TSwatchSpan&) = default;
};

/** The six swatches across a strip of the given width; neighbours share outline columns. */
std::array<TSwatchSpan, 6> HarmonySwatchSpans(int width);
