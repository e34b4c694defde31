// SPDX-License-Identifier: MIT
#include "Harmonies.h"

#include "TestColor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "r,g,b; r,g,b; ..." as the sets are written down below.
std::string Show(const THarmonyColors& colors) {
    std::string text;
    for (const TGraphicsColor c : colors) {
        const TRGBBytes rgb = SplitColor(c);
        if (!text.empty()) text += "; ";
        text += std::to_string(rgb.R) + "," + std::to_string(rgb.G) + "," + std::to_string(rgb.B);
    }
    return text;
}

struct THarmonyCase {
    const char* Name;
    TGraphicsColor Base;
    const char* Contrasting;
    const char* Similar;
};

void ExpectSets(const THarmonyCase& c) {
    EXPECT_EQ(Show(ContrastingColors(c.Base)), c.Contrasting) << c.Name << ": contrasting";
    EXPECT_EQ(Show(SimilarColors(c.Base)), c.Similar) << c.Name << ": similar";
}

TEST(Harmonies, WorkedExamples) {
    const THarmonyCase cases[] = {
        {"dodger blue, H 210 S 88 V 100", RGB(30, 144, 255),
         "30,144,255; 20,93,166; 255,236,31; 217,137,26; 0,0,0; 255,255,255",
         "30,144,255; 21,100,178; 255,218,31; 178,126,21; 0,0,0; 255,255,255"},
        {"orange, H 30 S 100 V 100", RGB(255, 128, 0),
         "255,128,0; 166,83,0; 36,36,178; 255,85,0; 0,0,0; 255,255,255",
         "255,128,0; 178,89,0; 61,204,204; 178,255,255; 0,0,0; 255,255,255"},
        {"grey 128", RGB(128, 128, 128),
         "128,128,128; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 127,127,127",
         "128,128,128; 204,204,204; 128,128,128; 204,204,204; 128,128,128; 128,128,128"},
        {"grey 100", RGB(100, 100, 100),
         "100,100,100; 50,50,50; 170,0,10; 250,145,0; 127,127,0; 205,205,205",
         "100,100,100; 176,176,176; 99,99,99; 176,176,176; 156,156,156; 99,99,99"},
        {"black", RGB(0, 0, 0), "0,0,0; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 49,49,49",
         "0,0,0; 76,76,76; 0,0,0; 76,76,76; 255,255,255; 0,0,0"},
        {"white", RGB(255, 255, 255),
         "255,255,255; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 0,0,0",
         "255,255,255; 178,178,178; 255,255,255; 178,178,178; 0,0,0; 255,255,255"},
    };
    for (const auto& c : cases)
        ExpectSets(c);
}

// One base per hue range and per branch inside it, and the ranges' lower bounds, which belong
// to the range above them.
TEST(Harmonies, EveryHueRangeAndBranch) {
    const THarmonyCase cases[] = {
        {"0..30, bright: colour 4 is grey(28)", RGB(200, 40, 40),
         "200,40,40; 110,22,22; 199,119,40; 110,184,37; 71,71,71; 112,104,63",
         "200,40,40; 122,24,24; 199,93,40; 122,57,24; 56,56,56; 199,199,199"},
        {"0..30, dark", RGB(60, 30, 10),
         "60,30,10; 150,76,26; 194,178,33; 48,189,32; 66,66,66; 226,255,133",
         "60,30,10; 138,69,23; 61,48,10; 138,107,23; 194,194,194; 61,61,61"},
        {"30..60", RGB(230, 220, 20),
         "230,220,20; 140,134,13; 100,36,178; 255,106,0; 26,26,26; 230,230,230",
         "230,220,20; 153,146,14; 70,130,178; 201,231,255; 26,26,26; 230,230,230"},
        {"60..180 from its bound 60", RGB(200, 200, 0),
         "200,200,0; 110,110,0; 156,21,0; 227,128,0; 71,71,71; 56,56,56",
         "200,200,0; 122,122,0; 199,66,0; 122,41,0; 56,56,56; 199,199,199"},
        {"60..180, dark", RGB(10, 40, 30),
         "10,40,30; 33,130,98; 235,112,0; 249,227,0; 87,87,87; 214,214,214",
         "10,40,30; 29,117,88; 10,41,10; 29,117,29; 214,214,214; 41,41,41"},
        {"180..220 from its bound 180", RGB(0, 200, 200),
         "0,200,200; 0,110,110; 199,83,0; 161,13,0; 56,56,56; 199,199,199",
         "0,200,200; 0,122,122; 199,66,0; 122,20,0; 56,56,56; 199,199,199"},
        {"180..220, saturation below 40", RGB(150, 180, 200),
         "150,180,200; 82,99,110; 199,176,75; 161,109,60; 56,56,56; 199,199,199",
         "150,180,200; 92,110,122; 199,186,149; 122,109,92; 56,56,56; 199,199,199"},
        {"180..220, value below 15", RGB(0, 20, 30),
         "0,20,30; 0,80,120; 31,23,0; 69,29,0; 224,224,224; 31,31,31",
         "0,20,30; 0,71,107; 31,20,0; 107,54,0; 224,224,224; 31,31,31"},
        {"220..300 from its bound 220", RGB(0, 85, 255),
         "0,85,255; 0,55,166; 230,126,23; 57,23,230; 128,128,128; 0,0,0",
         "0,85,255; 0,60,178; 153,187,255; 107,131,178; 0,0,0; 255,255,255"},
        {"220..300, saturation below 50", RGB(120, 100, 160),
         "120,100,160; 187,155,250; 239,214,91; 214,91,239; 33,33,33; 94,94,94",
         "120,100,160; 177,147,237; 161,161,161; 237,237,237; 94,94,94; 161,161,161"},
        {"300 and above from its bound 300", RGB(255, 0, 255),
         "255,0,255; 166,0,166; 128,0,128; 204,204,0; 128,128,128; 0,0,0",
         "255,0,255; 178,0,178; 255,102,204; 178,71,143; 0,0,0; 255,255,255"},
        {"300 and above, saturation 70", RGB(200, 60, 150),
         "200,60,150; 110,33,83; 99,30,75; 98,130,39; 71,71,71; 56,56,56",
         "200,60,150; 122,37,92; 199,139,158; 122,86,97; 56,56,56; 199,199,199"},
        {"dark magenta: a negative value wraps to a light colour 3", RGB(26, 0, 26),
         "26,0,26; 115,0,115; 51,0,51; 230,230,0; 102,102,102; 230,230,230",
         "26,0,26; 102,0,102; 26,10,20; 102,41,82; 230,230,230; 26,26,26"},
        {"hue rounded to 360: similar hue 380 wraps to 20", RGB(255, 0, 1),
         "255,0,1; 166,0,0; 128,0,0; 0,153,0; 128,128,128; 0,0,0",
         "255,0,1; 178,0,0; 255,153,102; 178,107,71; 0,0,0; 255,255,255"},
    };
    for (const auto& c : cases)
        ExpectSets(c);
}

// The level shifted down by 50 in 8 bits decides the palette: levels 50..123 keep the dark one,
// darker levels wrap above 123 and take the light one's colours 1 to 4.
TEST(Harmonies, GreyPalettes) {
    const THarmonyCase cases[] = {
        {"black wraps to 206", RGB(0, 0, 0),
         "0,0,0; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 49,49,49",
         "0,0,0; 76,76,76; 0,0,0; 76,76,76; 255,255,255; 0,0,0"},
        {"49 wraps to 255", RGB(49, 49, 49),
         "49,49,49; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 0,0,0",
         "49,49,49; 125,125,125; 48,48,48; 125,125,125; 207,207,207; 48,48,48"},
        {"50, the darkest of the dark palette", RGB(50, 50, 50),
         "50,50,50; 0,0,0; 170,0,10; 250,145,0; 127,127,0; 255,255,255",
         "50,50,50; 128,128,128; 51,51,51; 128,128,128; 204,204,204; 51,51,51"},
        {"123, the lightest of the dark palette", RGB(123, 123, 123),
         "123,123,123; 73,73,73; 170,0,10; 250,145,0; 127,127,0; 182,182,182",
         "123,123,123; 199,199,199; 122,122,122; 199,199,199; 133,133,133; 122,122,122"},
        {"124, the darkest of the light palette", RGB(124, 124, 124),
         "124,124,124; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 131,131,131",
         "124,124,124; 201,201,201; 125,125,125; 201,201,201; 130,130,130; 125,125,125"},
        {"no colour yet reads as white", clNone,
         "255,255,255; 0,0,123; 160,175,235; 235,35,50; 255,230,150; 0,0,0",
         "255,255,255; 178,178,178; 255,255,255; 178,178,178; 0,0,0; 255,255,255"},
    };
    for (const auto& c : cases)
        ExpectSets(c);
}

TEST(Harmonies, ColourZeroIsTheBaseAsGiven) {
    EXPECT_EQ(ContrastingColors(clNone)[0], clNone);
    EXPECT_EQ(SimilarColors(clNone)[0], clNone);
}

TEST(Harmonies, ClampPercent) {
    const struct {
        double In, Out;
    } cases[] = {{-0.5, 0}, {0, 0}, {42.5, 42.5}, {100, 100}, {100.5, 100}, {-70, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampPercent(c.In), c.Out) << c.In;
}

std::string Show(const std::array<TSwatchSpan, 6>& spans) {
    std::string text;
    for (const TSwatchSpan& s : spans)
        text += (text.empty() ? "" : " ") + std::to_string(s.Left) + "-" + std::to_string(s.Right);
    return text;
}

TEST(Harmonies, SwatchSpans) {
    const struct {
        int Width;
        const char* Spans; // left-right per swatch, right exclusive
    } cases[] = {
        {245, "0-42 41-83 82-124 122-164 163-205 204-245"}, // the designed strip
        {6, "0-2 1-3 2-4 3-5 4-6 5-6"},
        {12, "0-3 2-5 4-7 6-9 8-11 10-12"},
        // Ties at 1.5, 4.5 and 7.5: rounding to even pulls two edges together or apart.
        {9, "0-2 2-4 3-6 4-7 6-8 8-9"},
        {1, "0-1 0-1 0-1 0-1 1-1 1-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(HarmonySwatchSpans(c.Width)), c.Spans) << c.Width;
}

// From a column per swatch on, the swatches cover the strip without a gap and end at its right
// edge. A neighbour's left edge lies one column before the right edge, so their outlines
// coincide, except where the edge falls on a half column: there ties to even put it zero or two
// columns before.
TEST(Harmonies, SwatchSpansForEveryWidth) {
    for (int width = 6; width <= 800; ++width) {
        const auto spans = HarmonySwatchSpans(width);
        EXPECT_EQ(spans[0].Left, 0) << width;
        EXPECT_EQ(spans[5].Right, width) << width;
        for (int i = 0; i < 5; ++i) {
            const int overlap = spans[i].Right - spans[i + 1].Left;
            const bool tie = width * (i + 1) % 6 == 3;
            if (tie)
                EXPECT_TRUE(overlap == 0 || overlap == 2) << width << " swatch " << i;
            else
                EXPECT_EQ(overlap, 1) << width << " swatch " << i;
        }
    }
}

} // namespace
