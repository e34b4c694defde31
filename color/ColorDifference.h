// SPDX-License-Identifier: MIT
// How different two colours look.
#pragma once

#include "ColorModel.h"
#include "ColorSpaces.h"

/** CIEDE2000 between two CIE L*a*b* values (kL = kC = kH = 1). */
double DeltaE2000(TTriple lab1, TTriple lab2);

/** CIEDE2000 between two sRGB colours, by their CSS lab() values (D50). */
double DeltaE2000(TGraphicsColor a, TGraphicsColor b);

/** The distance in OKLab, times 100 so that it reads on the scale of the CIE differences. */
double DeltaEOK(TTriple oklab1, TTriple oklab2);
double DeltaEOK(TGraphicsColor a, TGraphicsColor b);
