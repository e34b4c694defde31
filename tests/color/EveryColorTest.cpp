// SPDX-License-Identifier: MIT
// Properties checked for each of the 16,777,216 colours, spread over every processor.
#include "ColorModel.h"
#include "ColorText.h"
#include "TypedColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

constexpr TGraphicsColor ColorCount = 1u << 24;

// Runs scan(first, end) over one contiguous range of colours per processor; one result per range.
template <class Scan> auto ScanEveryColor(Scan scan) {
    using Result = decltype(scan(TGraphicsColor{}, TGraphicsColor{}));
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    const auto boundary = [workers](unsigned i) {
        return TGraphicsColor(std::uint64_t{ColorCount} * i / workers);
    };
    std::vector<Result> results(workers);
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < workers; ++i)
            threads.emplace_back([&, i] { results[i] = scan(boundary(i), boundary(i + 1)); });
    }
    return results;
}

struct TMismatches {
    std::size_t Count = 0;
    TGraphicsColor First = 0;
};

TEST(EveryColor, ValueTextsThatTheEditBoxShowsParseBackToTheColour) {
    const struct {
        const char* Name;
        TDisplayType Notation;
        bool ShowHash;
    } cases[] = {
        {"HTML with #", dtHTML, true},
        {"HTML without #", dtHTML, false},
        {"RGB", dtRGB, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TColorTextOptions options{c.ShowHash, "."};
        const auto results = ScanEveryColor([&](TGraphicsColor first, TGraphicsColor end) {
            TMismatches found;
            for (TGraphicsColor color = first; color < end; ++color) {
                if (ParseTypedColor(FormatColorValue(color, c.Notation, options)) == color)
                    continue;
                if (found.Count++ == 0) found.First = color;
            }
            return found;
        });
        for (const TMismatches& range : results)
            EXPECT_EQ(range.Count, 0u)
                << c.Name << ": first at " << FormatColorValue(range.First, dtHTML, options);
    }
}

// The six computed notations once more, written straight from their formulas with the operations
// in the order given there: a value within a hair of a rounding tie must land where the formula
// puts it. Rounding and formatting are done here too, without the program's own helpers.
namespace Reference {

double RoundHalfEven(double x) {
    const double below = std::floor(x), fraction = x - below;
    if (fraction != 0.5) return fraction < 0.5 ? below : below + 1;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

unsigned Whole(double x) {
    return unsigned(long(RoundHalfEven(x)));
}

// A Round result kept in an 8-bit field.
unsigned Byte(double x) {
    return Whole(x) & 0xFF;
}

template <class... Values> std::string Text(const char* format, Values... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

struct TChannels {
    int R, G, B, Max, Min, D;
};

TChannels Channels(TGraphicsColor c) {
    const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    return {r, g, b, max, min, max - min};
}

std::string RGBUnit(TGraphicsColor c) {
    const TChannels x = Channels(c);
    return Text("%.2f, %.2f, %.2f", x.R / 255.0, x.G / 255.0, x.B / 255.0);
}

std::string HSV(TGraphicsColor c) {
    const auto [R, G, B, max, min, d] = Channels(c);
    const double s = max == 0 ? 0 : double(d) / max * 100;
    double h = 0;
    if (s != 0) {
        if (R == max)
            h = double(G - B) * 60 / d;
        else if (G == max)
            h = double(B - R) * 60 / d + 120;
        else
            h = double(R - G) * 60 / d + 240;
        if (h < 0) h = h + 360;
        if (h > 360) h = h - 360;
    }
    const double v = double(max) / 255 * 100;
    return Text("%u\u00B0 %u%% %u%%", Whole(h), Whole(s), Whole(v));
}

std::string HSL(TGraphicsColor c) {
    const TChannels x = Channels(c);
    const double r = x.R / 255.0, g = x.G / 255.0, b = x.B / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    const double l = (max + min) / 2;
    double h = 0, s = 0;
    if (d != 0) {
        if (r == max)
            h = 60 * ((g - b) / d + (g < b ? 6 : 0));
        else if (g == max)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
        s = d / (1 - std::fabs(2 * l - 1));
    }
    return Text("%u\u00B0, %u%%, %u%%", Whole(h), Whole(100 * s), Whole(100 * l));
}

// The hue, saturation and lightness of both integer scales before their own scaling.
struct TIntegerHSL {
    double Sixths, S, L;
};

TIntegerHSL IntegerHSL(TGraphicsColor c) {
    const auto [R, G, B, max, min, d] = Channels(c);
    const double l = (max + min) / 2.0;
    if (max == min) return {0, 0, l};
    const double s = l < 128 ? double(255 * d) / (max + min) : double(255 * d) / (511 - max - min);
    double sixths;
    if (R == max)
        sixths = double(G - B) / d;
    else if (G == max)
        sixths = double(B - R) / d + 2;
    else
        sixths = double(R - G) / d + 4;
    return {sixths, s, l};
}

double WrappedHue(double h, double full) {
    if (h < 0) return h + full;
    if (h > full) return h - full;
    return h;
}

std::string HSL255(TGraphicsColor c) {
    const TIntegerHSL x = IntegerHSL(c);
    return Text("%u, %u, %u", Byte(WrappedHue(x.Sixths * 42.5, 255)), Byte(x.S), Byte(x.L));
}

std::string HSL240(TGraphicsColor c) {
    const TIntegerHSL x = IntegerHSL(c);
    return Text("%u, %u, %u", Byte(WrappedHue(x.Sixths * 40, 240)), Byte(x.S / 255 * 240),
                Byte(x.L / 255 * 240));
}

std::string CMYK(TGraphicsColor c) {
    const TChannels x = Channels(c);
    const double cyan = 1 - x.R / 255.0, magenta = 1 - x.G / 255.0, yellow = 1 - x.B / 255.0;
    double k = 1;
    if (cyan < k) k = cyan;
    if (magenta < k) k = magenta;
    if (yellow < k) k = yellow;
    double cc = 0, mm = 0, yy = 0;
    if (std::fabs(float(k) - 1.0f) > 0.01f) {
        cc = (cyan - k) / (1 - k);
        mm = (magenta - k) / (1 - k);
        yy = (yellow - k) / (1 - k);
    }
    return Text("%d %d %d %d", int(Whole(100 * cc)), int(Whole(100 * mm)), int(Whole(100 * yy)),
                int(Whole(100 * k)));
}

} // namespace Reference

TEST(EveryColor, ComputedNotationsFollowTheirFormulasToTheLastDigit) {
    const struct {
        const char* Name;
        TDisplayType Notation;
        std::string (*Expected)(TGraphicsColor);
    } cases[] = {
        {"RGB [0,1]", dtRGBUnit, Reference::RGBUnit},
        {"HSB/HSV", dtHSV, Reference::HSV},
        {"HSL", dtHSL, Reference::HSL},
        {"HSL (255)", dtHSL255, Reference::HSL255},
        {"HSL (240)", dtHSL240, Reference::HSL240},
        {"CMYK", dtCMYK, Reference::CMYK},
    };
    const TColorTextOptions options{true, "."};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto results = ScanEveryColor([&](TGraphicsColor first, TGraphicsColor end) {
            TMismatches found;
            for (TGraphicsColor color = first; color < end; ++color) {
                if (FormatColorValue(color, c.Notation, options) == c.Expected(color)) continue;
                if (found.Count++ == 0) found.First = color;
            }
            return found;
        });
        std::size_t count = 0;
        for (const TMismatches& range : results) {
            if (range.Count != 0 && count == 0)
                ADD_FAILURE() << c.Name << ": " << FormatColorValue(range.First, dtRGB, options)
                              << " gives " << FormatColorValue(range.First, c.Notation, options)
                              << ", the formula " << c.Expected(range.First);
            count += range.Count;
        }
        EXPECT_EQ(count, 0u) << c.Name << ": colours that differ";
    }
}

struct TWorstChannel {
    int Error = 0;
    TGraphicsColor Color = 0;
};

int ChannelError(std::uint8_t a, std::uint8_t b) {
    return std::abs(int(a) - int(b));
}

// Whole degrees and whole percents lose up to 3 of 255 on a channel, found over every colour
// (0x0301F1 does on blue): half a degree of hue moves the middle channel by up to
// 255 * S * V / 120, and half a percent of S or V adds to that.
TEST(EveryColor, HSVRoundTripStaysWithinThreeLevelsPerChannel) {
    constexpr int Bound = 3;
    const auto results = ScanEveryColor([](TGraphicsColor first, TGraphicsColor end) {
        TWorstChannel worst;
        for (TGraphicsColor color = first; color < end; ++color) {
            const TRGBBytes in = SplitColor(color), out = HSVToRGB(RGBToHSV(color));
            const int error = std::max(
                {ChannelError(in.R, out.R), ChannelError(in.G, out.G), ChannelError(in.B, out.B)});
            if (error > worst.Error) worst = {error, color};
        }
        return worst;
    });
    const TWorstChannel worst = *std::ranges::max_element(results, {}, &TWorstChannel::Error);
    EXPECT_LE(worst.Error, Bound) << "worst at " << FormatColorValue(worst.Color, dtHTML, {});
}

} // namespace
