// SPDX-License-Identifier: MIT
// CSS Color 4 colour strings and named colours.
#pragma once

#include "ColorModel.h"

#include <array>
#include <optional>
#include <string_view>

struct TCssNamedColor {
    std::string_view Name;
    TGraphicsColor Color;
};

inline constexpr int CssNamedColorCount = 148;

/** CSS's named colours in alphabetical order, each with its sRGB colour. */
extern const std::array<TCssNamedColor, CssNamedColorCount> CssNamedColors;

/** The first name (in alphabetical order) whose colour is exactly c. */
std::optional<std::string_view> ExactColorName(TGraphicsColor c);

struct TNearestName {
    std::string_view Name;
    double DeltaE = 0; // ΔE OK, as DeltaEOK gives it
};

/** The named colour that looks closest to c, by ΔE OK; the first of equals. */
TNearestName NearestColorName(TGraphicsColor c);

/** A colour read from a CSS string, with what reading it had to change. */
struct TCssColor {
    TGraphicsColor Color = clBlack;
    bool Clipped = false;      // the value lay outside sRGB
    bool AlphaIgnored = false; // it carried a transparency other than opaque
};

/**
 * rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch() with numbers, "%",
 * angles ("deg", "rad", "grad", "turn"), "none", space or comma separated, an alpha after "/"
 * or as a fourth item; or a named colour. Letter case does not matter.
 */
std::optional<TCssColor> ParseCssColor(std::string_view text);
