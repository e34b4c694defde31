// SPDX-License-Identifier: MIT
#pragma once

#include "ColorModel.h"

#include <array>
#include <string>
#include <string_view>

/** The notations of a colour value text, in the order of the notation list. */
enum TDisplayType : int {
    dtHTML,
    dtRGB,
    dtRGBUnit,
    dtHex,
    dtHSV,
    dtHSL,
    dtHSL255,
    dtHSL240,
    dtCMYK,
    // Stored notation numbers keep their meaning: new ones go at the end.
    dtLab,
    dtLCh,
    dtOKLab,
    dtOKLCH,
    dtXYZ,
    dtHWB,
    dtCssRGB,
    dtCssHSL,
    dtCssHWB,
    dtCssLab,
    dtCssLCh,
    dtCssOKLab,
    dtCssOKLCH,
    dtCssName,
};

inline constexpr int DisplayTypeCount = 23;

/** The fixed, untranslated captions of the notations, indexed by TDisplayType. */
inline constexpr std::array<std::string_view, DisplayTypeCount> DisplayTypeCaptions = {
    "HTML",      "RGB",       "RGB [0,1]",   "HEX",         "HSB/HSV",         "HSL",
    "HSL (255)", "HSL (240)", "CMYK",        "CIE L*a*b*",  "CIE LCh",         "OKLab",
    "OKLCH",     "CIE XYZ",   "HWB",         "CSS rgb()",   "CSS hsl()",       "CSS hwb()",
    "CSS lab()", "CSS lch()", "CSS oklab()", "CSS oklch()", "CSS colour name",
};

struct TColorTextOptions {
    bool ShowHash = true;
    /** Decimal separator of "RGB [0,1]" and the other plain notations with decimals, UTF-8. */
    std::string DecimalSeparator = ".";
};

/** The text of c in the notation; an index outside the list gives the empty text. UTF-8. */
std::string FormatColorValue(TGraphicsColor c, int displayType, const TColorTextOptions& options);

/** A colour difference with two decimals, "2.35". */
std::string DeltaEText(double deltaE, const std::string& decimalSeparator);

/**
 * How the window writes every colour value it shows, copies and saves: one owner, which the
 * window sets and the history, the text sample and the commands read.
 */
struct TValueFormat {
    int Notation = dtHTML;
    TColorTextOptions Options;

    std::string Text(TGraphicsColor c) const { return FormatColorValue(c, Notation, Options); }
};
