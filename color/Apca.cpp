// SPDX-License-Identifier: MIT
#include "Apca.h"

#include <cmath>

namespace {

// The constants of APCA 0.0.98G-4g, the version licensed for WCAG 3.
constexpr double MainTrc = 2.4;
constexpr double RedWeight = 0.2126729, GreenWeight = 0.7151522, BlueWeight = 0.0721750;
constexpr double NormalBackground = 0.56, NormalText = 0.57;
constexpr double ReverseText = 0.62, ReverseBackground = 0.65;
constexpr double BlackThreshold = 0.022, BlackClamp = 1.414;
constexpr double Scale = 1.14, Offset = 0.027;
constexpr double LowClip = 0.1, DeltaYMin = 0.0005;

double ChannelLuminance(std::uint8_t channel) {
    return std::pow(channel / 255.0, MainTrc);
}

// Near-black luminances are lifted: a screen's flare keeps them from reading as dark as computed.
double SoftClampBlack(double y) {
    return y > BlackThreshold ? y : y + std::pow(BlackThreshold - y, BlackClamp);
}

} // namespace

double ApcaLuminance(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return RedWeight * ChannelLuminance(rgb.R) + GreenWeight * ChannelLuminance(rgb.G) +
           BlueWeight * ChannelLuminance(rgb.B);
}

double ApcaContrast(TGraphicsColor text, TGraphicsColor background) {
    const double yText = SoftClampBlack(ApcaLuminance(text));
    const double yBackground = SoftClampBlack(ApcaLuminance(background));
    if (std::abs(yBackground - yText) < DeltaYMin) return 0;
    if (yBackground > yText) {
        const double sapc =
            (std::pow(yBackground, NormalBackground) - std::pow(yText, NormalText)) * Scale;
        return sapc < LowClip ? 0 : (sapc - Offset) * 100;
    }
    const double sapc =
        (std::pow(yBackground, ReverseBackground) - std::pow(yText, ReverseText)) * Scale;
    return sapc > -LowClip ? 0 : (sapc + Offset) * 100;
}

std::string ApcaContrastText(double lc, std::string_view decimalSeparator) {
    const long tenths = static_cast<long>(std::trunc(lc * 10));
    const long whole = std::labs(tenths) / 10, fraction = std::labs(tenths) % 10;
    return std::string("Lc ") + (tenths < 0 ? "-" : "") + std::to_string(whole) +
           std::string(decimalSeparator) + std::to_string(fraction);
}
