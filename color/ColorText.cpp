// SPDX-License-Identifier: MIT
#include "ColorText.h"

#include "ColorSpaces.h"
#include "CssColor.h"

#include <array>
#include <charconv>

namespace {

// Up to four numbers per notation; unused slots stay 0.
using Values = std::array<double, 4>;

struct Notation {
    const char* Format;
    Values (*Compute)(TGraphicsColor);
};

Values RGBValues(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return {double(rgb.R), double(rgb.G), double(rgb.B)};
}

Values RGBUnitValues(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return {rgb.R / 255.0, rgb.G / 255.0, rgb.B / 255.0};
}

Values HSVValues(TGraphicsColor c) {
    const THSV hsv = RGBToHSV(c);
    return {hsv.H, hsv.S, hsv.V};
}

Values HSLValues(TGraphicsColor c) {
    const THSL hsl = RGBToHSL(c);
    return {double(Round(hsl.H)), double(Round(100 * hsl.S)), double(Round(100 * hsl.L))};
}

Values HSLBytesValues(THSLBytes hsl) {
    return {double(hsl.H), double(hsl.S), double(hsl.L)};
}
Values HSL255Values(TGraphicsColor c) {
    return HSLBytesValues(RGBToHSL255(c));
}
Values HSL240Values(TGraphicsColor c) {
    return HSLBytesValues(RGBToHSL240(c));
}

Values CMYKValues(TGraphicsColor c) {
    const TCMYK cmyk = RGBToCMYK(c);
    return {double(Round(100 * cmyk.Cyan)), double(Round(100 * cmyk.Magenta)),
            double(Round(100 * cmyk.Yellow)), double(Round(100 * cmyk.Black))};
}

// Indexed by TDisplayType, the first nine. The HTML prefix "#" is added by FormatColorValue.
const Notation Notations[dtLab] = {
    {"%.2x%.2x%.2x", RGBValues},         {"%u, %u, %u", RGBValues},
    {"%.2f, %.2f, %.2f", RGBUnitValues}, {"0x%.2x%.2x%.2x", RGBValues},
    {"%u\u00B0 %u%% %u%%", HSVValues},   {"%u\u00B0, %u%%, %u%%", HSLValues},
    {"%u, %u, %u", HSL255Values},        {"%u, %u, %u", HSL240Values},
    {"%d %d %d %d", CMYKValues},
};

// Formats without the C library's printf, whose decimal point follows the process locale.
void AppendFixed2(std::string& out, double value, const std::string& separator) {
    const std::int64_t hundredths = Round(value * 100);
    const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    if (hundredths < 0) out += '-';
    out += std::to_string(magnitude / 100);
    out += separator;
    out += char('0' + magnitude % 100 / 10);
    out += char('0' + magnitude % 10);
}

// At least two upper-case hexadecimal digits.
void AppendHex2(std::string& out, std::int64_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    auto magnitude = static_cast<std::uint64_t>(value);
    char text[16];
    int length = 0;
    do {
        text[length++] = digits[magnitude & 0xF];
        magnitude >>= 4;
    } while (magnitude != 0 || length < 2);
    while (length > 0)
        out += text[--length];
}

// Expands the elements %u, %d, %.2x, %.2f and %% of a notation's format.
std::string Expand(std::string_view format, const Values& values, const std::string& separator) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        if (rest.starts_with('%')) {
            out += '%';
            i += 1;
        } else if (rest.starts_with(".2x")) {
            AppendHex2(out, Round(values.at(next++)));
            i += 3;
        } else if (rest.starts_with(".2f")) {
            AppendFixed2(out, values.at(next++), separator);
            i += 3;
        } else { // "%u" or "%d"
            out += std::to_string(Round(values.at(next++)));
            i += 1;
        }
    }
    return out;
}

// How a notation after the first nine shows one of its three numbers.
struct TShownNumber {
    int Decimals;
    std::string_view Unit;
};

struct TSpaceNotation {
    std::string_view Function; // "lab" for the CSS string lab(...); empty for a plain notation
    std::array<TShownNumber, 3> Numbers;
    TTriple (*Compute)(TGraphicsColor);
    int HueAt;    // the number that is a hue, shown as 0 rather than 360; -1 for none
    int ChromaAt; // where this shows 0, the hue is 0 ("none" in a CSS string); -1 for none
};

TTriple LChValues(TGraphicsColor c) {
    return ToPolar(ColorToLab(c));
}

TTriple OKLChValues(TGraphicsColor c) {
    return ToPolar(ColorToOKLab(c));
}

TTriple XYZValues(TGraphicsColor c) {
    const TTriple xyz = ColorToXYZD65(c);
    return {100 * xyz.X, 100 * xyz.Y, 100 * xyz.Z};
}

TTriple HWBValues(TGraphicsColor c) {
    const TTriple hwb = ColorToHWB(c);
    return {hwb.X, 100 * hwb.Y, 100 * hwb.Z};
}

TTriple CssRGBValues(TGraphicsColor c) {
    const TRGBBytes rgb = SplitColor(c);
    return {double(rgb.R), double(rgb.G), double(rgb.B)};
}

TTriple CssHSLValues(TGraphicsColor c) {
    const THSL hsl = RGBToHSL(c);
    return {hsl.H, 100 * hsl.S, 100 * hsl.L};
}

constexpr TShownNumber Fixed2{2, ""}, Fixed5{5, ""}, Whole{0, ""}, Percent{0, "%"};

// Indexed from dtLab.
const TSpaceNotation SpaceNotations[DisplayTypeCount - dtLab - 1] = {
    {"", {{Fixed2, Fixed2, Fixed2}}, ColorToLab, -1, -1},
    {"", {{Fixed2, Fixed2, {2, "\u00B0"}}}, LChValues, 2, 1},
    {"", {{Fixed5, Fixed5, Fixed5}}, ColorToOKLab, -1, -1},
    {"", {{Fixed5, Fixed5, {2, "\u00B0"}}}, OKLChValues, 2, 1},
    {"", {{Fixed2, Fixed2, Fixed2}}, XYZValues, -1, -1},
    {"", {{{0, "\u00B0"}, Percent, Percent}}, HWBValues, 0, -1},
    {"rgb", {{Whole, Whole, Whole}}, CssRGBValues, -1, -1},
    {"hsl", {{{0, "deg"}, Percent, Percent}}, CssHSLValues, 0, -1},
    {"hwb", {{{0, "deg"}, Percent, Percent}}, HWBValues, 0, -1},
    {"lab", {{Fixed2, Fixed2, Fixed2}}, ColorToLab, -1, -1},
    {"lch", {{Fixed2, Fixed2, {2, "deg"}}}, LChValues, 2, 1},
    {"oklab", {{Fixed5, Fixed5, Fixed5}}, ColorToOKLab, -1, -1},
    {"oklch", {{Fixed5, Fixed5, {2, "deg"}}}, OKLChValues, 2, 1},
};

constexpr std::int64_t PowerOf10[] = {1, 10, 100, 1000, 10000, 100000};

// The value in units of its last shown digit; a hue's full circle is 0.
std::int64_t ShownUnits(double value, int decimals, bool hue) {
    const std::int64_t units = Round(value * double(PowerOf10[decimals]));
    return hue && units == 360 * PowerOf10[decimals] ? 0 : units;
}

// Fixed decimals; CSS drops trailing zeros, as its serialisations do.
void AppendUnits(std::string& out, std::int64_t units, int decimals, bool css,
                 const std::string& separator) {
    const std::int64_t scale = PowerOf10[decimals];
    const std::int64_t magnitude = units < 0 ? -units : units;
    if (units < 0) out += '-';
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / scale).ptr);
    // The fraction's digits with the leading 1 of scale dropped.
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude % scale + scale).ptr;
    if (css)
        while (end > digits + 1 && end[-1] == '0')
            --end;
    if (end == digits + 1) return;
    if (css)
        out += '.';
    else
        out += separator;
    out.append(digits + 1, end);
}

std::string FormatSpaceNotation(const TSpaceNotation& n, TGraphicsColor c,
                                const std::string& separator) {
    const TTriple v = n.Compute(c);
    const double values[3] = {v.X, v.Y, v.Z};
    const bool css = !n.Function.empty();
    std::string out;
    out.reserve(40); // one allocation: the longest text has 32 bytes
    out += n.Function;
    if (css) out += '(';
    std::int64_t units[3];
    for (int i = 0; i < 3; ++i)
        units[i] = ShownUnits(values[i], n.Numbers[i].Decimals, i == n.HueAt);
    // A neutral colour's hue is only the noise of its rounding.
    const bool noHue = n.ChromaAt >= 0 && units[n.ChromaAt] == 0;
    if (noHue) units[n.HueAt] = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += ' ';
        if (css && noHue && i == n.HueAt) {
            out += "none";
            continue;
        }
        AppendUnits(out, units[i], n.Numbers[i].Decimals, css, separator);
        out += n.Numbers[i].Unit;
    }
    if (css) out += ')';
    return out;
}

// The first name of the colour, or its CSS hexadecimal form.
std::string CssName(TGraphicsColor c) {
    if (const auto name = ExactColorName(c)) return std::string(*name);
    constexpr char digits[] = "0123456789abcdef";
    const TRGBBytes rgb = SplitColor(c);
    std::string out = "#";
    for (const std::uint8_t byte : {rgb.R, rgb.G, rgb.B}) {
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

} // namespace

std::string FormatColorValue(TGraphicsColor c, int displayType, const TColorTextOptions& options) {
    if (displayType < 0 || displayType >= DisplayTypeCount) return {};
    if (displayType == dtCssName) return CssName(c);
    if (displayType >= dtLab)
        return FormatSpaceNotation(SpaceNotations[displayType - dtLab], c,
                                   options.DecimalSeparator);
    const Notation& notation = Notations[displayType];
    std::string text = Expand(notation.Format, notation.Compute(c), options.DecimalSeparator);
    if (displayType == dtHTML && options.ShowHash) text.insert(0, "#");
    return text;
}

std::string DeltaEText(double deltaE, const std::string& decimalSeparator) {
    std::string text;
    AppendFixed2(text, deltaE, decimalSeparator);
    return text;
}
