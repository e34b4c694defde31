// SPDX-License-Identifier: MIT
// sRGB colours in the device-independent spaces of CSS Color 4, and back.
#pragma once

#include "ColorModel.h"

/** Three components of one space; which is which the function names say. */
struct TTriple {
    double X = 0, Y = 0, Z = 0;
};

/** Linear-light sRGB, 0..1 inside the gamut, from an sRGB colour. */
TTriple ColorToLinear(TGraphicsColor c);

/** CIE XYZ relative to D65 (white Y = 1). */
TTriple LinearToXYZD65(TTriple rgb);
TTriple XYZD65ToLinear(TTriple xyz);

/** Bradford's chromatic adaptation between the D65 and D50 whites. */
TTriple XYZD65ToD50(TTriple xyz);
TTriple XYZD50ToD65(TTriple xyz);

/** CIE L*a*b* relative to D50 as CSS lab() defines it: L 0..100. */
TTriple XYZD50ToLab(TTriple xyz);
TTriple LabToXYZD50(TTriple lab);

/** OKLab: L 0..1. */
TTriple LinearToOKLab(TTriple rgb);
TTriple OKLabToLinear(TTriple lab);

/** Lightness, chroma and hue (degrees 0..360) from the rectangular a and b, and back. */
TTriple ToPolar(TTriple lab);
TTriple FromPolar(TTriple lch);

TTriple ColorToXYZD65(TGraphicsColor c);
TTriple ColorToLab(TGraphicsColor c);
TTriple ColorToOKLab(TGraphicsColor c);

/** Hue in degrees, whiteness and blackness as fractions. */
TTriple ColorToHWB(TGraphicsColor c);

/** An sRGB colour from a device-independent value; Clipped when it lies outside the gamut. */
struct TGamutColor {
    TGraphicsColor Color = clBlack;
    bool Clipped = false;
};

/** From linear-light sRGB; a channel that would not round into 0..255 is clipped. */
TGamutColor LinearToColor(TTriple rgb);
/** From sRGB fractions (the transfer curve applied). */
TGamutColor FractionsToColor(TTriple rgb);
