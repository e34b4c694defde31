// SPDX-License-Identifier: MIT
#include "ColorText.h"

#include <array>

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

// Indexed by TDisplayType. The HTML prefix "#" is added by FormatColorValue.
const Notation Notations[DisplayTypeCount] = {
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

} // namespace

std::string FormatColorValue(TGraphicsColor c, int displayType, const TColorTextOptions& options) {
    if (displayType < 0 || displayType >= DisplayTypeCount) return {};
    const Notation& notation = Notations[displayType];
    std::string text = Expand(notation.Format, notation.Compute(c), options.DecimalSeparator);
    if (displayType == dtHTML && options.ShowHash) text.insert(0, "#");
    return text;
}
