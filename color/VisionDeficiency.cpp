// SPDX-License-Identifier: MIT
#include "VisionDeficiency.h"

#include "Colorimetry.h"

#include <array>

namespace {

using TVector = std::array<double, 3>;
using TMatrix = std::array<TVector, 3>;

// The vector is a column: each output channel is one row of the matrix weighted by the three
// inputs.
TVector Times(const TMatrix& m, const TVector& v) {
    TVector out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// The product applies b first and a second, which fixes the order of the factors in
// DichromatMatrix.
TMatrix Times(const TMatrix& a, const TMatrix& b) {
    TMatrix out{};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t col = 0; col < 3; ++col)
            out[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col];
    return out;
}

// Divides the transposed cofactors by the determinant, so the matrix must not be singular; there
// is no check.
TMatrix Inverse(const TMatrix& m) {
    const auto minor = [&m](std::size_t r, std::size_t c) {
        // Taking the next two rows and columns cyclically gives each cofactor its sign already, so
        // no alternating plus and minus is needed.
        const std::size_t r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        return m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
    };
    const double determinant =
        m[0][0] * minor(0, 0) + m[0][1] * minor(0, 1) + m[0][2] * minor(0, 2);
    TMatrix out{};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t col = 0; col < 3; ++col)
            out[row][col] = minor(col, row) / determinant;
    return out;
}

// Linear RGB to the cone responses of Smith and Pokorny, as Viénot, Brettel and Mollon give it.
constexpr TMatrix LmsFromRgb{
    {{17.8824, 43.5161, 4.11935}, {3.45565, 27.1554, 3.86714}, {0.0299566, 0.184309, 1.46709}}};

// A dichromat's missing cone response, from the two left (the same paper): the plane through
// black, white and the blue and yellow that these viewers see as normal viewers do.
constexpr TMatrix ProtanProjection{{{0, 2.02344, -2.52581}, {0, 1, 0}, {0, 0, 1}}};
// The second row replaces the missing middle response by a mix of the other two, which pass
// unchanged. White has the responses 65.518, 34.478 and 1.681, and 0.494207 * 65.518 + 1.24827 *
// 1.681 is again about 34.478, so white stays white.
constexpr TMatrix DeutanProjection{{{1, 0, 0}, {0.494207, 0, 1.24827}, {0, 0, 1}}};

// Read from the right: linear RGB to cone responses, the projection there, and back to linear RGB.
// Folding the three into one matrix leaves a single multiplication per colour.
TMatrix DichromatMatrix(const TMatrix& projection) {
    return Times(Inverse(LmsFromRgb), Times(projection, LmsFromRgb));
}

// Tritanopes see two half-planes, through white and 485 nm or 660 nm; the projections onto them
// and the normal of the plane between, in linear RGB, as DaltonLens computes them for sRGB.
constexpr TMatrix TritanOnFirstPlane{
    {{1.01277, 0.13548, -0.14826}, {-0.01243, 0.86812, 0.14431}, {0.07589, 0.80500, 0.11911}}};
constexpr TMatrix TritanOnSecondPlane{
    {{0.93678, 0.18979, -0.12657}, {0.06154, 0.81526, 0.12320}, {-0.37562, 1.12767, 0.24796}}};
// The components add up to 0, so greys lie on the dividing plane itself. The rows of both matrices
// above add up to about 1, so a grey stays the same whichever side rounding puts it on.
constexpr TVector TritanSeparation{0.03901, -0.02788, -0.01113};

TVector Tritanope(const TVector& rgb) {
    const double side =
        TritanSeparation[0] * rgb[0] + TritanSeparation[1] * rgb[1] + TritanSeparation[2] * rgb[2];
    // Pure red has the side 0.03901 and takes the first matrix; pure green and pure blue are
    // negative and take the second.
    return Times(side >= 0 ? TritanOnFirstPlane : TritanOnSecondPlane, rgb);
}

// Machado, Oliveira and Fernandes 2009, table 1: severities 0.1 to 0.9 in linear RGB.
using TSeverityTable = std::array<TMatrix, FullSeverity - 1>;
// Severity s is at index s - 1, in all three tables. Each row adds up to about 1, as 0.856167 +
// 0.182038 - 0.038205 does, which keeps greys grey. Full severity has no entry, since Seen hands
// it to Dichromat.
constexpr TSeverityTable MachadoProtan{{
    {{{0.856167, 0.182038, -0.038205},
      {0.029342, 0.955115, 0.015544},
      {-0.002880, -0.001563, 1.004443}}},
    {{{0.734766, 0.334872, -0.069637},
      {0.051840, 0.919198, 0.028963},
      {-0.004928, -0.004209, 1.009137}}},
    {{{0.630323, 0.465641, -0.095964},
      {0.069181, 0.890046, 0.040773},
      {-0.006308, -0.007724, 1.014032}}},
    {{{0.539009, 0.579343, -0.118352},
      {0.082546, 0.866121, 0.051332},
      {-0.007136, -0.011959, 1.019095}}},
    {{{0.458064, 0.679578, -0.137642},
      {0.092785, 0.846313, 0.060902},
      {-0.007494, -0.016807, 1.024301}}},
    {{{0.385450, 0.769005, -0.154455},
      {0.100526, 0.829802, 0.069673},
      {-0.007442, -0.022190, 1.029632}}},
    {{{0.319627, 0.849633, -0.169261},
      {0.106241, 0.815969, 0.077790},
      {-0.007025, -0.028051, 1.035076}}},
    {{{0.259411, 0.923008, -0.182420},
      {0.110296, 0.804340, 0.085364},
      {-0.006276, -0.034346, 1.040622}}},
    {{{0.203876, 0.990338, -0.194214},
      {0.112975, 0.794542, 0.092483},
      {-0.005222, -0.041043, 1.046265}}},
}};
constexpr TSeverityTable MachadoDeutan{{
    {{{0.866435, 0.177704, -0.044139},
      {0.049567, 0.939063, 0.011370},
      {-0.003453, 0.007233, 0.996220}}},
    {{{0.760729, 0.319078, -0.079807},
      {0.090568, 0.889315, 0.020117},
      {-0.006027, 0.013325, 0.992702}}},
    {{{0.675425, 0.433850, -0.109275},
      {0.125303, 0.847755, 0.026942},
      {-0.007950, 0.018572, 0.989378}}},
    {{{0.605511, 0.528560, -0.134071},
      {0.155318, 0.812366, 0.032316},
      {-0.009376, 0.023176, 0.986200}}},
    {{{0.547494, 0.607765, -0.155259},
      {0.181692, 0.781742, 0.036566},
      {-0.010410, 0.027275, 0.983136}}},
    {{{0.498864, 0.674741, -0.173604},
      {0.205199, 0.754872, 0.039929},
      {-0.011131, 0.030969, 0.980162}}},
    {{{0.457771, 0.731899, -0.189670},
      {0.226409, 0.731012, 0.042579},
      {-0.011595, 0.034333, 0.977261}}},
    {{{0.422823, 0.781057, -0.203881},
      {0.245752, 0.709602, 0.044646},
      {-0.011843, 0.037423, 0.974421}}},
    {{{0.392952, 0.823610, -0.216562},
      {0.263559, 0.690210, 0.046232},
      {-0.011910, 0.040281, 0.971630}}},
}};
// The coefficients do not run evenly from mild to severe: the first falls from 0.926670 to
// 0.895720 and then climbs to 1.278864. The steps between can therefore not be derived from the
// two ends.
constexpr TSeverityTable MachadoTritan{{
    {{{0.926670, 0.092514, -0.019184},
      {0.021191, 0.964503, 0.014306},
      {0.008437, 0.054813, 0.936750}}},
    {{{0.895720, 0.133330, -0.029050},
      {0.029997, 0.945400, 0.024603},
      {0.013027, 0.104707, 0.882266}}},
    {{{0.905871, 0.127791, -0.033662},
      {0.026856, 0.941251, 0.031893},
      {0.013410, 0.148296, 0.838294}}},
    {{{0.948035, 0.089490, -0.037526},
      {0.014364, 0.946792, 0.038844},
      {0.010853, 0.193991, 0.795156}}},
    {{{1.017277, 0.027029, -0.044306},
      {-0.006113, 0.958479, 0.047634},
      {0.006379, 0.248708, 0.744913}}},
    {{{1.104996, -0.046633, -0.058363},
      {-0.032137, 0.971635, 0.060503},
      {0.001336, 0.317922, 0.680742}}},
    {{{1.193214, -0.109812, -0.083402},
      {-0.058496, 0.979410, 0.079086},
      {-0.002346, 0.403492, 0.598854}}},
    {{{1.257728, -0.139648, -0.118081},
      {-0.078003, 0.975409, 0.102594},
      {-0.003316, 0.501214, 0.502102}}},
    {{{1.278864, -0.125333, -0.153531},
      {-0.084748, 0.957674, 0.127074},
      {-0.000989, 0.601151, 0.399838}}},
}};

// Whatever is neither protan nor deutan gets the tritan table, so the caller has to deal with
// vdNone and vdAchromatopsia beforehand, as Seen does.
const TSeverityTable& MachadoTable(TVisionDeficiency deficiency) {
    return deficiency == vdProtan   ? MachadoProtan
           : deficiency == vdDeutan ? MachadoDeutan
                                    : MachadoTritan;
}

// Handles full severity. The two matrices need an inversion and are computed once, at the first
// call; tritan vision needs a choice between two matrices per colour and goes its own way.
TVector Dichromat(TVisionDeficiency deficiency, const TVector& rgb) {
    static const TMatrix protan = DichromatMatrix(ProtanProjection);
    static const TMatrix deutan = DichromatMatrix(DeutanProjection);
    if (deficiency == vdProtan) return Times(protan, rgb);
    if (deficiency == vdDeutan) return Times(deutan, rgb);
    return Tritanope(rgb);
}

// Takes and returns linear light. The results may lie slightly outside 0 to 1 and are not clipped
// here.
TVector Seen(TVision vision, const TVector& rgb) {
    switch (vision.Deficiency) {
    case vdNone:
        return rgb;
    case vdAchromatopsia: {
        // The luminance weights of the sRGB primaries, which hold for linear light only. They add
        // up to 1, so white stays white, while pure red becomes a grey of 0.2126. Severity plays
        // no part in this case.
        const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
        return {y, y, y};
    }
    default:
        // Full severity must branch off before the table is indexed, because its index would lie
        // one past the end. The severity must also be at least 1, which VisionOf checks for the
        // values it takes over.
        return vision.Severity >= FullSeverity
                   ? Dichromat(vision.Deficiency, rgb)
                   : Times(MachadoTable(vision.Deficiency)[vision.Severity - 1], rgb);
    }
}

} // namespace

// Turns plain integers into a vision. A number outside its range is ignored and leaves that field
// at the default of TVision, independently of the other field.
TVision VisionOf(int deficiency, int severity) {
    TVision vision;
    if (deficiency > vdNone && deficiency <= vdLast)
        vision.Deficiency = TVisionDeficiency(deficiency);
    if (severity >= 1 && severity <= FullSeverity) vision.Severity = severity;
    return vision;
}

// The matrices hold for linear light, so each channel is decoded before and encoded after.
// Encoding also clips: pure red at deutan severity 1 gives a blue of -0.003453, which becomes 0.
TGraphicsColor SeenWith(TVision vision, TGraphicsColor c) {
    const TRGBBytes bytes = SplitColor(c);
    const TVector seen =
        Seen(vision, {LinearFromSrgb(bytes.R), LinearFromSrgb(bytes.G), LinearFromSrgb(bytes.B)});
    return JoinColor({SrgbFromLinear(seen[0]), SrgbFromLinear(seen[1]), SrgbFromLinear(seen[2])});
}
