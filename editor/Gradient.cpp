// SPDX-License-Identifier: MIT
#include "Gradient.h"

namespace {

// Integer division truncates toward zero, also for a falling channel.
std::uint8_t BlendChannel(int start, int end, int column, int columns) {
    return static_cast<std::uint8_t>(start + (end - start) * column / columns);
}

} // namespace

TGradientEnds ShiftGradient(TGradientEnds ends, TGraphicsColor picked) {
    return {picked, ends.Start};
}

TGraphicsColor GradientColumnColor(TGradientEnds ends, int column, int columns) {
    const TRGBBytes start = SplitColor(ends.Start), end = SplitColor(ends.End);
    return JoinColor(MakeRGB(BlendChannel(start.R, end.R, column, columns),
                             BlendChannel(start.G, end.G, column, columns),
                             BlendChannel(start.B, end.B, column, columns)));
}
