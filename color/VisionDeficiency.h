// SPDX-License-Identifier: MIT
// Colours as viewers with a colour-vision deficiency see them.
#pragma once

#include "ColorModel.h"

/** The deficiencies, numbered as the settings file keeps them. */
enum TVisionDeficiency {
    vdNone,
    vdProtan,        // red cones missing or shifted
    vdDeutan,        // green cones
    vdTritan,        // blue cones
    vdAchromatopsia, // no cones at work: only lightness
    vdLast = vdAchromatopsia
};

/** Severity in tenths: 10 is dichromacy, 1 to 9 anomalous trichromacy. */
inline constexpr int FullSeverity = 10;

struct TVision {
    TVisionDeficiency Deficiency = vdNone;
    int Severity = FullSeverity; // of protan, deutan and tritan; 1 to 10
    friend bool operator==(const TVision&, const TVision&) = default;
};

/** The stored numbers read as a vision: anything unknown is normal vision or full severity. */
TVision VisionOf(int deficiency, int severity);

/**
 * The colour as the viewer sees it on an sRGB screen: dichromats by Viénot, Brettel and Mollon
 * 1999 (protan, deutan) and Brettel, Viénot and Mollon 1997 (tritan), anomalous trichromats by
 * Machado, Oliveira and Fernandes 2009, achromats as the grey of the same luminance.
 */
TGraphicsColor SeenWith(TVision vision, TGraphicsColor c);
