// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

/** The two ends of the gradient strip: the colour picked last and the one picked before it. */
struct TGradientEnds {
    TGraphicsColor Start = clWhite;
    TGraphicsColor End = clBlack;
    friend bool operator==(const TGradientEnds&, const TGradientEnds&) = default;
};

/** The ends after a pick: the picked colour starts the strip, the former start ends it. */
TGradientEnds ShiftGradient(TGradientEnds ends, TGraphicsColor picked);

/** Column i of columns, blending Start into End; the last column stops one step short. */
TGraphicsColor GradientColumnColor(TGradientEnds ends, int column, int columns);
