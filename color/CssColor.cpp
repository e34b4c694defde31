// SPDX-License-Identifier: MIT
#include "CssColor.h"

#include "ColorDifference.h"
#include "ColorSpaces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A colour written as the web writes it, 0xRRGGBB.
constexpr TGraphicsColor Web(std::uint32_t rrggbb) {
    // Red ends up in the lowest byte and blue in bits 16 to 23, the reverse of the web order:
    // 0xFF7F50 becomes 0x507FFF.
    return (rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16;
}

} // namespace

// The order decides which of two names for one colour is reported: aqua comes before cyan, fuchsia
// before magenta and the "gray" spellings before "grey", so the first of each pair wins in both
// searches below. Names must be lower case, because ParseCssColor compares them with lowered text.
// With fewer entries than CssNamedColorCount this would still compile, but the rest would have
// empty names, which blank input would then match.
const std::array<TCssNamedColor, CssNamedColorCount> CssNamedColors = {{
    {"aliceblue", Web(0xf0f8ff)},
    {"antiquewhite", Web(0xfaebd7)},
    {"aqua", Web(0x00ffff)},
    {"aquamarine", Web(0x7fffd4)},
    {"azure", Web(0xf0ffff)},
    {"beige", Web(0xf5f5dc)},
    {"bisque", Web(0xffe4c4)},
    {"black", Web(0x000000)},
    {"blanchedalmond", Web(0xffebcd)},
    {"blue", Web(0x0000ff)},
    {"blueviolet", Web(0x8a2be2)},
    {"brown", Web(0xa52a2a)},
    {"burlywood", Web(0xdeb887)},
    {"cadetblue", Web(0x5f9ea0)},
    {"chartreuse", Web(0x7fff00)},
    {"chocolate", Web(0xd2691e)},
    {"coral", Web(0xff7f50)},
    {"cornflowerblue", Web(0x6495ed)},
    {"cornsilk", Web(0xfff8dc)},
    {"crimson", Web(0xdc143c)},
    {"cyan", Web(0x00ffff)},
    {"darkblue", Web(0x00008b)},
    {"darkcyan", Web(0x008b8b)},
    {"darkgoldenrod", Web(0xb8860b)},
    {"darkgray", Web(0xa9a9a9)},
    {"darkgreen", Web(0x006400)},
    {"darkgrey", Web(0xa9a9a9)},
    {"darkkhaki", Web(0xbdb76b)},
    {"darkmagenta", Web(0x8b008b)},
    {"darkolivegreen", Web(0x556b2f)},
    {"darkorange", Web(0xff8c00)},
    {"darkorchid", Web(0x9932cc)},
    {"darkred", Web(0x8b0000)},
    {"darksalmon", Web(0xe9967a)},
    {"darkseagreen", Web(0x8fbc8f)},
    {"darkslateblue", Web(0x483d8b)},
    {"darkslategray", Web(0x2f4f4f)},
    {"darkslategrey", Web(0x2f4f4f)},
    {"darkturquoise", Web(0x00ced1)},
    {"darkviolet", Web(0x9400d3)},
    {"deeppink", Web(0xff1493)},
    {"deepskyblue", Web(0x00bfff)},
    {"dimgray", Web(0x696969)},
    {"dimgrey", Web(0x696969)},
    {"dodgerblue", Web(0x1e90ff)},
    {"firebrick", Web(0xb22222)},
    {"floralwhite", Web(0xfffaf0)},
    {"forestgreen", Web(0x228b22)},
    {"fuchsia", Web(0xff00ff)},
    {"gainsboro", Web(0xdcdcdc)},
    {"ghostwhite", Web(0xf8f8ff)},
    {"gold", Web(0xffd700)},
    {"goldenrod", Web(0xdaa520)},
    {"gray", Web(0x808080)},
    {"green", Web(0x008000)},
    {"greenyellow", Web(0xadff2f)},
    {"grey", Web(0x808080)},
    {"honeydew", Web(0xf0fff0)},
    {"hotpink", Web(0xff69b4)},
    {"indianred", Web(0xcd5c5c)},
    {"indigo", Web(0x4b0082)},
    {"ivory", Web(0xfffff0)},
    {"khaki", Web(0xf0e68c)},
    {"lavender", Web(0xe6e6fa)},
    {"lavenderblush", Web(0xfff0f5)},
    {"lawngreen", Web(0x7cfc00)},
    {"lemonchiffon", Web(0xfffacd)},
    {"lightblue", Web(0xadd8e6)},
    {"lightcoral", Web(0xf08080)},
    {"lightcyan", Web(0xe0ffff)},
    {"lightgoldenrodyellow", Web(0xfafad2)},
    {"lightgray", Web(0xd3d3d3)},
    {"lightgreen", Web(0x90ee90)},
    {"lightgrey", Web(0xd3d3d3)},
    {"lightpink", Web(0xffb6c1)},
    {"lightsalmon", Web(0xffa07a)},
    {"lightseagreen", Web(0x20b2aa)},
    {"lightskyblue", Web(0x87cefa)},
    {"lightslategray", Web(0x778899)},
    {"lightslategrey", Web(0x778899)},
    {"lightsteelblue", Web(0xb0c4de)},
    {"lightyellow", Web(0xffffe0)},
    {"lime", Web(0x00ff00)},
    {"limegreen", Web(0x32cd32)},
    {"linen", Web(0xfaf0e6)},
    {"magenta", Web(0xff00ff)},
    {"maroon", Web(0x800000)},
    {"mediumaquamarine", Web(0x66cdaa)},
    {"mediumblue", Web(0x0000cd)},
    {"mediumorchid", Web(0xba55d3)},
    {"mediumpurple", Web(0x9370db)},
    {"mediumseagreen", Web(0x3cb371)},
    {"mediumslateblue", Web(0x7b68ee)},
    {"mediumspringgreen", Web(0x00fa9a)},
    {"mediumturquoise", Web(0x48d1cc)},
    {"mediumvioletred", Web(0xc71585)},
    {"midnightblue", Web(0x191970)},
    {"mintcream", Web(0xf5fffa)},
    {"mistyrose", Web(0xffe4e1)},
    {"moccasin", Web(0xffe4b5)},
    {"navajowhite", Web(0xffdead)},
    {"navy", Web(0x000080)},
    {"oldlace", Web(0xfdf5e6)},
    {"olive", Web(0x808000)},
    {"olivedrab", Web(0x6b8e23)},
    {"orange", Web(0xffa500)},
    {"orangered", Web(0xff4500)},
    {"orchid", Web(0xda70d6)},
    {"palegoldenrod", Web(0xeee8aa)},
    {"palegreen", Web(0x98fb98)},
    {"paleturquoise", Web(0xafeeee)},
    {"palevioletred", Web(0xdb7093)},
    {"papayawhip", Web(0xffefd5)},
    {"peachpuff", Web(0xffdab9)},
    {"peru", Web(0xcd853f)},
    {"pink", Web(0xffc0cb)},
    {"plum", Web(0xdda0dd)},
    {"powderblue", Web(0xb0e0e6)},
    {"purple", Web(0x800080)},
    {"rebeccapurple", Web(0x663399)},
    {"red", Web(0xff0000)},
    {"rosybrown", Web(0xbc8f8f)},
    {"royalblue", Web(0x4169e1)},
    {"saddlebrown", Web(0x8b4513)},
    {"salmon", Web(0xfa8072)},
    {"sandybrown", Web(0xf4a460)},
    {"seagreen", Web(0x2e8b57)},
    {"seashell", Web(0xfff5ee)},
    {"sienna", Web(0xa0522d)},
    {"silver", Web(0xc0c0c0)},
    {"skyblue", Web(0x87ceeb)},
    {"slateblue", Web(0x6a5acd)},
    {"slategray", Web(0x708090)},
    {"slategrey", Web(0x708090)},
    {"snow", Web(0xfffafa)},
    {"springgreen", Web(0x00ff7f)},
    {"steelblue", Web(0x4682b4)},
    {"tan", Web(0xd2b48c)},
    {"teal", Web(0x008080)},
    {"thistle", Web(0xd8bfd8)},
    {"tomato", Web(0xff6347)},
    {"turquoise", Web(0x40e0d0)},
    {"violet", Web(0xee82ee)},
    {"wheat", Web(0xf5deb3)},
    {"white", Web(0xffffff)},
    {"whitesmoke", Web(0xf5f5f5)},
    {"yellow", Web(0xffff00)},
    {"yellowgreen", Web(0x9acd32)},
}};

namespace {

// Entry i belongs to CssNamedColors[i], so an index found here can be used there. The static local
// converts the whole table once, at the first call, and later searches reuse it.
const std::array<TTriple, CssNamedColorCount>& CssNamedColorsInOKLab() {
    static const std::array<TTriple, CssNamedColorCount> table = [] {
        std::array<TTriple, CssNamedColorCount> t{};
        for (int i = 0; i < CssNamedColorCount; ++i)
            t[i] = ColorToOKLab(CssNamedColors[i].Color);
        return t;
    }();
    return table;
}

// Changes only ASCII letters and ignores the locale, so the bytes of multi-byte characters pass
// through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), Lower);
    return lower;
}

// Only the five characters that CSS counts as white space; other control characters become part of
// a token and make it fail to parse.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

enum class TUnit { Number, Percent, Angle, None };

// Angles are converted while parsing, so the unit Angle only records that an angle unit was
// written. For None the value is 0, which lets Hue return it without a case of its own.
struct TComponent {
    TUnit Unit = TUnit::Number;
    double Value = 0; // an angle in degrees
};

// Degrees per unit of the CSS angle units.
std::optional<double> DegreesPer(std::string_view unit) {
    // Units are compared in lower case only; ParseCssColor has lowered the text before it gets
    // here.
    if (unit == "deg") return 1.0;
    // A full circle has 400 grads, hence 360 / 400 = 0.9 degrees each.
    if (unit == "grad") return 0.9;
    if (unit == "rad") return 180 / 3.14159265358979323846;
    if (unit == "turn") return 360.0;
    return std::nullopt;
}

// A number with its unit: "12.5", "-3e2", "50%", "90deg", "none".
std::optional<TComponent> ParseComponent(std::string_view token) {
    if (token == "none") return TComponent{TUnit::None, 0};
    std::string_view digits = token;
    // from_chars accepts no leading plus, so signs are taken off by hand and the minus is applied
    // after the conversion.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    // from_chars would also take "inf" and "nan", which CSS does not.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.'))
        return std::nullopt;
    double value = 0;
    // Reads with a point as the decimal separator in every locale and stops at the first character
    // that cannot continue the number. A value too large for a double comes back as an error and
    // rejects the token.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    if (negative) value = -value;
    // Whatever follows the number must be a known unit: "90deg" leaves "deg", while "90px" is
    // rejected at the end.
    const std::string_view unit(end, digits.data() + digits.size());
    if (unit.empty()) return TComponent{TUnit::Number, value};
    if (unit == "%") return TComponent{TUnit::Percent, value};
    // "0.25turn" is stored as 0.25 * 360 = 90 degrees.
    if (const auto per = DegreesPer(unit)) return TComponent{TUnit::Angle, value * *per};
    return std::nullopt;
}

// What ParseArguments returns holds exactly three channels, and Read indexes them without a check
// of its own. Alpha stays empty when none was written, which differs from an alpha of "none".
struct TArguments {
    std::vector<TComponent> Channels;
    std::optional<TComponent> Alpha;
};

// Splits at blanks, commas and "/" (kept as tokens of their own).
std::vector<std::string_view> Tokens(std::string_view text) {
    // The tokens are views into the text, so they must not outlive the string that ParseCssColor
    // holds.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
        } else if (text[i] == ',' || text[i] == '/') {
            // Separators need no blanks around them: "1,2" gives the tokens "1", "," and "2".
            // Repeated separators stay visible as separate tokens, so that ParseArguments can
            // reject "1,,2".
            tokens.push_back(text.substr(i++, 1));
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsBlank(text[i]) && text[i] != ',' && text[i] != '/')
                ++i;
            tokens.push_back(text.substr(start, i - start));
        }
    }
    return tokens;
}

// Either "a, b, c[, alpha]" or "a b c[ / alpha]".
std::optional<TArguments> ParseArguments(std::string_view text) {
    const std::vector<std::string_view> tokens = Tokens(text);
    // A single comma anywhere selects the comma form for the whole list. A "/" is then no
    // separator and fails, either where a comma is due or as a component.
    const bool commas = std::ranges::find(tokens, ",") != tokens.end();
    TArguments args;
    bool afterSlash = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // In the comma form values sit at even indices and commas at odd ones: "1, 2, 3" has
        // values at 0, 2 and 4. A comma at an even index fails in ParseComponent.
        if (commas && i % 2 == 1) {
            if (tokens[i] != ",") return std::nullopt;
            continue;
        }
        if (!commas && tokens[i] == "/") {
            // The slash may come only once and only directly after the third channel.
            if (afterSlash || args.Channels.size() != 3) return std::nullopt;
            afterSlash = true;
            continue;
        }
        const auto component = ParseComponent(tokens[i]);
        if (!component) return std::nullopt;
        // The first value after three channels is the alpha; one more makes the list invalid.
        if (afterSlash || args.Channels.size() == 3) {
            if (args.Alpha) return std::nullopt;
            args.Alpha = component;
        } else {
            args.Channels.push_back(*component);
        }
    }
    // With commas, an even number of tokens means that the list ends in a comma, as the six tokens
    // of "1, 2, 3," do. The last test catches a slash with nothing after it.
    if (args.Channels.size() != 3 || (commas && tokens.size() % 2 == 0) ||
        (afterSlash && !args.Alpha))
        return std::nullopt;
    return args;
}

// A channel's value: a number as it stands, a percentage of the given full scale, none as 0.
std::optional<double> Scaled(const TComponent& c, double percentScale) {
    switch (c.Unit) {
    case TUnit::Number:
        return c.Value;
    case TUnit::Percent:
        // With a full scale of 255, 50% gives 127.5; fractions are kept here, and values outside
        // the scale are not clipped.
        return c.Value * percentScale / 100;
    case TUnit::None:
        return 0.0;
    case TUnit::Angle:
        // An angle has no meaning for a channel that is not a hue, so it leads to the empty result
        // below.
        break;
    }
    return std::nullopt;
}

// Accepts what Scaled refuses, an angle, and refuses what Scaled accepts, a percentage. The result
// may be negative or beyond 360.
std::optional<double> Hue(const TComponent& c) {
    if (c.Unit == TUnit::Percent) return std::nullopt;
    return c.Value; // numbers are degrees, angles were turned into degrees
}

// Serves Read twice: as the full scales going in and as the channel values coming out.
struct TChannels {
    double A = 0, B = 0, C = 0;
};

// Reads the three channels: the scales of a percentage of each (0 for a hue).
std::optional<TChannels> Read(const TArguments& args, TChannels percentScale) {
    const double scales[3] = {percentScale.A, percentScale.B, percentScale.C};
    double values[3];
    for (int i = 0; i < 3; ++i) {
        // A scale of 0 is the marker for a hue, so no ordinary channel may be given 0 as its full
        // scale.
        const auto value =
            scales[i] == 0 ? Hue(args.Channels[i]) : Scaled(args.Channels[i], scales[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return TChannels{values[0], values[1], values[2]};
}

// The hue of hsl() and hwb() as a fraction of the circle.
double HueTurn(double degrees) {
    // fmod keeps the sign of the angle, so negative hues need one turn added: -90 gives -0.25 and
    // then 0.75, while 450 gives 0.25.
    const double turn = std::fmod(degrees, 360) / 360;
    return turn < 0 ? turn + 1 : turn;
}

// The hue wraps around, but saturation and lightness are clipped, so a saturation of 120% counts
// as 100% and is not reported as clipped.
TTriple HSLFractions(double hueDegrees, double s, double l) {
    const TRGBFractions rgb =
        HSLToFractions(HueTurn(hueDegrees), std::clamp(s, 0.0, 1.0), std::clamp(l, 0.0, 1.0));
    return {rgb.R, rgb.G, rgb.B};
}

TTriple HWBFractions(double hueDegrees, double w, double b) {
    w = std::max(w, 0.0);
    b = std::max(b, 0.0);
    // When whiteness and blackness fill the whole colour, the hue has no share left and their
    // proportion gives a grey: 0.8 and 0.4 give 0.8 / 1.2, about 0.67. Without this case the
    // factor 1 - w - b below could turn negative and invert the hue.
    if (w + b >= 1) return {w / (w + b), w / (w + b), w / (w + b)};
    const TTriple pure = HSLFractions(hueDegrees, 1, 0.5);
    // Squeezes each channel of the pure hue into the range from w to 1 - b: with w = 0.2 and b =
    // 0.3, 0 becomes 0.2 and 1 becomes 0.7.
    const auto mix = [w, b](double c) { return c * (1 - w - b) + w; };
    return {mix(pure.X), mix(pure.Y), mix(pure.Z)};
}

// CSS defines Lab relative to D50 while sRGB has a D65 white, so the step from one XYZ to the
// other is needed to keep white neutral. Only the lightness is limited here; a and b may lead
// outside sRGB.
TGamutColor FromLab(double l, double a, double b) {
    return LinearToColor(
        XYZD65ToLinear(XYZD50ToD65(LabToXYZD50({std::clamp(l, 0.0, 100.0), a, b}))));
}

// OKLab is defined for D65, so unlike FromLab this needs no change of white point. Lightness runs
// to 1 here, not to 100.
TGamutColor FromOKLab(double l, double a, double b) {
    return LinearToColor(OKLabToLinear({std::clamp(l, 0.0, 1.0), a, b}));
}

// Each branch passes Read the value that 100% stands for in each channel, then converts to the
// range its colour space expects. Names are matched exactly, so a blank before the parenthesis
// makes the function unknown.
std::optional<TGamutColor> Evaluate(std::string_view function, const TArguments& args) {
    if (function == "rgb" || function == "rgba") {
        const auto c = Read(args, {255, 255, 255});
        if (!c) return std::nullopt;
        // Numbers count to 255 and percentages were scaled to 255 as well, so one division serves
        // both: 50% is 127.5 and then 0.5. A channel of 300 goes on as about 1.18, not clipped
        // here.
        return FractionsToColor({c->A / 255, c->B / 255, c->C / 255});
    }
    if (function == "hsl" || function == "hsla" || function == "hwb") {
        const auto c = Read(args, {0, 100, 100});
        if (!c) return std::nullopt;
        // Plain numbers in the last two places mean percentages.
        const double s = c->B / 100, l = c->C / 100;
        // For hwb the two values named s and l are the whiteness and the blackness.
        return FractionsToColor(function == "hwb" ? HWBFractions(c->A, s, l)
                                                  : HSLFractions(c->A, s, l));
    }
    if (function == "lab" || function == "lch") {
        const bool polar = function == "lch";
        // 100% means a lightness of 100, a chroma of 150 or an a or b of 125, so lab(50% 50% 50%)
        // is read as 50, 62.5, 62.5. For lch the last scale is 0, which makes the third channel a
        // hue.
        const auto c = Read(args, {100, polar ? 150.0 : 125.0, polar ? 0.0 : 125.0});
        if (!c) return std::nullopt;
        const TTriple lab =
            polar ? FromPolar({c->A, std::max(c->B, 0.0), c->C}) : TTriple{c->A, c->B, c->C};
        return FromLab(lab.X, lab.Y, lab.Z);
    }
    if (function == "oklab" || function == "oklch") {
        const bool polar = function == "oklch";
        // The same scheme as for lab, with plain lightness numbers up to 1 and 0.4 as the full
        // scale of a, b and chroma.
        const auto c = Read(args, {1, 0.4, polar ? 0.0 : 0.4});
        if (!c) return std::nullopt;
        const TTriple lab =
            polar ? FromPolar({c->A, std::max(c->B, 0.0), c->C}) : TTriple{c->A, c->B, c->C};
        return FromOKLab(lab.X, lab.Y, lab.Z);
    }
    return std::nullopt;
}

// Values above 1 count as opaque too. An alpha of "none" is 0 and an angle has no value, so both
// count as not opaque.
bool IsOpaque(const TComponent& alpha) {
    const auto value = Scaled(alpha, 1);
    return value && *value >= 1;
}

} // namespace

std::optional<std::string_view> ExactColorName(TGraphicsColor c) {
    // Bits above the three channels are dropped, since the table entries have none and would
    // otherwise never match.
    c &= 0xFFFFFF;
    for (const TCssNamedColor& named : CssNamedColors)
        if (named.Color == c) return named.Name;
    return std::nullopt;
}

// A linear search in OKLab. It compares squared distances, which have the same order as the
// distances, and takes the root once at the end; a colour that is in the table gives a distance of
// 0.
TNearestName NearestColorName(TGraphicsColor c) {
    const TTriple lab = ColorToOKLab(c);
    const auto& table = CssNamedColorsInOKLab();
    int best = 0;
    double bestDistance = INFINITY;
    for (int i = 0; i < CssNamedColorCount; ++i) {
        const double dl = table[i].X - lab.X, da = table[i].Y - lab.Y, db = table[i].Z - lab.Z;
        const double distance = dl * dl + da * da + db * db;
        // Strictly less, so a later entry at the same distance does not replace the earlier one;
        // cyan is therefore reported as aqua.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return {CssNamedColors[best].Name, 100 * std::sqrt(bestDistance)};
}

std::optional<TCssColor> ParseCssColor(std::string_view text) {
    // Owns the characters that all the views below point into, so it has to live until the end of
    // the function. The result holds no view of it.
    const std::string lower = LowerCase(text);
    std::string_view value = lower;
    while (!value.empty() && IsBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    for (const TCssNamedColor& named : CssNamedColors)
        if (named.Name == value) return TCssColor{named.Color};
    // What stands before the first "(" is the function name, and the last character must be ")".
    // Further parentheses inside end up in a token and fail there.
    const std::size_t open = value.find('(');
    if (open == std::string_view::npos || !value.ends_with(')')) return std::nullopt;
    const std::string_view function = value.substr(0, open);
    // Takes what lies between the parentheses: "rgb(1,2,3)" has 10 characters and its "(" at 3, so
    // 10 - 3 - 2 = 5 characters remain, "1,2,3".
    const auto args = ParseArguments(value.substr(open + 1, value.size() - open - 2));
    if (!args) return std::nullopt;
    const auto color = Evaluate(function, *args);
    if (!color) return std::nullopt;
    // The colour is returned without regard to the alpha; "/ 0.5" only sets the last flag, and "/
    // 1" or no alpha leaves it false.
    return TCssColor{color->Color, color->Clipped, args->Alpha && !IsOpaque(*args->Alpha)};
}
