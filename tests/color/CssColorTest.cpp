// SPDX-License-Identifier: MIT
#include "CssColor.h"

#include "ColorDifference.h"
#include "TestColor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// CSS Color 4's worked examples: each colour in sRGB and as lab(), lch(), oklab() and oklch().
TEST(CssColor, TheWorkedExamplesOfCssColor4AgreeInEverySpace) {
    // The rgb() text of a row is the yardstick for its four other forms. It goes through the same
    // parser, so the comparison is between rounded bytes: 49.06% of 255 is 125.1, hence 125.
    const struct {
        const char* Rgb;
        const char* Forms[4];
    } examples[] = {
        {"rgb(49.06% 13.87% 15.9%)",
         {"lab(29.2345% 39.3825 20.0664)", "lch(29.2345% 44.2 27)", "oklab(40.101% 0.1147 0.0453)",
          "oklch(40.101% 0.12332 21.555)"}},
        {"rgb(77.61% 36.34% 2.45%)",
         {"lab(52.2345% 40.1645 59.9971)", "lch(52.2345% 72.2 56.2)",
          "oklab(59.686% 0.1009 0.1192)", "oklch(59.686% 0.15619 49.7694)"}},
        {"rgb(61.65% 57.58% 9.2%)",
         {"lab(60.2345% -5.3654 58.956)", "lch(60.2345% 59.2 95.2)",
          "oklab(0.65125 -0.0320 0.1274)", "oklch(0.65125 0.13138 104.097)"}},
        {"rgb(40.73% 65.17% 22.16%)",
         {"lab(62.2345% -34.9638 47.7721)", "lch(62.2345% 59.2 126.2)",
          "oklab(0.66016 -0.1084 0.1114)", "oklch(0.66016 0.15546 134.231)"}},
        {"rgb(38.43% 67.45% 93.6%)",
         {"lab(67.5345% -8.6911 -41.6019)", "lch(67.5345% 42.5 258.2)",
          "oklab(72.322% -0.0465 -0.1150)", "oklch(72.322% 0.12403 247.996)"}},
    };
    for (const auto& example : examples) {
        const auto rgb = ParseCssColor(example.Rgb);
        // ASSERT leaves the test here, because the next line dereferences the optional.
        ASSERT_TRUE(rgb) << example.Rgb;
        const TRGBBytes expected = SplitColor(rgb->Color);
        for (const char* form : example.Forms) {
            SCOPED_TRACE(form);
            const auto parsed = ParseCssColor(form);
            ASSERT_TRUE(parsed);
            // These colours lie inside sRGB, so the conversion must not report clipping even
            // though the printed figures are rounded.
            EXPECT_FALSE(parsed->Clipped);
            // The examples give four or five figures: one step of a channel either way.
            const TRGBBytes got = SplitColor(parsed->Color);
            EXPECT_LE(std::abs(got.R - expected.R), 1);
            EXPECT_LE(std::abs(got.G - expected.G), 1);
            EXPECT_LE(std::abs(got.B - expected.B), 1);
        }
    }
}

// Each text is checked for acceptance first, then for its channels and for the two flags that tell
// the caller what the result no longer carries.
TEST(CssColor, WhatItReadsAndWhatReadingChanged) {
    // Some expected values need working out. "hsl(210 100 56)" gives a lowest channel of 0.12 *
    // 255 = 30.6 and a middle one of 0.56 * 255 = 142.8, hence 31 and 143 and not dodger blue's 30
    // and 144: whole percents lose that much. In "hwb(0 60% 60%)" white and black add up to 120%,
    // so the result is the grey 60 / 120 = 0.5, and 127.5 rounds to the even 128.
    const struct {
        const char* Name;
        const char* Text;
        std::optional<TGraphicsColor> Color; // nullopt: not a colour
        // True where a channel had to be brought into range, as for "rgb(300 0 0)". A lab()
        // lightness of 150 reads as white and does not count as clipping.
        bool Clipped;
        // True only where dropping the alpha loses something: 0.5 sets it, an opaque 100% does
        // not.
        bool AlphaIgnored;
    } cases[] = {
        {"a name in any letter case", "DodgerBlue", RGB(30, 144, 255), false, false},
        {"blanks around", "  red\t", RGB(255, 0, 0), false, false},
        {"spaces", "rgb(30 144 255)", RGB(30, 144, 255), false, false},
        {"legacy commas", "rgb(30, 144, 255)", RGB(30, 144, 255), false, false},
        {"upper-case function", "RGB(30 144 255)", RGB(30, 144, 255), false, false},
        {"percentages, a tie rounds to even", "rgb(100% 0% 50%)", RGB(255, 0, 128), false, false},
        {"none is zero", "rgb(none 144 255)", RGB(0, 144, 255), false, false},
        {"fractions of a channel", "rgb(29.6 144.4 255)", RGB(30, 144, 255), false, false},
        {"a channel beyond 255", "rgb(300 0 0)", RGB(255, 0, 0), true, false},
        {"alpha after a slash", "rgb(30 144 255 / 0.5)", RGB(30, 144, 255), false, true},
        {"opaque alpha", "rgb(30 144 255 / 100%)", RGB(30, 144, 255), false, false},
        {"alpha as a fourth item", "rgba(30,144,255,0.2)", RGB(30, 144, 255), false, true},
        {"a hue in turns", "hsl(0.5turn 100% 50%)", RGB(0, 255, 255), false, false},
        {"a negative hue goes round", "hsl(-120deg 100% 50%)", RGB(0, 0, 255), false, false},
        {"hsl with plain numbers", "hsl(210 100 56)", RGB(31, 143, 255), false, false},
        {"hwb beyond 100% in all is grey", "hwb(0 60% 60%)", RGB(128, 128, 128), false, false},
        {"lab outside sRGB", "lab(50 200 0)", RGB(255, 0, 133), true, false},
        {"lab lightness beyond 100 is white", "lab(150 0 0)", RGB(255, 255, 255), false, false},
        {"lab percentages", "lab(100% 0% 0%)", RGB(255, 255, 255), false, false},
        {"lch hue none", "lch(50 0 none)", RGB(119, 119, 119), false, false},
        {"oklch percentages", "oklch(70% 0% 0)", RGB(158, 158, 158), false, false},
        {"oklab outside sRGB", "oklab(0.5 0.4 0.4)", RGB(255, 0, 0), true, false},
        {"two channels", "rgb(30 144)", std::nullopt, false, false},
        {"five items", "rgb(30 144 255 255 1)", std::nullopt, false, false},
        {"commas and spaces mixed", "rgb(30, 144 255)", std::nullopt, false, false},
        {"slash without alpha", "rgb(30 144 255 /)", std::nullopt, false, false},
        {"two alphas", "rgb(30 144 255 / 1 / 1)", std::nullopt, false, false},
        {"a percentage for a hue", "hsl(10% 50% 50%)", std::nullopt, false, false},
        {"an angle for a channel", "rgb(10deg 0 0)", std::nullopt, false, false},
        {"not a number", "lab(50 nan 0)", std::nullopt, false, false},
        {"a number too large", "rgb(1e999 0 0)", std::nullopt, false, false},
        {"an unknown unit", "rgb(10px 0 0)", std::nullopt, false, false},
        {"an unknown function", "color(srgb 1 0 0)", std::nullopt, false, false},
        {"no closing bracket", "rgb(30 144 255", std::nullopt, false, false},
        {"an unknown name", "dodgerbleu", std::nullopt, false, false},
        {"empty", "", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto parsed = ParseCssColor(c.Text);
        // Stops on a disagreement, so past this line both optionals are filled or both are empty.
        // The flags in the rows for rejected texts are therefore never compared.
        ASSERT_EQ(parsed.has_value(), c.Color.has_value());
        if (!parsed) continue;
        EXPECT_EQ(SplitColor(parsed->Color), SplitColor(*c.Color));
        EXPECT_EQ(parsed->Clipped, c.Clipped);
        EXPECT_EQ(parsed->AlphaIgnored, c.AlphaIgnored);
    }
}

// The exact lookup may find nothing, while the nearest lookup has a name for each of these colours
// and a distance of 0 when the match is exact.
TEST(CssColor, NamesExactAndNearest) {
    // Aqua and cyan share one value, as do gray and grey; both lookups must settle on the same one
    // of the pair. RGB(31, 144, 255) is a single step from dodgerblue, so it has no exact name but
    // a very small distance.
    const struct {
        const char* Name;
        TGraphicsColor Color;
        const char* Exact; // nullptr: none
        const char* Nearest;
        double DeltaE; // as colorjs.io gives it, times 100
    } cases[] = {
        {"a name", RGB(30, 144, 255), "dodgerblue", "dodgerblue", 0},
        {"two names: the first", RGB(0, 255, 255), "aqua", "aqua", 0},
        {"gray before grey", RGB(128, 128, 128), "gray", "gray", 0},
        {"one step away", RGB(31, 144, 255), nullptr, "dodgerblue", 0.034},
        {"between names", RGB(255, 0, 133), nullptr, "deeppink", 1.984},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both sides replace a missing name with "none", which is no CSS colour name, so an absent
        // result can be compared as text and a null pointer never reaches the comparison.
        EXPECT_EQ(ExactColorName(c.Color).value_or("none"), c.Exact ? c.Exact : "none");
        const TNearestName nearest = NearestColorName(c.Color);
        EXPECT_EQ(nearest.Name, c.Nearest);
        EXPECT_NEAR(nearest.DeltaE, c.DeltaE, 0.005);
    }
}

// DeltaE2000 is fed Lab triples directly here, so an error in the conversion from sRGB cannot hide
// or cause a failure. DeltaEOK is checked at both ends of its scale, from packed colours.
TEST(ColorDifference, KnownPairs) {
    // CIEDE2000 pairs from Sharma, Wu and Dalal's test data.
    const struct {
        // Lightness, a and b, in that order. The third pair starts from a neutral colour, which
        // has no hue; the fourth has hues almost 180 degrees apart, where taking the hue
        // difference or mean the wrong way round changes the result.
        TTriple A, B;
        double DeltaE;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& p : pairs) {
        // The reference values have four decimals, so the tolerance is half a unit of the last
        // one.
        EXPECT_NEAR(DeltaE2000(p.A, p.B), p.DeltaE, 5e-5);
        EXPECT_NEAR(DeltaE2000(p.B, p.A), p.DeltaE, 5e-5) << "either way round";
    }
    // Equal inputs convert to identical numbers, so the differences cancel exactly and no
    // tolerance is needed.
    EXPECT_EQ(DeltaEOK(RGB(30, 144, 255), RGB(30, 144, 255)), 0);
    // OKLab lightness runs from 0 to 1 and the result is scaled by 100, so black to white is 100;
    // the margin covers floating-point error only.
    EXPECT_NEAR(DeltaEOK(clBlack, clWhite), 100, 1e-9);
}

} // namespace
