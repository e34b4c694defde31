// SPDX-License-Identifier: MIT
// Properties checked for each of the 16,777,216 colours, spread over every processor.
#include "ColorModel.h"
#include "ColorText.h"
#include "TypedColor.h"

#include <algorithm>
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
