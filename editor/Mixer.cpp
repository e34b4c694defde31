// SPDX-License-Identifier: MIT
#include "Mixer.h"

TMixerValues MixerMaxima(TMixingMode mode) {
    if (mode == mmRGB) return {255, 255, 255};
    return {360, 100, 100};
}

TMixerValues MixerPositionsOf(TMixingMode mode, TGraphicsColor c) {
    switch (mode) {
    case mmHSV: {
        const THSV hsv = RGBToHSV(c);
        return {static_cast<int>(hsv.H), static_cast<int>(hsv.S), static_cast<int>(hsv.V)};
    }
    case mmHSL: {
        const THSL hsl = RGBToHSL(c);
        return {static_cast<int>(Round(hsl.H)), static_cast<int>(Round(100 * hsl.S)),
                static_cast<int>(Round(100 * hsl.L))};
    }
    default: {
        const TRGBBytes rgb = SplitColor(c);
        return {rgb.R, rgb.G, rgb.B};
    }
    }
}

TGraphicsColor MixedColor(TMixingMode mode, TMixerValues positions) {
    const auto [first, second, third] = positions;
    switch (mode) {
    case mmHSV:
        return JoinColor(HSVToRGB({double(first), double(second), double(third)}));
    case mmHSL:
        return JoinColor(HSLToRGB({double(first), double(second), double(third)}));
    default:
        return JoinColor(MakeRGB(static_cast<std::uint8_t>(first),
                                 static_cast<std::uint8_t>(second),
                                 static_cast<std::uint8_t>(third)));
    }
}

const char* MixerLetters(TMixingMode mode) {
    switch (mode) {
    case mmHSV:
        return "HSV";
    case mmHSL:
        return "HSL";
    default:
        return "RGB";
    }
}

std::array<const char*, 3> MixerChannelNames(TMixingMode mode) {
    switch (mode) {
    case mmHSV:
        return {"Hue", "Saturation", "Brightness"};
    case mmHSL:
        return {"Hue", "Saturation", "Lightness"};
    default:
        return {"Red", "Green", "Blue"};
    }
}
