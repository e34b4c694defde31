// SPDX-License-Identifier: MIT
#include "Gradient.h"

#include "TestColor.h"

#include <gtest/gtest.h>

namespace {

TEST(Gradient, StartsWhiteToBlack) {
    EXPECT_EQ(TGradientEnds{}, (TGradientEnds{clWhite, clBlack}));
}

TEST(Gradient, EachPickMovesTheStartToTheEnd) {
    const TGraphicsColor a = RGB(200, 40, 40), b = RGB(30, 144, 255);
    const TGradientEnds afterA = ShiftGradient({}, a);
    EXPECT_EQ(afterA, (TGradientEnds{a, clWhite}));
    EXPECT_EQ(ShiftGradient(afterA, b), (TGradientEnds{b, a}));
    EXPECT_EQ(ShiftGradient({b, a}, b), (TGradientEnds{b, b})) << "the same colour twice";
}

TEST(Gradient, ColumnColours) {
    const TGradientEnds blueToRed{RGB(30, 144, 255), RGB(200, 40, 40)};
    const TGradientEnds mixed{RGB(10, 200, 100), RGB(20, 100, 100)};
    const struct {
        const char* Name;
        TGradientEnds Ends;
        int Column, Columns;
        TGraphicsColor Color;
    } cases[] = {
        {"first column is the start", {}, 0, 373, clWhite},
        {"falling channels truncate toward zero", {}, 372, 373, RGB(1, 1, 1)},
        {"middle of white to black", {}, 186, 373, RGB(128, 128, 128)},
        {"rising channels stop one step short", {clBlack, clWhite}, 372, 373, RGB(254, 254, 254)},
        {"each channel on its own", blueToRed, 372, 373, RGB(199, 41, 41)},
        {"rising, falling and level channels", mixed, 5, 10, RGB(15, 150, 100)},
        {"a single column is the start", mixed, 0, 1, RGB(10, 200, 100)},
        {"no colour yet reads as white", {clNone, clBlack}, 0, 373, clWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientColumnColor(c.Ends, c.Column, c.Columns), c.Color) << c.Name;
}

} // namespace
