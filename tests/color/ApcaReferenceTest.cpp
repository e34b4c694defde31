// SPDX-License-Identifier: MIT
// The lightness contrast against apca-w3 itself, run by Node over a sample of colour pairs.
#include "Apca.h"
#include "Process.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Sends a fixed list of colour pairs to a Node script in one go, as lines of two hex colours, and
// reads back one figure for each. The figures carry no names: they are matched to the pairs by
// position alone, so the list must be walked in the same order when writing and when reading.
struct TPair {
    TGraphicsColor Text, Background;
};

// The corners of the cube with each other, every grey on black and on white both ways, and
// pseudo-random pairs, the same on every run.
std::vector<TPair> SamplePairs() {
    std::vector<TPair> pairs;
    // The three bits of the counter switch red, green and blue fully on: 5 gives 0xFF00FF. Eight
    // by eight makes 64 pairs, each corner with itself included.
    for (TGraphicsColor a = 0; a < 8; ++a)
        for (TGraphicsColor b = 0; b < 8; ++b)
            pairs.push_back(
                {(a & 1 ? 0xFFu : 0) | (a & 2 ? 0xFF00u : 0) | (a & 4 ? 0xFF0000u : 0),
                 (b & 1 ? 0xFFu : 0) | (b & 2 ? 0xFF00u : 0) | (b & 4 ? 0xFF0000u : 0)});
    for (TGraphicsColor level = 0; level < 256; ++level) {
        const TGraphicsColor grey = level * 0x010101;
        for (const TGraphicsColor end : {clBlack, clWhite}) {
            pairs.push_back({grey, end});
            pairs.push_back({end, grey});
        }
    }
    std::mt19937 random(20270102);
    std::uniform_int_distribution<TGraphicsColor> color(0, 0xFFFFFF);
    // The braces fix the order of the two draws, text first; as function arguments they could be
    // drawn in either order.
    for (int i = 0; i < 100000; ++i)
        pairs.push_back({color(random), color(random)});
    return pairs;
}

// Red sits in the low byte of the colour but comes first in the text, so 0x0000FF becomes
// "ff0000".
std::string Hex(TGraphicsColor c) {
    const TRGBBytes b = SplitColor(c);
    char text[7];
    std::snprintf(text, sizeof text, "%02x%02x%02x", b.R, b.G, b.B);
    return text;
}

TEST(Apca, AgreesWithApcaW3OverASample) {
    if (!std::filesystem::exists(HUESPOTTER_APCA_W3))
        GTEST_SKIP() << "apca-w3 is not installed (scripts/test.sh installs it): "
                     << HUESPOTTER_APCA_W3;
    const std::vector<TPair> pairs = SamplePairs();
    std::string input;
    for (const TPair& p : pairs)
        input += Hex(p.Text) + ' ' + Hex(p.Background) + '\n';
    TProcessOptions options;
    options.Input = input;
    const TProcessResult run =
        RunProcess({"/usr/bin/env", "node", HUESPOTTER_APCA_SCRIPT, HUESPOTTER_APCA_W3}, options);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::istringstream out(run.Out);
    int differences = 0;
    for (const TPair& p : pairs) {
        double reference = 0;
        ASSERT_TRUE(out >> reference) << "apca-w3 gave fewer figures than pairs";
        const double lc = ApcaContrast(p.Text, p.Background);
        // Every difference is counted but only the first ten are printed, so a broken formula does
        // not flood the log with some hundred thousand lines.
        if (std::abs(lc - reference) > 1e-9 && ++differences <= 10)
            ADD_FAILURE() << Hex(p.Text) << " on " << Hex(p.Background) << ": " << lc
                          << ", apca-w3 " << reference;
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
