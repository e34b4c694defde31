// SPDX-License-Identifier: MIT
// The notations, differences, names and CSS parsing against colorjs.io, an independent
// implementation by the editors of CSS Color 4: its values for a fixed sample, written by
// reference/colorjs_values.cjs before this suite runs.
#include "ColorDifference.h"
#include "ColorText.h"
#include "CssColor.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The script writes colours as the web does, 0xRRGGBB.
TGraphicsColor FromWeb(std::uint32_t v) {
    return (v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16;
}

TGraphicsColor FromWeb(const std::string& hex) {
    return FromWeb(std::uint32_t(std::stoul(hex, nullptr, 16)));
}

// The script's sample: xorshift32 colours, then the corners and the greys.
std::vector<TGraphicsColor> Sample() {
    std::vector<TGraphicsColor> colours;
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < 100000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        colours.push_back(FromWeb(x & 0xFFFFFF));
    }
    for (int corner = 0; corner < 8; ++corner)
        colours.push_back(FromWeb((corner & 1 ? 0xFFu : 0) | (corner & 2 ? 0xFF00u : 0) |
                                  (corner & 4 ? 0xFF0000u : 0)));
    for (std::uint32_t grey = 0; grey < 256; ++grey)
        colours.push_back(grey * 0x010101u);
    return colours;
}

std::vector<std::vector<std::string>> ReferenceLines(char kind) {
    std::ifstream in(HUESPOTTER_REFERENCE_FILE);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != kind) continue;
        std::istringstream words(line.substr(2));
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        lines.push_back(fields);
    }
    return lines;
}

double Number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr); // "NaN" for a hue colorjs.io leaves undefined
}

// The three numbers of a value text, units and the CSS function left out; NaN for "none".
std::array<double, 3> ShownNumbers(const std::string& text, std::array<int, 3>& decimals) {
    std::string cleaned;
    for (const char ch : text)
        cleaned +=
            (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == 'n')
                ? ch
                : ' ';
    std::istringstream words(cleaned);
    std::array<double, 3> numbers{};
    int i = 0;
    for (std::string w; words >> w && i < 3;) {
        if (w == "n") continue; // the "n" of a unit
        if (w.find('n') != std::string::npos) {
            numbers[i] = NAN;
            decimals[i++] = 0;
            continue;
        }
        const std::size_t point = w.find('.');
        decimals[i] = point == std::string::npos ? 0 : int(w.size() - point - 1);
        numbers[i++] = std::strtod(w.c_str(), nullptr);
    }
    return numbers;
}

struct TNotationReference {
    TDisplayType Notation;
    int Field;                   // the first of its three reference numbers in a "V" line
    double Scale;                // from colorjs.io's scale to the notation's
    int HueAt;                   // -1 for none
    std::array<int, 3> Decimals; // of the plain notation; a CSS string drops trailing zeros
};

// Where a shown value may lie from the exact one: half its last digit, and a hundredth of a
// digit for the two implementations' different matrices. One more digit's error is well outside.
bool WithinShownDigits(double shown, double exact, int decimals, bool hue) {
    double difference = std::abs(shown - exact);
    if (hue) difference = std::min(difference, 360 - difference);
    return difference <= 0.51 * std::pow(10.0, -decimals);
}

TEST(Reference, NotationsShowColorjsValuesToTheirLastDigit) {
    // The CSS strings drop trailing zeros: their digits are at most those of the plain notation.
    constexpr std::array<int, 3> two{2, 2, 2}, five{5, 5, 5}, okPolar{5, 5, 2}, whole{0, 0, 0};
    const TNotationReference notations[] = {
        {dtLab, 1, 1, -1, two},       {dtCssLab, 1, 1, -1, two},       {dtLCh, 4, 1, 2, two},
        {dtCssLCh, 4, 1, 2, two},     {dtOKLab, 7, 1, -1, five},       {dtCssOKLab, 7, 1, -1, five},
        {dtOKLCH, 10, 1, 2, okPolar}, {dtCssOKLCH, 10, 1, 2, okPolar}, {dtXYZ, 13, 100, -1, two},
        {dtHWB, 16, 1, 0, whole},     {dtCssHWB, 16, 1, 0, whole},     {dtCssHSL, 19, 1, 0, whole},
    };
    const std::vector<TGraphicsColor> sample = Sample();
    const auto lines = ReferenceLines('V');
    ASSERT_EQ(lines.size(), sample.size()) << "run reference/colorjs_values.cjs";
    std::map<TDisplayType, std::size_t> mismatches;
    std::map<TDisplayType, std::string> first;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const auto& fields = lines[i];
        ASSERT_EQ(FromWeb(fields[0]), sample[i]) << "line " << i;
        for (const auto& n : notations) {
            const std::string text = FormatColorValue(sample[i], n.Notation, {true, "."});
            std::array<int, 3> decimals{};
            const std::array<double, 3> shown = ShownNumbers(text, decimals);
            bool good = true;
            for (int k = 0; k < 3; ++k) {
                const double exact = Number(fields[n.Field + k]) * (k == n.HueAt ? 1 : n.Scale);
                if (k == n.HueAt && (std::isnan(exact) || std::isnan(shown[k]))) {
                    // An undefined hue: colorjs.io's neutral colours have no chroma, and the
                    // program shows none where its chroma shows as 0.
                    good = good && (std::isnan(shown[k]) || shown[k] == 0 || std::isnan(exact));
                    continue;
                }
                good = good && decimals[k] <= n.Decimals[k] &&
                       WithinShownDigits(shown[k], exact, n.Decimals[k], k == n.HueAt);
            }
            if (!good && mismatches[n.Notation]++ == 0)
                first[n.Notation] = fields[0] + " shows " + text;
        }
    }
    for (const auto& [notation, count] : mismatches)
        ADD_FAILURE() << DisplayTypeCaptions[notation] << ": " << count << " colours, first "
                      << first[notation];
}

TEST(Reference, DifferencesOfNeighboursInTheSample) {
    const std::vector<TGraphicsColor> sample = Sample();
    const auto lines = ReferenceLines('V');
    ASSERT_EQ(lines.size(), sample.size());
    std::size_t wrong2000 = 0, wrongOK = 0;
    for (std::size_t i = 1; i < sample.size(); ++i) {
        // A tenth of the last of the two digits that the program shows.
        wrong2000 += std::abs(DeltaE2000(sample[i - 1], sample[i]) - Number(lines[i][22])) > 1e-3;
        wrongOK += std::abs(DeltaEOK(sample[i - 1], sample[i]) - 100 * Number(lines[i][23])) > 1e-3;
    }
    EXPECT_EQ(wrong2000, 0u);
    EXPECT_EQ(wrongOK, 0u);
}

TEST(Reference, NamedColoursAreColorjsOwn) {
    const auto lines = ReferenceLines('C');
    ASSERT_EQ(lines.size(), std::size_t(CssNamedColorCount));
    for (int i = 0; i < CssNamedColorCount; ++i) {
        EXPECT_EQ(CssNamedColors[i].Name, lines[i][0]);
        EXPECT_EQ(CssNamedColors[i].Color, FromWeb(lines[i][1])) << lines[i][0];
    }
}

TEST(Reference, NearestNamesAreThoseOfAFullScan) {
    const auto lines = ReferenceLines('N');
    ASSERT_FALSE(lines.empty());
    for (const auto& fields : lines) {
        const TNearestName nearest = NearestColorName(FromWeb(fields[0]));
        EXPECT_EQ(nearest.Name, fields[1]) << fields[0];
        EXPECT_NEAR(nearest.DeltaE, 100 * Number(fields[2]), 1e-3) << fields[0];
    }
}

TEST(Reference, CssStringsReadAsColorjsReadsThem) {
    const auto lines = ReferenceLines('P');
    ASSERT_FALSE(lines.empty());
    for (const auto& fields : lines) {
        std::string text;
        for (std::size_t k = 4; k < fields.size(); ++k)
            text += (k > 4 ? " " : "") + fields[k];
        SCOPED_TRACE(text);
        const auto parsed = ParseCssColor(text);
        ASSERT_TRUE(parsed);
        const TRGBBytes rgb = SplitColor(parsed->Color);
        const int bytes[3] = {rgb.R, rgb.G, rgb.B};
        bool outside = false, nearEdge = false;
        for (int k = 0; k < 3; ++k) {
            const double exact = Number(fields[k]);
            EXPECT_LE(std::abs(bytes[k] - 255 * std::clamp(exact, 0.0, 1.0)), 0.5 + 1e-6) << k;
            const double beyond = std::max(-0.5 / 255 - exact, exact - 1 - 0.5 / 255);
            outside = outside || beyond > 0;
            nearEdge = nearEdge || std::abs(beyond) < 1e-9;
        }
        if (!nearEdge) {
            EXPECT_EQ(parsed->Clipped, outside);
        }
        EXPECT_EQ(parsed->AlphaIgnored, Number(fields[3]) < 1);
    }
}

} // namespace
