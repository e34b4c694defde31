// SPDX-License-Identifier: MIT
#include "ColorModel.h"

#include "TestColor.h"

#include <gtest/gtest.h>

namespace {

std::string Show(TRGBBytes c) {
    return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B);
}

TEST(ColorModel, RoundingIsToNearestWithTiesToEven) {
    const struct {
        double In;
        std::int64_t Out;
    } cases[] = {{12.5, 12}, {13.5, 14}, {-25.5, -26}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.In), c.Out) << c.In;
    EXPECT_EQ(RoundToByte(-25.5), 230);
    EXPECT_EQ(RoundToByte(326.4), 70);
}

TEST(ColorModel, SplitAndJoinUseTheLow24Bits) {
    EXPECT_EQ(SplitColor(0x00FF9030), MakeRGB(0x30, 0x90, 0xFF));
    EXPECT_EQ(SplitColor(clNone), MakeRGB(255, 255, 255));
    EXPECT_EQ(JoinColor(MakeRGB(30, 144, 255)), 0xFF901Eu);
}

TEST(ColorModel, RGBToHSV) {
    const struct {
        const char* Name;
        TGraphicsColor Color;
        double H, S, V;
    } cases[] = {
        {"worked example", RGB(30, 144, 255), 210, 88, 100},
        {"grey", RGB(128, 128, 128), 0, 0, 50},
        {"black", RGB(0, 0, 0), 0, 0, 0},
        {"hue rounds up to 360", RGB(255, 0, 1), 360, 100, 100},
        {"hue tie 0.5 rounds to 0", RGB(120, 1, 0), 0, 100, 47},
        {"green hue tie 72.5 rounds to 72", RGB(19, 24, 0), 72, 100, 9},
        {"blue hue tie 242.5 rounds to 242", RGB(1, 0, 24), 242, 100, 9},
        {"orange", RGB(255, 128, 0), 30, 100, 100},
        {"red wins a tie with green", RGB(200, 200, 0), 60, 100, 78},
        {"green wins a tie with blue", RGB(0, 200, 200), 180, 100, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THSV hsv = RGBToHSV(c.Color);
        EXPECT_EQ(hsv.H, c.H) << c.Name;
        EXPECT_EQ(hsv.S, c.S) << c.Name;
        EXPECT_EQ(hsv.V, c.V) << c.Name;
    }
}

TEST(ColorModel, HSVToRGB) {
    const struct {
        const char* Name;
        THSV In;
        TRGBBytes Out;
    } cases[] = {
        {"worked example", {210, 88, 100}, {31, 143, 255}},
        {"360 is red", {360, 100, 100}, {255, 0, 0}},
        {"0 is red", {0, 100, 100}, {255, 0, 0}},
        {"no saturation ignores hue", {123, 0, 50}, {128, 128, 128}},
        {"negative value keeps low 8 bits", {0, 0, -10}, {230, 230, 230}},
        {"value above 100 keeps low 8 bits", {0, 0, 128}, {70, 70, 70}},
        {"sector 1", {90, 100, 100}, {128, 255, 0}},
        {"sector 2", {150, 100, 100}, {0, 255, 128}},
        {"sector 3", {210, 100, 100}, {0, 128, 255}},
        {"sector 4", {270, 100, 100}, {128, 0, 255}},
        {"sector 5", {330, 100, 100}, {255, 0, 128}},
        {"below 0 falls into sector 0", {-30, 100, 100}, {255, 128, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(HSVToRGB(c.In)), Show(c.Out)) << c.Name;
}

TEST(ColorModel, RGBToHSL) {
    const struct {
        const char* Name;
        TGraphicsColor Color;
        double H, S, L;
    } cases[] = {
        {"worked example", RGB(30, 144, 255), 209.6, 1.0, 0.558824},
        {"red just below a full turn", RGB(255, 0, 1), 359.764706, 1.0, 0.5},
        {"grey", RGB(128, 128, 128), 0, 0, 0.501961},
        {"green", RGB(0, 128, 0), 120, 1.0, 0.250980},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THSL hsl = RGBToHSL(c.Color);
        EXPECT_NEAR(hsl.H, c.H, 1e-6) << c.Name;
        EXPECT_NEAR(hsl.S, c.S, 1e-6) << c.Name;
        EXPECT_NEAR(hsl.L, c.L, 1e-6) << c.Name;
    }
}

TEST(ColorModel, HSLToRGB) {
    const struct {
        const char* Name;
        THSL In;
        TRGBBytes Out;
    } cases[] = {
        {"worked example", {210, 100, 56}, {31, 143, 255}},
        {"white", {0, 0, 100}, {255, 255, 255}},
        {"dark green", {120, 100, 25}, {0, 128, 0}},
        {"light half", {0, 100, 75}, {255, 128, 128}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(HSLToRGB(c.In)), Show(c.Out)) << c.Name;
}

TEST(ColorModel, IntegerHSLScales) {
    const struct {
        const char* Name;
        TGraphicsColor Color;
        THSLBytes HSL255, HSL240;
    } cases[] = {
        {"worked example, L 142.5 rounds to 142",
         RGB(30, 144, 255),
         {148, 254, 142},
         {140, 239, 134}},
        {"grey", RGB(128, 128, 128), {0, 0, 128}, {0, 0, 120}},
        {"hue wraps to the top", RGB(255, 0, 1), {255, 255, 128}, {240, 240, 120}},
        {"L 127.5 rounds to 128", RGB(255, 128, 0), {21, 255, 128}, {20, 240, 120}},
        {"S 127.5 rounds to 128, divisor 511", RGB(255, 254, 254), {0, 128, 254}, {0, 120, 240}},
        {"S 2.5 rounds to 2", RGB(103, 101, 101), {0, 2, 102}, {0, 2, 96}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THSLBytes h255 = RGBToHSL255(c.Color), h240 = RGBToHSL240(c.Color);
        EXPECT_EQ(h255, c.HSL255) << c.Name << ": " << int(h255.H) << "," << int(h255.S) << ","
                                  << int(h255.L);
        EXPECT_EQ(h240, c.HSL240) << c.Name << ": " << int(h240.H) << "," << int(h240.S) << ","
                                  << int(h240.L);
    }
}

TEST(ColorModel, RGBToCMYK) {
    const struct {
        const char* Name;
        TGraphicsColor Color;
        TCMYK Out;
    } cases[] = {
        {"worked example", RGB(30, 144, 255), {0.882353, 0.435294, 0, 0}},
        {"black", RGB(0, 0, 0), {0, 0, 0, 1}},
        {"brightest 2 skips the division", RGB(2, 2, 2), {0, 0, 0, 0.992157}},
        {"brightest 3 divides", RGB(3, 3, 3), {0, 0, 0, 0.988235}},
        {"dark red reads as black", RGB(1, 0, 0), {0, 0, 0, 0.996078}},
        {"dark red above the threshold", RGB(5, 0, 0), {0, 1, 1, 0.980392}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCMYK cmyk = RGBToCMYK(c.Color);
        EXPECT_NEAR(cmyk.Cyan, c.Out.Cyan, 1e-6) << c.Name;
        EXPECT_NEAR(cmyk.Magenta, c.Out.Magenta, 1e-6) << c.Name;
        EXPECT_NEAR(cmyk.Yellow, c.Out.Yellow, 1e-6) << c.Name;
        EXPECT_NEAR(cmyk.Black, c.Out.Black, 1e-6) << c.Name;
    }
}

TEST(ColorModel, TextColorForPicksBlackOnLightChannels) {
    const struct {
        TRGBBytes In;
        TGraphicsColor Out;
    } cases[] = {
        {{200, 100, 200}, clWhite}, {{201, 0, 0}, clBlack},    {{0, 101, 0}, clBlack},
        {{0, 0, 201}, clBlack},     {{30, 144, 255}, clBlack}, {{0, 0, 0}, clWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextColorFor(c.In), c.Out) << Show(c.In);
}

} // namespace
