// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

// A colour from red, green and blue, packed by hand (red in the lowest byte) rather than through
// the colour model, so that what a test expects does not lean on the code under test.
inline constexpr TGraphicsColor RGB(int r, int g, int b) {
    return TGraphicsColor(r | g << 8 | b << 16);
}
