// SPDX-License-Identifier: MIT
// Colours as viewers with a colour-vision deficiency see them, against the published matrices
// applied here by hand and against worked values.
#include "VisionDeficiency.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using TMatrix = std::array<double, 9>;

TGraphicsColor Hex(std::uint32_t rrggbb) {
    return JoinColor({std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb)});
}

std::string HexText(TGraphicsColor c) {
    const TRGBBytes b = SplitColor(c);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", b.R, b.G, b.B);
    return text;
}

double Linear(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t Encoded(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return std::uint8_t(std::lround(255 * c));
}

// A published simulation: one matrix on linear RGB, or Brettel's two, chosen by the side of a
// plane (a zero normal keeps to the first).
struct TPublished {
    TMatrix First;
    TMatrix Second{};
    std::array<double, 3> Normal{};
};

TGraphicsColor ByHand(const TPublished& p, TGraphicsColor c) {
    const TRGBBytes b = SplitColor(c);
    const double rgb[3] = {Linear(b.R), Linear(b.G), Linear(b.B)};
    const double side = p.Normal[0] * rgb[0] + p.Normal[1] * rgb[1] + p.Normal[2] * rgb[2];
    const TMatrix& m = side >= 0 ? p.First : p.Second;
    std::uint8_t out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = Encoded(m[3 * row] * rgb[0] + m[3 * row + 1] * rgb[1] + m[3 * row + 2] * rgb[2]);
    return JoinColor({out[0], out[1], out[2]});
}

int ChannelDistance(TGraphicsColor a, TGraphicsColor b) {
    const TRGBBytes x = SplitColor(a), y = SplitColor(b);
    return std::max({std::abs(x.R - y.R), std::abs(x.G - y.G), std::abs(x.B - y.B)});
}

// Every fifth step of each channel, with the colours a picker meets most.
std::vector<TGraphicsColor> SampleColors() {
    std::vector<TGraphicsColor> colors;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                colors.push_back(JoinColor({std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}));
    for (std::uint32_t c : {0x1E90FFu, 0xFF8000u, 0x7F3F9Fu, 0x0A0B0Cu, 0xFEFDFCu, 0x00A651u})
        colors.push_back(Hex(c));
    return colors;
}

std::vector<TVision> EveryVision() {
    std::vector<TVision> visions{{vdNone}, {vdAchromatopsia}};
    for (TVisionDeficiency d : {vdProtan, vdDeutan, vdTritan})
        for (int severity = 1; severity <= FullSeverity; ++severity)
            visions.push_back({d, severity});
    return visions;
}

TEST(VisionDeficiency, PublishedMatricesAppliedByHand) {
    const struct {
        const char* Name;
        TVision Vision;
        TPublished Published;
        int Tolerance; // the DaltonLens matrices are printed to five decimals
    } cases[] = {
        // Viénot, Brettel and Mollon 1999, in linear sRGB as DaltonLens prints them.
        {"protanopia",
         {vdProtan, 10},
         {{0.11238, 0.88762, 0.00000, 0.11238, 0.88762, 0.00000, 0.00401, -0.00401, 1.00000}},
         1},
        {"deuteranopia",
         {vdDeutan, 10},
         {{0.29275, 0.70725, 0.00000, 0.29275, 0.70725, 0.00000, -0.02234, 0.02234, 1.00000}},
         1},
        // Brettel, Viénot and Mollon 1997, DaltonLens's two half-planes and their separation.
        {"tritanopia",
         {vdTritan, 10},
         {{1.01277, 0.13548, -0.14826, -0.01243, 0.86812, 0.14431, 0.07589, 0.80500, 0.11911},
          {0.93678, 0.18979, -0.12657, 0.06154, 0.81526, 0.12320, -0.37562, 1.12767, 0.24796},
          {0.03901, -0.02788, -0.01113}},
         0},
        // Machado, Oliveira and Fernandes 2009, table 1.
        {"protanomaly 0.1",
         {vdProtan, 1},
         {{0.856167, 0.182038, -0.038205, 0.029342, 0.955115, 0.015544, -0.002880, -0.001563,
           1.004443}},
         0},
        {"protanomaly 0.6",
         {vdProtan, 6},
         {{0.385450, 0.769005, -0.154455, 0.100526, 0.829802, 0.069673, -0.007442, -0.022190,
           1.029632}},
         0},
        {"deuteranomaly 0.5",
         {vdDeutan, 5},
         {{0.547494, 0.607765, -0.155259, 0.181692, 0.781742, 0.036566, -0.010410, 0.027275,
           0.983136}},
         0},
        {"deuteranomaly 0.9",
         {vdDeutan, 9},
         {{0.392952, 0.823610, -0.216562, 0.263559, 0.690210, 0.046232, -0.011910, 0.040281,
           0.971630}},
         0},
        {"tritanomaly 0.3",
         {vdTritan, 3},
         {{0.905871, 0.127791, -0.033662, 0.026856, 0.941251, 0.031893, 0.013410, 0.148296,
           0.838294}},
         0},
        {"tritanomaly 0.8",
         {vdTritan, 8},
         {{1.257728, -0.139648, -0.118081, -0.078003, 0.975409, 0.102594, -0.003316, 0.501214,
           0.502102}},
         0},
        // Rod monochromats: the luminance of sRGB (Rec. 709 weights) on all three channels.
        {"achromatopsia",
         {vdAchromatopsia},
         {{0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722}},
         0},
    };
    const std::vector<TGraphicsColor> colors = SampleColors();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (TGraphicsColor color : colors) {
            SCOPED_TRACE(HexText(color));
            EXPECT_LE(ChannelDistance(SeenWith(c.Vision, color), ByHand(c.Published, color)),
                      c.Tolerance);
        }
    }
}

TEST(VisionDeficiency, WorkedValues) {
    const struct {
        const char* Name;
        TVision Vision;
        std::uint32_t Color, Seen;
    } cases[] = {
        {"normal vision changes nothing", {vdNone}, 0x1E90FF, 0x1E90FF},
        // The luminance 0.2126 of red encodes to 127/255, green's 0.7152 to 220, blue's 0.0722
        // to 76.
        {"an achromat sees red as its grey", {vdAchromatopsia}, 0xFF0000, 0x7F7F7F},
        {"an achromat sees green as its grey", {vdAchromatopsia}, 0x00FF00, 0xDCDCDC},
        {"an achromat sees blue as its grey", {vdAchromatopsia}, 0x0000FF, 0x4C4C4C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(HexText(SeenWith(c.Vision, Hex(c.Color))), HexText(Hex(c.Seen)));
    }
}

TEST(VisionDeficiency, GreysLookTheSameToEveryViewer) {
    for (const TVision& vision : EveryVision()) {
        SCOPED_TRACE(std::to_string(vision.Deficiency) + " at " + std::to_string(vision.Severity));
        for (int level = 0; level <= 255; level += 15) {
            const TGraphicsColor grey =
                JoinColor({std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)});
            EXPECT_LE(ChannelDistance(SeenWith(vision, grey), grey), 1) << level;
        }
        EXPECT_EQ(SeenWith(vision, clBlack), clBlack);
    }
}

TEST(VisionDeficiency, ADichromatSeesWhatItSeesUnchanged) {
    // A projection: what a dichromat sees is a colour that looks the same to them again. Not
    // for tritanopes: many of the blues they see lie beyond the screen's and are clipped.
    for (const TVision vision :
         {TVision{vdProtan, 10}, TVision{vdDeutan, 10}, TVision{vdAchromatopsia}}) {
        SCOPED_TRACE(vision.Deficiency);
        for (TGraphicsColor color : SampleColors()) {
            const TGraphicsColor seen = SeenWith(vision, color);
            EXPECT_LE(ChannelDistance(SeenWith(vision, seen), seen), 1) << HexText(color);
        }
    }
}

TEST(VisionDeficiency, StoredNumbers) {
    const struct {
        const char* Name;
        int Deficiency, Severity;
        TVision Vision;
    } cases[] = {
        {"none", 0, 10, {vdNone, 10}},
        {"protan at 3 tenths", 1, 3, {vdProtan, 3}},
        {"deutan", 2, 10, {vdDeutan, 10}},
        {"tritan at 1 tenth", 3, 1, {vdTritan, 1}},
        {"achromatopsia", 4, 7, {vdAchromatopsia, 7}},
        {"an unknown deficiency is none", 5, 10, {vdNone, 10}},
        {"a negative one too", -1, 10, {vdNone, 10}},
        {"severity 0 is full", 1, 0, {vdProtan, 10}},
        {"severity beyond full is full", 2, 11, {vdDeutan, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VisionOf(c.Deficiency, c.Severity), c.Vision);
    }
}

} // namespace
