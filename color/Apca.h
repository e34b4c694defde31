// SPDX-License-Identifier: MIT
// The lightness contrast (Lc) of text on a background, as the APCA method for WCAG 3 predicts it.
#pragma once

#include "ColorModel.h"

#include <string>
#include <string_view>

/** The screen luminance APCA reads from an sRGB colour: each channel to the power 2.4. */
double ApcaLuminance(TGraphicsColor c);

/**
 * Lc of text on a background, about -108 to 106: positive for dark text on light, negative
 * for light text on dark, 0 for pairs too close to read apart.
 */
double ApcaContrast(TGraphicsColor text, TGraphicsColor background);

/** "Lc 63.0", "Lc -68.5": one decimal cut towards 0, so that a shown 60.0 never hides 59.99. */
std::string ApcaContrastText(double lc, std::string_view decimalSeparator);
