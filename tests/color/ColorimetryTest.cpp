// SPDX-License-Identifier: MIT
// Print and L*a*b* colours into sRGB, and the contrast ratio of two colours with its verdicts.
#include "Colorimetry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TGraphicsColor Hex(std::uint32_t rrggbb) {
    return JoinColor({std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb)});
}

TEST(Contrast, RelativeLuminanceWeighsTheLinearChannels) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(Hex(0x000000)), 0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Hex(0xFFFFFF)), 1);
    EXPECT_NEAR(RelativeLuminance(Hex(0xFF0000)), 0.2126, 1e-12);
    EXPECT_NEAR(RelativeLuminance(Hex(0x00FF00)), 0.7152, 1e-12);
    EXPECT_NEAR(RelativeLuminance(Hex(0x0000FF)), 0.0722, 1e-12);
    // 10/255 lies below the 0.04045 knee and is divided by 12.92; 11/255 lies above it.
    EXPECT_NEAR(RelativeLuminance(Hex(0x0A0A0A)), 10 / 255.0 / 12.92, 1e-12);
    EXPECT_NEAR(RelativeLuminance(Hex(0x0B0B0B)), std::pow((11 / 255.0 + 0.055) / 1.055, 2.4),
                1e-12);
}

TEST(Contrast, WorkedPairsAndTheirVerdicts) {
    const struct {
        const char* Name;
        std::uint32_t Text, Background;
        double Ratio;
        const char* Shown;
        TContrastVerdicts Verdicts; // normal AA, normal AAA, large AA, large AAA
    } cases[] = {
        {"black on white", 0x000000, 0xFFFFFF, 21, "21.00:1", {true, true, true, true}},
        {"white on black, the same", 0xFFFFFF, 0x000000, 21, "21.00:1", {true, true, true, true}},
        {"one colour on itself", 0x1E90FF, 0x1E90FF, 1, "1.00:1", {false, false, false, false}},
        {"#777777 just fails AA",
         0x777777,
         0xFFFFFF,
         4.4781,
         "4.47:1",
         {false, false, true, false}},
        {"#767676 just passes AA", 0x767676, 0xFFFFFF, 4.5422, "4.54:1", {true, false, true, true}},
        {"#595959 passes AAA", 0x595959, 0xFFFFFF, 7.0047, "7.00:1", {true, true, true, true}},
        {"#5A5A5A misses AAA", 0x5A5A5A, 0xFFFFFF, 6.8969, "6.89:1", {true, false, true, true}},
        {"#949494 large text only",
         0x949494,
         0xFFFFFF,
         3.0335,
         "3.03:1",
         {false, false, true, false}},
        {"mid grey on white", 0x808080, 0xFFFFFF, 3.9494, "3.94:1", {false, false, true, false}},
        {"mid grey on black", 0x808080, 0x000000, 5.3172, "5.31:1", {true, false, true, true}},
        {"red on white", 0xFF0000, 0xFFFFFF, 3.9985, "3.99:1", {false, false, true, false}},
        {"blue on white", 0x0000FF, 0xFFFFFF, 8.5925, "8.59:1", {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const double ratio = ContrastRatio(Hex(c.Text), Hex(c.Background));
        EXPECT_NEAR(ratio, c.Ratio, 1e-4);
        EXPECT_EQ(ContrastRatioText(ratio, "."), c.Shown);
        EXPECT_EQ(ContrastVerdicts(ratio), c.Verdicts);
    }
}

TEST(Contrast, TheThresholdsHoldExactlyAndTheTextFollowsTheSeparator) {
    EXPECT_EQ(ContrastVerdicts(4.5), (TContrastVerdicts{true, false, true, true}));
    EXPECT_EQ(ContrastVerdicts(4.4999), (TContrastVerdicts{false, false, true, false}));
    EXPECT_EQ(ContrastVerdicts(7), (TContrastVerdicts{true, true, true, true}));
    EXPECT_EQ(ContrastVerdicts(3), (TContrastVerdicts{false, false, true, false}));
    EXPECT_EQ(ContrastVerdicts(2.9999), (TContrastVerdicts{}));
    EXPECT_EQ(ContrastRatioText(4.4999, "."), "4.49:1") << "cut, never rounded up to 4.50";
    EXPECT_EQ(ContrastRatioText(12.05, ","), "12,05:1");
}

TEST(PrintColours, CMYKLabAndGreyIntoRGB) {
    const struct {
        const char* Name;
        TRGBBytes Got, Expected;
    } cases[] = {
        {"no ink is white", CMYKToRGB({0, 0, 0, 0}), {255, 255, 255}},
        {"full black", CMYKToRGB({0, 0, 0, 1}), {0, 0, 0}},
        {"half magenta, full yellow", CMYKToRGB({0, 0.5, 1, 0}), {255, 128, 0}},
        {"cyan under half black", CMYKToRGB({1, 0, 0, 0.5}), {0, 128, 128}},
        {"inks beyond 0..1 are clipped", CMYKToRGB({-1, 2, 0, 0}), {255, 0, 255}},
        {"L 100 is the white point", LabToRGB(100, 0, 0), {255, 255, 255}},
        {"L 0 is black", LabToRGB(0, 0, 0), {0, 0, 0}},
        {"L 50 grey", LabToRGB(50, 0, 0), {119, 119, 119}},
        {"brighter than white is clipped", LabToRGB(150, 0, 0), {255, 255, 255}},
        {"grey 0 is black", GreyToRGB(0), {0, 0, 0}},
        {"grey 1 is white", GreyToRGB(1), {255, 255, 255}},
        {"grey one half, ties to even", GreyToRGB(0.5), {128, 128, 128}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, c.Expected) << c.Name;
    // sRGB red in D50 L*a*b* (Bradford) comes back as red, within a step of rounding.
    const TRGBBytes red = LabToRGB(54.29, 80.80, 69.89);
    EXPECT_GE(red.R, 254);
    EXPECT_LE(red.G, 1);
    EXPECT_LE(red.B, 1);
}

} // namespace
