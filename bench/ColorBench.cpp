// SPDX-License-Identifier: MIT
#include "ColorDifference.h"
#include "ColorText.h"
#include "CssColor.h"
#include "TypedColor.h"

#include <benchmark/benchmark.h>

namespace {

// Walks through a spread of colours so that no branch is always taken.
TGraphicsColor NextColor(TGraphicsColor c) {
    return (c * 2654435761u + 12345u) & 0xFFFFFF;
}

void BM_FormatColorValue(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const TColorTextOptions options;
    TGraphicsColor c = 0x1E90FF;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatColorValue(c, type, options));
        c = NextColor(c);
    }
    state.SetLabel(std::string(DisplayTypeCaptions[type]));
}
BENCHMARK(BM_FormatColorValue)->DenseRange(0, DisplayTypeCount - 1);

// A million colours in one of the notations after the first nine, as a whole.
void BM_FormatMillionColours(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const TColorTextOptions options;
    for (auto _ : state) {
        TGraphicsColor c = 0x1E90FF;
        for (int i = 0; i < 1'000'000; ++i) {
            benchmark::DoNotOptimize(FormatColorValue(c, type, options));
            c = NextColor(c);
        }
    }
    state.SetLabel(std::string(DisplayTypeCaptions[type]));
}
BENCHMARK(BM_FormatMillionColours)
    ->DenseRange(dtLab, DisplayTypeCount - 1)
    ->Unit(benchmark::kMillisecond);

void BM_NearestColorName(benchmark::State& state) {
    TGraphicsColor c = 0x1E90FF;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NearestColorName(c));
        c = NextColor(c);
    }
}
BENCHMARK(BM_NearestColorName);

void BM_DeltaE(benchmark::State& state) {
    TGraphicsColor a = 0x1E90FF, b = 0xFF8000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.range(0) == 0 ? DeltaE2000(a, b) : DeltaEOK(a, b));
        a = NextColor(a);
        b = NextColor(b);
    }
    state.SetLabel(state.range(0) == 0 ? "CIEDE2000" : "OK");
}
BENCHMARK(BM_DeltaE)->DenseRange(0, 1);

void BM_ParseTypedColor(benchmark::State& state) {
    static const char* const inputs[] = {"1e90ff",
                                         "#0x1E90FF",
                                         "30, 144, 255",
                                         "$1E, $90, $FF",
                                         "210\u00B0 88% 100%",
                                         "lightgoldenrodyellow",
                                         "rgb(30 144 255 / 50%)",
                                         "oklch(0.652 0.1901 253.21deg)",
                                         "lab(58.36 0.89 -64.78)"};
    const char* input = inputs[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseTypedColor(input));
    state.SetLabel(input);
}
BENCHMARK(BM_ParseTypedColor)->DenseRange(0, 8);

} // namespace
