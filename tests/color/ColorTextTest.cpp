// SPDX-License-Identifier: MIT
#include "ColorText.h"

#include "TestColor.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorText, EveryNotationOfTheWorkedExamples) {
    const TColorTextOptions options;
    const struct {
        TDisplayType Type;
        const char* DodgerBlue;
        const char* Orange;
    } cases[] = {
        {dtHTML, "#1E90FF", "#FF8000"},
        {dtRGB, "30, 144, 255", "255, 128, 0"},
        {dtRGBUnit, "0.12, 0.56, 1.00", "1.00, 0.50, 0.00"},
        {dtHex, "0x1E90FF", "0xFF8000"},
        {dtHSV, "210\u00B0 88% 100%", "30\u00B0 100% 100%"},
        {dtHSL, "210\u00B0, 100%, 56%", "30\u00B0, 100%, 50%"},
        {dtHSL255, "148, 254, 142", "21, 255, 128"},
        {dtHSL240, "140, 239, 134", "20, 240, 120"},
        {dtCMYK, "88 44 0 0", "0 50 100 0"},
        {dtLab, "58.36 0.89 -64.78", "67.82 45.49 74.84"},
        {dtLCh, "58.36 64.79 270.79\u00B0", "67.82 87.58 58.71\u00B0"},
        {dtOKLab, "0.65201 -0.05493 -0.18201", "0.73189 0.11186 0.14836"},
        {dtOKLCH, "0.65201 0.19012 253.21\u00B0", "0.73189 0.18580 52.98\u00B0"},
        {dtXYZ, "28.56 27.44 98.40", "48.96 36.70 4.51"},
        {dtHWB, "210\u00B0 12% 0%", "30\u00B0 0% 0%"},
        {dtCssRGB, "rgb(30 144 255)", "rgb(255 128 0)"},
        {dtCssHSL, "hsl(210deg 100% 56%)", "hsl(30deg 100% 50%)"},
        {dtCssHWB, "hwb(210deg 12% 0%)", "hwb(30deg 0% 0%)"},
        {dtCssLab, "lab(58.36 0.89 -64.78)", "lab(67.82 45.49 74.84)"},
        {dtCssLCh, "lch(58.36 64.79 270.79deg)", "lch(67.82 87.58 58.71deg)"},
        {dtCssOKLab, "oklab(0.65201 -0.05493 -0.18201)", "oklab(0.73189 0.11186 0.14836)"},
        {dtCssOKLCH, "oklch(0.65201 0.19012 253.21deg)", "oklch(0.73189 0.1858 52.98deg)"},
        {dtCssName, "dodgerblue", "#ff8000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DisplayTypeCaptions[c.Type]);
        EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), c.Type, options), c.DodgerBlue);
        EXPECT_EQ(FormatColorValue(RGB(255, 128, 0), c.Type, options), c.Orange);
    }
}

TEST(ColorText, EdgeCases) {
    const TColorTextOptions options;
    const struct {
        const char* Name;
        TGraphicsColor Color;
        TDisplayType Type;
        const char* Text;
    } cases[] = {
        {"HSV hue rounds up to 360", RGB(255, 0, 1), dtHSV, "360\u00B0 100% 100%"},
        {"HSL hue rounds up to 360", RGB(255, 0, 1), dtHSL, "360\u00B0, 100%, 50%"},
        {"black in HSV", RGB(0, 0, 0), dtHSV, "0\u00B0 0% 0%"},
        {"black in CMYK", RGB(0, 0, 0), dtCMYK, "0 0 0 100"},
        {"near black in CMYK", RGB(2, 2, 2), dtCMYK, "0 0 0 99"},
        {"dark red in CMYK", RGB(1, 0, 0), dtCMYK, "0 0 0 100"},
        {"grey in RGB [0,1]", RGB(128, 128, 128), dtRGBUnit, "0.50, 0.50, 0.50"},
        {"grey in HSL (240)", RGB(128, 128, 128), dtHSL240, "0, 0, 120"},
        {"high bits are ignored", clNone, dtHTML, "#FFFFFF"},
        {"lower-case input still prints upper case", 0x0a0b0c, dtHex, "0x0C0B0A"},
        {"CSS hue of 359.8 shows as 0", RGB(255, 0, 1), dtCssHSL, "hsl(0deg 100% 50%)"},
        {"HWB hue of 359.8 shows as 0", RGB(255, 0, 1), dtHWB, "0\u00B0 0% 0%"},
        {"grey's a and b show no sign", RGB(128, 128, 128), dtLab, "53.59 0.00 0.00"},
        {"grey has no hue", RGB(128, 128, 128), dtOKLCH, "0.59987 0.00000 0.00\u00B0"},
        {"grey's CSS hue is none", RGB(128, 128, 128), dtCssOKLCH, "oklch(0.59987 0 none)"},
        {"white's CSS hue is none", RGB(255, 255, 255), dtCssLCh, "lch(100 0 none)"},
        {"zeros dropped down to the number", RGB(0, 0, 0), dtCssOKLab, "oklab(0 0 0)"},
        {"white in XYZ", RGB(255, 255, 255), dtXYZ, "95.05 100.00 108.91"},
        {"black in HWB", RGB(0, 0, 0), dtCssHWB, "hwb(0deg 0% 100%)"},
        {"two names: the first", RGB(0, 255, 255), dtCssName, "aqua"},
        {"a name's high bits are ignored", clNone, dtCssName, "white"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatColorValue(c.Color, c.Type, options), c.Text) << c.Name;
}

TEST(ColorText, OptionsAndIndexOutsideTheList) {
    EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), dtHTML, {false, "."}), "1E90FF");
    EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), dtHex, {false, "."}), "0x1E90FF");
    EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), dtRGBUnit, {true, ","}), "0,12, 0,56, 1,00");
    EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), dtRGBUnit, {true, "\u066B"}),
              "0\u066B12, 0\u066B56, 1\u066B00");
    // The plain notations take the separator, CSS strings keep their own.
    EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), dtOKLab, {true, ","}),
              "0,65201 -0,05493 -0,18201");
    EXPECT_EQ(FormatColorValue(RGB(30, 144, 255), dtCssOKLab, {true, ","}),
              "oklab(0.65201 -0.05493 -0.18201)");
    EXPECT_EQ(FormatColorValue(RGB(1, 2, 3), -1, {}), "");
    EXPECT_EQ(FormatColorValue(RGB(1, 2, 3), DisplayTypeCount, {}), "");
}

TEST(ColorText, UnitNotationRoundsEveryChannelToNearest) {
    // No channel value falls on a tie; compare with the exact rational rounding.
    for (int v = 0; v < 256; ++v) {
        const int hundredths = (v * 200 + 255) / 510;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%d.%02d", hundredths / 100, hundredths % 100);
        const std::string text = FormatColorValue(RGB(v, 0, 0), dtRGBUnit, {});
        EXPECT_EQ(text.substr(0, text.find(',')), expected) << v;
    }
}

} // namespace
