// SPDX-License-Identifier: MIT
#include "ColorSpaces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Treats v as a column vector, so in a product made by Multiply the right-hand matrix acts first.
TTriple Apply(const Matrix& m, TTriple v) {
    return {m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z,
            m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
            m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z};
}

// The result applies b and then a: Multiply(D65ToD50, LinearToXYZ) takes linear light to D65 XYZ
// and from there to D50.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    // The braces zero the matrix, which the += below relies on.
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}

// Divides the transposed cofactors by the determinant, without testing it: m must not be singular,
// or the elements come out infinite or NaN.
Matrix Inverse(const Matrix& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cofactor of m[j][i], by cyclic indices.
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            // The cyclic indices carry the cofactor's sign, so no separate factor of -1 is needed:
            // i = 0, j = 1 gives m[2][1] * m[0][2] - m[2][2] * m[0][1], already negated.
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    return r;
}

// XYZ of a white with Y = 1 from its chromaticity.
TTriple WhiteXYZ(double x, double y) {
    return {x / y, 1, (1 - x - y) / y};
}

// The constants from here on are computed at start-up in the order they are written, so each must
// stay below those it is built from. This one comes to about (0.9505, 1, 1.0891).
const TTriple D65 = WhiteXYZ(0.3127, 0.3290);
const TTriple D50 = WhiteXYZ(0.3457, 0.3585);

// The sRGB primaries scaled so that they add up to the D65 white.
Matrix MakeLinearToXYZ() {
    constexpr double xy[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
    Matrix primaries{};
    for (int j = 0; j < 3; ++j) {
        const TTriple p = WhiteXYZ(xy[j][0], xy[j][1]);
        primaries[0][j] = p.X;
        primaries[1][j] = p.Y;
        primaries[2][j] = p.Z;
    }
    // Solves for the amount of each primary that together make D65. Scaling the columns by these
    // amounts makes linear (1, 1, 1) land on the white.
    const TTriple scale = Apply(Inverse(primaries), D65);
    const double s[3] = {scale.X, scale.Y, scale.Z};
    for (auto& row : primaries)
        for (int j = 0; j < 3; ++j)
            row[j] *= s[j];
    return primaries;
}

// Turns XYZ into cone responses, scales each by the ratio of the two whites and turns back, so
// that the white "from" lands on "to".
Matrix MakeBradford(TTriple from, TTriple to) {
    const Matrix cone = {
        {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const TTriple s = Apply(cone, from), d = Apply(cone, to);
    const Matrix gain = {{{d.X / s.X, 0, 0}, {0, d.Y / s.Y, 0}, {0, 0, d.Z / s.Z}}};
    return Multiply(Inverse(cone), Multiply(gain, cone));
}

const Matrix LinearToXYZ = MakeLinearToXYZ();
const Matrix XYZToLinear = Inverse(LinearToXYZ);
const Matrix D65ToD50 = MakeBradford(D65, D50);
// Inverted rather than built with the whites swapped, so that a round trip cancels up to rounding.
const Matrix D50ToD65 = Inverse(D65ToD50);
const Matrix LinearToXYZD50 = Multiply(D65ToD50, LinearToXYZ);

// XYZ (D65) to cone responses and their cube roots to OKLab, as CSS Color 4 gives them (OKLab's
// published matrices, computed again so that white has no chroma).
const Matrix XYZToLMS = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                          {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                          {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
const Matrix LMSToOKLab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                            {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                            {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
// Combined once, so that a colour costs one matrix product before its cube roots instead of two.
const Matrix LinearToLMS = Multiply(XYZToLMS, LinearToXYZ);
const Matrix LMSToLinear = Inverse(LinearToLMS);
const Matrix OKLabToLMS = Inverse(LMSToOKLab);

// The limits at which the cube root gives way to a straight line. The two pieces meet there: the
// root of 216/24389 is 6/29, and (LabKappa * LabEpsilon + 16) / 116 = 24/116 is the same.
constexpr double LabEpsilon = 216.0 / 24389, LabKappa = 24389.0 / 27;

// The cube root by Halley's iteration from a guess made of the number's bits: as exact as
// std::cbrt in a fraction of its time, which dominates writing a million colours.
double CubeRoot(double x) {
    // The bit arithmetic below needs a clear sign bit, so the sign is set aside and put back at
    // the end: -8 gives -2.
    const double magnitude = std::abs(x);
    if (!(magnitude > 1e-300 && magnitude < 1e300)) return std::cbrt(x); // 0, tiny, huge, NaN
    // Dividing the bits by three roughly divides the exponent by three, which puts the guess near
    // the root.
    double root =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) / 3 + 0x2A9F7893782DA1CEull);
    for (int i = 0; i < 3; ++i) {
        const double cube = root * root * root;
        // One Halley step. For 8 and a guess of 1.9 the cube is 6.859, the factor 22.859 / 21.718,
        // and the new root about 1.9998. The number of rounds is fixed, with no test for
        // convergence.
        root *= (cube + 2 * magnitude) / (2 * cube + magnitude);
    }
    return std::copysign(root, x);
}

double LabF(double t) {
    // Zero and negative values take the straight line; 0 gives 16/116, which XYZD50ToLab turns
    // into a lightness of 0.
    return t > LabEpsilon ? CubeRoot(t) : (LabKappa * t + 16) / 116;
}

double LabFInverse(double f) {
    const double cube = f * f * f;
    // Tests the cube, not f, so that the limit is the same LabEpsilon as in LabF. A negative f has
    // a negative cube and takes the line.
    return cube > LabEpsilon ? cube : (116 * f - 16) / LabKappa;
}

double DecodeChannel(double c) {
    const double magnitude = std::abs(c);
    const double linear =
        magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, c);
}

// Mirrors the curve for negative light, where pow would give NaN. An out-of-gamut channel thus
// stays negative and FractionsToColor can report it.
double EncodeChannel(double linear) {
    const double magnitude = std::abs(linear);
    const double c =
        magnitude <= 0.0031308 ? 12.92 * magnitude : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(c, linear);
}

std::array<double, 256> MakeDecodeTable() {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = DecodeChannel(i / 255.0);
    return table;
}

// Holds the linear value of each possible byte, which spares a pow per channel; an 8-bit index
// cannot run past its end.
const std::array<double, 256> DecodeTable = MakeDecodeTable();

double Cube(double x) {
    return x * x * x;
}

} // namespace

TTriple ColorToLinear(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return {DecodeTable[rgb.R], DecodeTable[rgb.G], DecodeTable[rgb.B]};
}

TTriple LinearToXYZD65(TTriple rgb) {
    return Apply(LinearToXYZ, rgb);
}

TTriple XYZD65ToLinear(TTriple xyz) {
    return Apply(XYZToLinear, xyz);
}

TTriple XYZD65ToD50(TTriple xyz) {
    return Apply(D65ToD50, xyz);
}

TTriple XYZD50ToD65(TTriple xyz) {
    return Apply(D50ToD65, xyz);
}

TTriple XYZD50ToLab(TTriple xyz) {
    // Dividing by the white makes all three values 1 for D50 itself, which gives L = 100 and a = b
    // = 0.
    const double fx = LabF(xyz.X / D50.X), fy = LabF(xyz.Y / D50.Y), fz = LabF(xyz.Z / D50.Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TTriple LabToXYZD50(TTriple lab) {
    // Solves the equations of XYZD50ToLab backwards, fy first because the other two are offsets
    // from it. L = 50 gives fy = 66/116 and a Y of about 0.184.
    const double fy = (lab.X + 16) / 116, fx = fy + lab.Y / 500, fz = fy - lab.Z / 200;
    // Lightness decides Y directly, so that dark colours do not take the cube's slope.
    const double y = lab.X > LabKappa * LabEpsilon ? Cube(fy) : lab.X / LabKappa;
    return {D50.X * LabFInverse(fx), D50.Y * y, D50.Z * LabFInverse(fz)};
}

TTriple LinearToOKLab(TTriple rgb) {
    const TTriple lms = Apply(LinearToLMS, rgb);
    return Apply(LMSToOKLab, {CubeRoot(lms.X), CubeRoot(lms.Y), CubeRoot(lms.Z)});
}

TTriple OKLabToLinear(TTriple lab) {
    const TTriple roots = Apply(OKLabToLMS, lab);
    return Apply(LMSToLinear, {Cube(roots.X), Cube(roots.Y), Cube(roots.Z)});
}

TTriple ToPolar(TTriple lab) {
    double hue = std::atan2(lab.Z, lab.Y) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees, so -90 becomes 270. A tiny negative angle can round to 360
    // itself.
    if (hue < 0) hue += 360;
    return {lab.X, std::sqrt(lab.Y * lab.Y + lab.Z * lab.Z), hue};
}

TTriple FromPolar(TTriple lch) {
    const double radians = lch.Z * std::numbers::pi / 180;
    return {lch.X, lch.Y * std::cos(radians), lch.Y * std::sin(radians)};
}

TTriple ColorToXYZD65(TGraphicsColor c) {
    return LinearToXYZD65(ColorToLinear(c));
}

TTriple ColorToLab(TGraphicsColor c) {
    return XYZD50ToLab(Apply(LinearToXYZD50, ColorToLinear(c)));
}

TTriple ColorToOKLab(TGraphicsColor c) {
    return LinearToOKLab(ColorToLinear(c));
}

TTriple ColorToHWB(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    const int high = std::max({rgb.R, rgb.G, rgb.B}), low = std::min({rgb.R, rgb.G, rgb.B});
    // For (200, 100, 50) whiteness is 50/255 and blackness 1 - 200/255. For a grey the two add up
    // to 1.
    return {RGBToHSL(c).H, low / 255.0, 1 - high / 255.0};
}

TGamutColor FractionsToColor(TTriple rgb) {
    TGamutColor result;
    const auto channel = [&result](double c) {
        // Within half a step of the range still rounds into it.
        if (!(c >= -0.5 / 255 && c <= 1 + 0.5 / 255)) result.Clipped = true;
        return RoundToByte(255 * std::clamp(std::isnan(c) ? 0.0 : c, 0.0, 1.0));
    };
    // These calls also set result.Clipped, so they must come before the return. A channel of 1.001
    // becomes 255 unflagged, 1.003 becomes 255 flagged, and NaN becomes 0 flagged.
    const std::uint8_t r = channel(rgb.X), g = channel(rgb.Y), b = channel(rgb.Z);
    result.Color = JoinColor({r, g, b});
    return result;
}

TGamutColor LinearToColor(TTriple rgb) {
    return FractionsToColor({EncodeChannel(rgb.X), EncodeChannel(rgb.Y), EncodeChannel(rgb.Z)});
}
