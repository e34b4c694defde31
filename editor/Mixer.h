// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

#include <array>

/** The item index of the mixing-mode choice; mmNone while none is chosen. */
enum TMixingMode : int { mmNone = -1, mmRGB = 0, mmHSV = 1, mmHSL = 2 };

/** One value per slider, top to bottom. */
using TMixerValues = std::array<int, 3>;

// The functions below take one of mmRGB, mmHSV and mmHSL.

/** The slider maxima: 255 per channel, or 360 degrees and 100 percent. */
TMixerValues MixerMaxima(TMixingMode mode);
/** The slider positions that show c. */
TMixerValues MixerPositionsOf(TMixingMode mode, TGraphicsColor c);
/** The colour that the slider positions make. */
TGraphicsColor MixedColor(TMixingMode mode, TMixerValues positions);
/** The letters of the three slider labels, such as "HSV". */
const char* MixerLetters(TMixingMode mode);
/** The sliders' channels, as the catalogue names them: "Red", "Green", "Blue" and so on. */
std::array<const char*, 3> MixerChannelNames(TMixingMode mode);
