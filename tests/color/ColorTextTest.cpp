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
