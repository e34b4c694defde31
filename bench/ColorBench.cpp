// SPDX-License-Identifier: MIT
#include "ColorText.h"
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

void BM_ParseTypedColor(benchmark::State& state) {
    static const char* const inputs[] = {"1e90ff", "#0x1E90FF", "30, 144, 255", "$1E, $90, $FF",
                                         "210\u00B0 88% 100%"};
    const char* input = inputs[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseTypedColor(input));
    state.SetLabel(input);
}
BENCHMARK(BM_ParseTypedColor)->DenseRange(0, 4);

} // namespace
