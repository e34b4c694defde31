// SPDX-License-Identifier: MIT
#include "Palette.h"

#include "Colorimetry.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>

namespace {

constexpr std::string_view GimpMagic = "GIMP Palette";
constexpr std::string_view AseMagic = "ASEF";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::uint16_t AseColorBlock = 0x0001;
constexpr std::uint16_t AseProcessColor = 2;
// A name's length counts its UTF-16 units and the closing NUL in 16 bits.
constexpr std::size_t AseMaxNameUnits = 0xFFFE;
constexpr char32_t ReplacementCharacter = 0xFFFD;

struct TExtension {
    std::string_view Suffix;
    TPaletteFormat Format;
};

constexpr TExtension Extensions[] = {
    {".txt", TPaletteFormat::pfColorList}, {".htm", TPaletteFormat::pfHtml},
    {".html", TPaletteFormat::pfHtml},     {".gpl", TPaletteFormat::pfGimp},
    {".ase", TPaletteFormat::pfAse},       {".css", TPaletteFormat::pfCss},
};

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (LowerAscii(text[i]) != suffix[i]) return false;
    return true;
}

TPaletteRead Faulty(TPaletteFormat format, std::string fault) {
    return {format, {}, {}, std::move(fault)};
}

// --- UTF-8 and UTF-16 ---

struct TCodePoint {
    char32_t Value = ReplacementCharacter;
    std::size_t Length = 1;
    bool Valid = false;
};

// The code point at the start of the text, strictly by the UTF-8 rules (no overlong forms,
// no surrogates, nothing above U+10FFFF); an invalid byte reads as one invalid character.
TCodePoint DecodeUtf8(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return {first, 1, true};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return {};
    char32_t value = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        value = value << 6 | (byte(i) & 0x3F);
    }
    return {value, length, true};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The units of the UTF-8 text, invalid bytes as U+FFFD, cut short of `limit` units at a
// character's boundary.
std::u16string Utf16Of(std::string_view text, std::size_t limit) {
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const TCodePoint c = DecodeUtf8(text.substr(at));
        at += c.Length;
        const std::size_t needed = c.Value >= 0x10000 ? 2 : 1;
        if (units.size() + needed > limit) break;
        if (needed == 2) {
            units += char16_t(0xD800 + ((c.Value - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((c.Value - 0x10000) & 0x3FF));
        } else {
            units += char16_t(c.Value);
        }
    }
    return units;
}

// Big-endian UTF-16 up to its first NUL; a lone surrogate reads as U+FFFD.
std::string Utf8OfUtf16BigEndian(std::string_view bytes) {
    std::string text;
    const auto unit = [&bytes](std::size_t i) -> char32_t {
        return char32_t(static_cast<unsigned char>(bytes[2 * i]) << 8 |
                        static_cast<unsigned char>(bytes[2 * i + 1]));
    };
    const std::size_t count = bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t u = unit(i);
        if (u == 0) break;
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool lowNext = i + 1 < count && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF;
        if (high && lowNext) {
            AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(text, u >= 0xD800 && u <= 0xDFFF ? ReplacementCharacter : u);
        }
    }
    return text;
}

// Control characters become blanks, so that the text stays on its line.
std::string WithoutControls(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
    return line;
}

// A name as one comment line: without control characters and the blanks at its ends.
std::string OneLine(std::string_view text) {
    return std::string(TrimControls(WithoutControls(text)));
}

// --- GIMP palette ---

bool IsGimpBlank(char c) {
    return c == ' ' || c == '\t';
}

// "r g b name": three whole numbers 0..255 after optional blanks, each ended by a blank (or
// the end of the line), then the name with the blanks around it removed.
std::optional<TColorListEntry> ParseGimpColorLine(std::string_view line) {
    std::array<std::uint8_t, 3> rgb{};
    std::size_t at = 0;
    for (std::uint8_t& channel : rgb) {
        while (at < line.size() && IsGimpBlank(line[at]))
            ++at;
        unsigned value = 0;
        const char* begin = line.data() + at;
        const auto [stop, error] = std::from_chars(begin, line.data() + line.size(), value);
        if (error != std::errc() || value > 255) return std::nullopt;
        at += std::size_t(stop - begin);
        if (at < line.size() && !IsGimpBlank(line[at])) return std::nullopt;
        channel = std::uint8_t(value);
    }
    return TColorListEntry{JoinColor({rgb[0], rgb[1], rgb[2]}),
                           std::string(TrimControls(line.substr(at)))};
}

constexpr std::string_view GimpName = "Name:", GimpColumns = "Columns:";

// A "Name:" or "Columns:" line into the header; false for any other line.
bool ReadGimpHeaderLine(std::string_view line, TPaletteHeader& header) {
    for (const auto& [key, field] :
         {std::pair{GimpName, &header.Name}, std::pair{GimpColumns, &header.Columns}}) {
        if (!line.starts_with(key)) continue;
        *field = std::string(TrimControls(line.substr(key.size())));
        return true;
    }
    return false;
}

// Writes what `write` makes of each note that stands before entry `before`, from `next` on.
template <typename Write>
void WriteNotesBefore(std::size_t before, const std::vector<TPaletteNote>& notes, std::size_t& next,
                      Write write) {
    for (; next < notes.size() && notes[next].Before <= before; ++next)
        write(notes[next].Text);
}

// --- Adobe Swatch Exchange ---

// Big-endian fields from a block of bytes whose length the caller has checked.
class TBigEndianReader {
public:
    explicit TBigEndianReader(std::string_view bytes) : Bytes(bytes) {}

    bool Has(std::size_t count) const { return Bytes.size() >= count; }
    std::string_view Take(std::size_t count) {
        const std::string_view taken = Bytes.substr(0, count);
        Bytes.remove_prefix(count);
        return taken;
    }
    std::uint32_t Number(std::size_t bytes) {
        std::uint32_t value = 0;
        for (const char c : Take(bytes))
            value = value << 8 | static_cast<unsigned char>(c);
        return value;
    }
    std::uint16_t U16() { return std::uint16_t(Number(2)); }
    std::uint32_t U32() { return Number(4); }
    float F32() { return std::bit_cast<float>(U32()); }

private:
    std::string_view Bytes;
};

void AppendNumber(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += char(value >> shift & 0xFF);
}

struct TAseModel {
    std::string_view Name;
    std::size_t Values;
    TRGBBytes (*ToRGB)(const std::array<double, 4>& v);
};

// Every model read as RGB: CMYK by the naive print formula, L*a*b* (L stored as 0..1) from
// D50, grey as the level on all channels.
constexpr TAseModel AseModels[] = {
    {"RGB ", 3, [](const std::array<double, 4>& v) { return RGBFractionsToRGB(v[0], v[1], v[2]); }},
    {"CMYK", 4,
     [](const std::array<double, 4>& v) {
         return CMYKToRGB({v[0], v[1], v[2], v[3]});
     }},
    {"LAB ", 3, [](const std::array<double, 4>& v) { return LabToRGB(100 * v[0], v[1], v[2]); }},
    {"Gray", 1, [](const std::array<double, 4>& v) { return GreyToRGB(v[0]); }},
};

std::string Printable(std::string_view bytes) {
    std::string text;
    for (const char c : bytes)
        text += c >= ' ' && c <= '~' ? c : '?';
    return text;
}

// A colour block: its name, colour model, values and colour type; the fault, or empty.
std::string ReadAseColor(TBigEndianReader block, std::vector<TColorListEntry>& entries) {
    if (!block.Has(2)) return "the name's length is missing";
    const std::size_t units = block.U16();
    if (!block.Has(2 * units)) return "the name runs past the block";
    const std::string name = Utf8OfUtf16BigEndian(block.Take(2 * units));
    if (!block.Has(4)) return "the colour model is missing";
    const std::string_view modelName = block.Take(4);
    const TAseModel* model = nullptr;
    for (const TAseModel& candidate : AseModels)
        if (candidate.Name == modelName) model = &candidate;
    if (!model) return "the colour model \"" + Printable(modelName) + "\" is unknown";
    if (!block.Has(4 * model->Values + 2)) return "the colour values run past the block";
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < model->Values; ++i) {
        values[i] = block.F32();
        if (!std::isfinite(values[i])) return "a colour value is not a number";
    }
    block.U16(); // global, spot or process: each is a plain colour here
    entries.push_back({JoinColor(model->ToRGB(values)), OneLine(name)});
    return {};
}

// --- CSS ---

bool IsCssNameCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    // The non-ASCII identifier characters of CSS syntax.
    return c == 0xB7 || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) ||
           (c >= 0xF8 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D ||
           c == 0x203F || c == 0x2040 || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || c >= 0x10000;
}

// A CSS comment of one line; "*/" inside would end it early.
std::string CssComment(std::string_view text) {
    std::string line = OneLine(text);
    for (std::size_t at; (at = line.find("*/")) != std::string::npos;)
        line.insert(at + 1, 1, ' ');
    return "/* " + line + " */";
}

} // namespace

std::optional<TPaletteFormat> PaletteFormatOfFileName(std::string_view fileName) {
    for (const TExtension& extension : Extensions)
        if (EndsWithIgnoringCase(fileName, extension.Suffix)) return extension.Format;
    return std::nullopt;
}

bool IsReadablePaletteFormat(TPaletteFormat format) {
    return format == TPaletteFormat::pfColorList || format == TPaletteFormat::pfGimp ||
           format == TPaletteFormat::pfAse;
}

std::int64_t PaletteFileSizeLimit(TPaletteFormat format) {
    return IsReadablePaletteFormat(format) ? ColorListSizeLimit
                                           : std::numeric_limits<std::int64_t>::max();
}

TPaletteFormat ReadFormatOfFileName(std::string_view fileName) {
    const std::optional<TPaletteFormat> named = PaletteFormatOfFileName(fileName);
    return named && IsReadablePaletteFormat(*named) ? *named : TPaletteFormat::pfColorList;
}

std::optional<TPaletteFormat> SignatureFormat(std::string_view bytes) {
    if (bytes.starts_with(AseMagic)) return TPaletteFormat::pfAse;
    if (bytes.starts_with(Utf8Mark)) bytes.remove_prefix(Utf8Mark.size());
    if (bytes.starts_with(GimpMagic)) return TPaletteFormat::pfGimp;
    return std::nullopt;
}

TPaletteRead ReadPalette(std::string_view bytes, TPaletteFormat fallback) {
    // Neither signature can begin a correct colour list, whose first two bytes are hexadecimal
    // digits, so telling the formats apart never turns a good list away.
    fallback = SignatureFormat(bytes).value_or(fallback);
    // A file without either signature is faulty in the format its name promises.
    if (fallback == TPaletteFormat::pfGimp) return ParseGimpPalette(bytes);
    if (fallback == TPaletteFormat::pfAse) return ParseSwatchExchange(bytes);
    TColorListParse list = ParseColorList(bytes);
    if (list.BadLine)
        return Faulty(TPaletteFormat::pfColorList,
                      "line " + std::to_string(*list.BadLine) + " is not a colour line");
    return {TPaletteFormat::pfColorList, std::move(list.Entries), {}, {}};
}

TPaletteRead ParseGimpPalette(std::string_view text) {
    constexpr TPaletteFormat format = TPaletteFormat::pfGimp;
    if (text.starts_with(Utf8Mark)) text.remove_prefix(Utf8Mark.size());
    if (TrimControls(NextLine(text)) != GimpMagic)
        return Faulty(format, "the first line is not \"GIMP Palette\"");
    TPaletteRead read{format, {}, {}, {}};
    bool inHeader = true; // the name and column count come before the first colour, if at all
    for (std::size_t number = 2; !text.empty(); ++number) {
        const std::string_view line = NextLine(text);
        if (inHeader && ReadGimpHeaderLine(line, read.Header)) continue;
        const std::string_view content = TrimControls(line);
        if (content.empty()) continue;
        if (content.starts_with('#')) {
            read.Header.Notes.push_back({read.Entries.size(), std::string(content.substr(1))});
            continue;
        }
        inHeader = false;
        std::optional<TColorListEntry> entry = ParseGimpColorLine(line);
        if (!entry)
            return Faulty(format, "line " + std::to_string(number) +
                                      " is not a colour: three numbers 0 to 255 and a name");
        read.Entries.push_back(std::move(*entry));
    }
    return read;
}

TPaletteRead ParseSwatchExchange(std::string_view bytes) {
    constexpr TPaletteFormat format = TPaletteFormat::pfAse;
    TBigEndianReader file(bytes);
    if (!file.Has(12) || file.Take(4) != AseMagic)
        return Faulty(format, "the swatch exchange header is missing");
    const std::uint16_t major = file.U16();
    file.U16(); // the minor version changes nothing that is read here
    if (major != 1) return Faulty(format, "version " + std::to_string(major) + " is unknown");
    const std::uint32_t count = file.U32();
    TPaletteRead read{format, {}, {}, {}};
    // The count and the lengths are only believed as far as the bytes reach.
    for (std::uint32_t i = 1; i <= count; ++i) {
        const std::string block = "block " + std::to_string(i) + " of " + std::to_string(count);
        if (!file.Has(6)) return Faulty(format, block + " is missing: the file ends early");
        const std::uint16_t type = file.U16();
        const std::uint32_t length = file.U32();
        if (!file.Has(length))
            return Faulty(format, block + " declares " + std::to_string(length) +
                                      " bytes, more than the file holds");
        const std::string_view data = file.Take(length);
        // Group starts and ends and any other block are skipped, which flattens the groups.
        if (type != AseColorBlock) continue;
        if (const std::string fault = ReadAseColor(TBigEndianReader(data), read.Entries);
            !fault.empty())
            return Faulty(format, block + ": " + fault);
    }
    return read;
}

TPaletteHeader DefaultPaletteHeader(TPaletteFormat format, std::string_view name) {
    if (format != TPaletteFormat::pfGimp) return {};
    TPaletteHeader header{std::nullopt, "0", {{0, ""}}};
    if (!name.empty()) header.Name = std::string(name);
    return header;
}

std::string GimpPaletteText(const TNamedColors& colors, const TPaletteHeader& header) {
    std::string text = std::string(GimpMagic) + '\n';
    if (header.Name) text += std::string(GimpName) + ' ' + OneLine(*header.Name) + '\n';
    if (header.Columns) text += std::string(GimpColumns) + ' ' + OneLine(*header.Columns) + '\n';
    std::size_t note = 0;
    const auto writeNote = [&text](std::string_view line) {
        text += '#' + WithoutControls(line) + '\n';
    };
    for (std::size_t i = 0; i < colors.Count; ++i) {
        WriteNotesBefore(i, header.Notes, note, writeNote);
        const TRGBBytes rgb = SplitColor(colors.ColorAt(i));
        char numbers[16];
        std::snprintf(numbers, sizeof numbers, "%3d %3d %3d", rgb.R, rgb.G, rgb.B);
        text += numbers;
        if (const std::string name = OneLine(colors.NameAt(i)); !name.empty()) {
            text += '\t';
            text += name;
        }
        text += '\n';
    }
    WriteNotesBefore(colors.Count, header.Notes, note, writeNote);
    return text;
}

std::string SwatchExchangeBytes(const TNamedColors& colors) {
    std::string bytes(AseMagic);
    AppendNumber(bytes, 1, 2);
    AppendNumber(bytes, 0, 2);
    AppendNumber(bytes, std::uint32_t(colors.Count), 4);
    for (std::size_t i = 0; i < colors.Count; ++i) {
        const std::u16string name = Utf16Of(colors.NameAt(i), AseMaxNameUnits);
        std::string block;
        AppendNumber(block, std::uint32_t(name.size() + 1), 2);
        for (const char16_t unit : name)
            AppendNumber(block, unit, 2);
        AppendNumber(block, 0, 2);
        block += "RGB ";
        const TRGBBytes rgb = SplitColor(colors.ColorAt(i));
        for (const std::uint8_t channel : {rgb.R, rgb.G, rgb.B})
            AppendNumber(block, std::bit_cast<std::uint32_t>(float(channel / 255.0)), 4);
        AppendNumber(block, AseProcessColor, 2);
        AppendNumber(bytes, AseColorBlock, 2);
        AppendNumber(bytes, std::uint32_t(block.size()), 4);
        bytes += block;
    }
    return bytes;
}

std::string CssPropertyName(TGraphicsColor color, std::string_view comment) {
    std::string name;
    bool gap = false; // characters left out since the last one kept
    for (std::size_t at = 0; at < comment.size();) {
        const TCodePoint c = DecodeUtf8(comment.substr(at));
        if (c.Valid && IsCssNameCharacter(c.Value)) {
            if (gap && !name.empty()) name += '-';
            gap = false;
            for (const char byte : comment.substr(at, c.Length))
                name += LowerAscii(byte);
        } else {
            gap = true;
        }
        at += c.Length;
    }
    if (!name.empty()) return name;
    std::string hex;
    AppendHexColor(hex, color, "");
    for (char& c : hex)
        c = LowerAscii(c);
    return "color-" + hex;
}

std::string CssCustomPropertiesText(const TNamedColors& colors, const TPaletteHeader& header) {
    std::string text = "@charset \"UTF-8\";\n";
    if (header.Name) text += CssComment(*header.Name) + '\n';
    text += ":root {\n";
    std::size_t note = 0;
    // A bare "#" line, as GIMP puts below the header, says nothing in CSS.
    const auto writeNote = [&text](std::string_view line) {
        if (!OneLine(line).empty()) text += "  " + CssComment(line) + '\n';
    };
    // A colour again under the same name would only repeat its property.
    std::unordered_set<std::string> written;
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < colors.Count; ++i) {
        WriteNotesBefore(i, header.Notes, note, writeNote);
        const TGraphicsColor color = colors.ColorAt(i);
        const std::string& comment = colors.NameAt(i);
        std::string hex;
        AppendHexColor(hex, color, "");
        if (!written.insert(hex + ' ' + comment).second) continue;
        const std::string base = CssPropertyName(color, comment);
        std::string name = base;
        for (int n = 2; !names.insert(name).second; ++n)
            name = base + '-' + std::to_string(n);
        text += "  --" + name + ": #" + hex + ";\n";
    }
    WriteNotesBefore(colors.Count, header.Notes, note, writeNote);
    return text + "}\n";
}

std::string PaletteFileBytes(TPaletteFormat format, const TNamedColors& colors,
                             const TPaletteHeader& header, const TValueText& valueText) {
    switch (format) {
    case TPaletteFormat::pfColorList:
        return ColorListText(colors);
    case TPaletteFormat::pfHtml:
        return ColorListHtml(colors, valueText);
    case TPaletteFormat::pfGimp:
        return GimpPaletteText(colors, header);
    case TPaletteFormat::pfAse:
        return SwatchExchangeBytes(colors);
    case TPaletteFormat::pfCss:
        return CssCustomPropertiesText(colors, header);
    }
    return {};
}
