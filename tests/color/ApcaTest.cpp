// SPDX-License-Identifier: MIT
// The lightness contrast of text on a background against the published values of apca-w3.
#include "Apca.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TGraphicsColor Hex(std::uint32_t rrggbb) {
    return JoinColor({std::uint8_t(rrggbb >> 16), std::uint8_t(rrggbb >> 8), std::uint8_t(rrggbb)});
}

TEST(Apca, PublishedValues) {
    // The keystone pairs of the apca-w3 documentation and test suite (0.0.98G-4g constants),
    // text first; the sign says light text on dark.
    const struct {
        const char* Name;
        std::uint32_t Text, Background;
        double Lc;
    } cases[] = {
        {"#888 on #fff", 0x888888, 0xFFFFFF, 63.056469930209424},
        {"#fff on #888", 0xFFFFFF, 0x888888, -68.54146436644962},
        {"#000 on #aaa", 0x000000, 0xAAAAAA, 58.146262578561334},
        {"#aaa on #000", 0xAAAAAA, 0x000000, -56.24113336839742},
        {"#123 on #def", 0x112233, 0xDDEEFF, 91.66830811481631},
        {"#def on #123", 0xDDEEFF, 0x112233, -93.06770049484275},
        {"#123 on #444, just above the low clip", 0x112233, 0x444444, 8.32326136957393},
        {"#444 on #123", 0x444444, 0x112233, -7.526878460278154},
        {"black on white", 0x000000, 0xFFFFFF, 106.04067321268862},
        {"white on black", 0xFFFFFF, 0x000000, -107.88473318309848},
        {"a colour on itself", 0x1E90FF, 0x1E90FF, 0},
        {"#123 on #234, below the low clip", 0x112233, 0x223344, 0},
        {"#234 on #123, below the low clip", 0x223344, 0x112233, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(ApcaContrast(Hex(c.Text), Hex(c.Background)), c.Lc, 1e-9);
    }
}

TEST(Apca, LuminanceIsTheSimpleScreenCurve) {
    EXPECT_DOUBLE_EQ(ApcaLuminance(Hex(0x000000)), 0);
    // The published weights add up to a shade over 1.
    EXPECT_NEAR(ApcaLuminance(Hex(0xFFFFFF)), 1.0000001, 1e-12);
    // No linear segment near black, unlike the sRGB decoding of the WCAG 2 luminance.
    EXPECT_NEAR(ApcaLuminance(Hex(0x0A0000)), 0.2126729 * std::pow(10 / 255.0, 2.4), 1e-15);
    EXPECT_NEAR(ApcaLuminance(Hex(0x00FF00)), 0.7151522, 1e-12);
}

TEST(Apca, TextCutsTowardsZero) {
    const struct {
        const char* Name;
        double Lc;
        const char* Separator;
        const char* Shown;
    } cases[] = {
        {"dark on light", 63.056469930209424, ".", "Lc 63.0"},
        {"light on dark keeps its sign", -68.54146436644962, ".", "Lc -68.5"},
        {"59.99 does not show as the 60 it misses", 59.99, ".", "Lc 59.9"},
        {"-59.99 neither", -59.99, ".", "Lc -59.9"},
        {"no contrast", 0, ".", "Lc 0.0"},
        {"a tiny negative shows no sign", -0.05, ".", "Lc 0.0"},
        {"three digits", 106.04067321268862, ".", "Lc 106.0"},
        {"the locale's separator", -7.526878460278154, ",", "Lc -7,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ApcaContrastText(c.Lc, c.Separator), c.Shown);
    }
}

} // namespace
