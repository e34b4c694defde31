// SPDX-License-Identifier: MIT
#include "ColorDifference.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

double Degrees(double radians) {
    return radians * 180 / Pi;
}

double Radians(double degrees) {
    return degrees * Pi / 180;
}

// The hue angle in degrees 0..360; 0 for a neutral colour.
double HueAngle(double a, double b) {
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

double DeltaE2000(TTriple lab1, TTriple lab2) {
    const double c1 = std::hypot(lab1.Y, lab1.Z), c2 = std::hypot(lab2.Y, lab2.Z);
    const double meanC = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(Pow7(meanC) / (Pow7(meanC) + Pow7(25.0))));
    const double a1 = (1 + g) * lab1.Y, a2 = (1 + g) * lab2.Y;
    const double cp1 = std::hypot(a1, lab1.Z), cp2 = std::hypot(a2, lab2.Z);
    const double hp1 = HueAngle(a1, lab1.Z), hp2 = HueAngle(a2, lab2.Z);

    const double dL = lab2.X - lab1.X, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double meanL = (lab1.X + lab2.X) / 2, meanCp = (cp1 + cp2) / 2;
    double meanH = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            meanH /= 2;
        else
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) +
                     0.24 * std::cos(Radians(2 * meanH)) + 0.32 * std::cos(Radians(3 * meanH + 6)) -
                     0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rC = 2 * std::sqrt(Pow7(meanCp) / (Pow7(meanCp) + Pow7(25.0)));
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * meanCp, sH = 1 + 0.015 * meanCp * t;
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double DeltaE2000(TGraphicsColor a, TGraphicsColor b) {
    return DeltaE2000(ColorToLab(a), ColorToLab(b));
}

double DeltaEOK(TTriple oklab1, TTriple oklab2) {
    return 100 * std::sqrt((oklab1.X - oklab2.X) * (oklab1.X - oklab2.X) +
                           (oklab1.Y - oklab2.Y) * (oklab1.Y - oklab2.Y) +
                           (oklab1.Z - oklab2.Z) * (oklab1.Z - oklab2.Z));
}

double DeltaEOK(TGraphicsColor a, TGraphicsColor b) {
    return DeltaEOK(ColorToOKLab(a), ColorToOKLab(b));
}
