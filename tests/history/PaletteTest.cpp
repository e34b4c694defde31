// SPDX-License-Identifier: MIT
// GIMP palettes, swatch exchange files and CSS custom properties, against files made by hand
// from the formats' published descriptions.
#include "Palette.h"

#include "GUITypes.h"
#include "TestColor.h"

#include <bit>
#include <gtest/gtest.h>

namespace {

using Entries = std::vector<TColorListEntry>;

// The swatch exchange layout, spelled out independently of the writer: big-endian numbers,
// names as a 16-bit count of UTF-16 units (the closing NUL included) and the units.
std::string U16(std::uint32_t n) {
    return {char(n >> 8 & 0xFF), char(n & 0xFF)};
}
std::string U32(std::uint32_t n) {
    return U16(n >> 16) + U16(n & 0xFFFF);
}
std::string F32(float f) {
    return U32(std::bit_cast<std::uint32_t>(f));
}
std::string Name(const std::u16string& units) {
    std::string bytes = U16(std::uint32_t(units.size() + 1));
    for (const char16_t u : units)
        bytes += U16(u);
    return bytes + U16(0);
}
std::string Block(std::uint16_t type, const std::string& body) {
    return U16(type) + U32(std::uint32_t(body.size())) + body;
}
std::string Header(std::uint32_t blocks) {
    return "ASEF" + U16(1) + U16(0) + U32(blocks);
}
std::string Color(const std::u16string& name, const char* model, std::vector<float> values,
                  std::uint16_t type) {
    std::string body = Name(name) + model;
    for (const float v : values)
        body += F32(v);
    return Block(0x0001, body + U16(type));
}

// A history as the window keeps one: colours in order, one comment per colour.
struct THistory {
    THistoryColors Colors;
    TComments Comments;

    explicit THistory(const Entries& entries) {
        for (const TColorListEntry& e : entries) {
            Colors.push_back(e.Color);
            Comments.SetComment(e.Color, e.Comment);
        }
    }
    TCommentLookup Lookup() const {
        return [this](TGraphicsColor c) -> const std::string& { return Comments.GetComment(c); };
    }
    std::string Write(TPaletteFormat format, std::string_view name = "mine") const {
        return PaletteFileBytes(format, NamedColors(Colors, Lookup()),
                                DefaultPaletteHeader(format, name),
                                [](TGraphicsColor) { return "v"; });
    }
};

struct TFaultCase {
    const char* Name;
    std::string Bytes;
    const char* Fault; // how the reason begins
};

// A faulty file gives no entries at all, and a reason.
void ExpectFaults(TPaletteRead (*parse)(std::string_view), const std::vector<TFaultCase>& cases) {
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPaletteRead read = parse(c.Bytes);
        EXPECT_TRUE(read.Entries.empty());
        EXPECT_TRUE(read.Fault.starts_with(c.Fault)) << read.Fault;
    }
}

TEST(GimpPalette, ReadsFilesWrittenToItsDescription) {
    const struct {
        const char* Name;
        std::string Text;
        Entries Expected;
    } cases[] = {
        {"name, columns, comments, empty lines, names with blanks",
         "GIMP Palette\nName: Tango\nColumns: 3\n# Butter\n252 233  79\tButter 1\n\n"
         "  0   0   0\n255 255 255   Plain  white  \n",
         {{RGB(252, 233, 79), "Butter 1"}, {0, ""}, {RGB(255, 255, 255), "Plain  white"}}},
        {"the old format: colours from the second line",
         "GIMP Palette\n1 2 3 x\n",
         {{RGB(1, 2, 3), "x"}}},
        {"CR LF line ends and a byte-order mark",
         "\xEF\xBB\xBFGIMP Palette\r\nName: a\r\n"
         "10 20 30\tten\r\n",
         {{RGB(10, 20, 30), "ten"}}},
        {"names in several scripts",
         "GIMP Palette\n255 0 0\t\xCE\x9A\xCF\x8C\xCE\xBA\xCE\xBA\xCE\xB9\xCE\xBD\xCE\xBF\n"
         "0 0 255\t\xE9\x9D\x92\n0 128 0\t\xD8\xA3\xD8\xAE\xD8\xB6\xD8\xB1\n",
         {{RGB(255, 0, 0), "\xCE\x9A\xCF\x8C\xCE\xBA\xCE\xBA\xCE\xB9\xCE\xBD\xCE\xBF"},
          {RGB(0, 0, 255), "\xE9\x9D\x92"},
          {RGB(0, 128, 0), "\xD8\xA3\xD8\xAE\xD8\xB6\xD8\xB1"}}},
        {"a header alone is an empty palette", "GIMP Palette\nName: none\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPaletteRead read = ReadPalette(c.Text);
        EXPECT_EQ(read.Format, TPaletteFormat::pfGimp);
        EXPECT_EQ(read.Fault, "");
        EXPECT_EQ(read.Entries, c.Expected);
    }
}

TEST(GimpPalette, AFaultyFileGivesNoEntriesAndSaysWhere) {
    const std::vector<TFaultCase> cases = {
        {"no header", "255 0 0 red\n", "the first line is not \"GIMP Palette\""},
        {"a header of another program", "GIMP Palettes\n",
         "the first line is not \"GIMP Palette\""},
        {"two numbers", "GIMP Palette\n1 2 3\n255 0\n", "line 3 is not a colour"},
        {"beyond 255", "GIMP Palette\n256 0 0\n", "line 2 is not a colour"},
        {"a sign", "GIMP Palette\n-1 0 0\n", "line 2 is not a colour"},
        {"a name glued to a number", "GIMP Palette\n1 2 3x\n", "line 2 is not a colour"},
        {"commas", "GIMP Palette\n1,2,3\n", "line 2 is not a colour"},
        {"a header line after the colours", "GIMP Palette\n1 2 3\nName: late\n",
         "line 3 is not a colour"},
    };
    ExpectFaults(ParseGimpPalette, cases);
}

TEST(GimpPalette, WritesAsGimpDoes) {
    const THistory history(
        {{RGB(255, 128, 0), "logo"}, {RGB(0, 0, 0), ""}, {RGB(7, 77, 177), "a\tb"}});
    EXPECT_EQ(history.Write(TPaletteFormat::pfGimp, "My\ncolours"),
              "GIMP Palette\nName: My colours\nColumns: 0\n#\n"
              "255 128   0\tlogo\n  0   0   0\n  7  77 177\ta b\n");
}

TEST(SwatchExchange, ReadsFilesWrittenToItsBlockLayout) {
    const std::string file =
        Header(9) + Block(0xC001, Name(u"Web")) +                // group start
        Color(u"Orange", "RGB ", {1.0f, 0.5f, 0.0f}, 0) +        // global
        Color(u"\u9752", "RGB ", {0.0f, 0.0f, 1.0f}, 1) +        // spot, Japanese
        Block(0xC002, "") +                                      // group end
        Color(u"Schwarz", "CMYK", {0.0f, 0.0f, 0.0f, 1.0f}, 2) + // process
        Color(u"\u039A\u03CC\u03BA\u03BA\u03B9\u03BD\u03BF", "LAB ", {1.0f, 0.0f, 0.0f}, 2) +
        Color(u"\U0001F3A8 grey", "Gray", {0.5f}, 2) + // beyond the BMP
        Block(0x7777, "anything") +                    // unknown: skipped
        Color(u"", "RGB ", {0.2f, 0.4f, 0.6f}, 2);
    const TPaletteRead read = ReadPalette(file);
    EXPECT_EQ(read.Format, TPaletteFormat::pfAse);
    EXPECT_EQ(read.Fault, "");
    EXPECT_EQ(read.Entries, (Entries{{RGB(255, 128, 0), "Orange"},
                                     {RGB(0, 0, 255), "\xE9\x9D\x92"},
                                     {RGB(0, 0, 0), "Schwarz"},
                                     {RGB(255, 255, 255),
                                      "\xCE\x9A\xCF\x8C\xCE\xBA\xCE\xBA\xCE\xB9\xCE\xBD\xCE\xBF"},
                                     {RGB(128, 128, 128), "\xF0\x9F\x8E\xA8 grey"},
                                     {RGB(51, 102, 153), ""}}));
}

TEST(SwatchExchange, NamesBecomeOneCommentLine) {
    const TPaletteRead read =
        ReadPalette(Header(2) + Color(u" two\r\nlines\u0000hidden", "RGB ", {0, 0, 0}, 2) +
                    Color(u"\xD800 lone", "RGB ", {0, 0, 0}, 2));
    EXPECT_EQ(read.Fault, "");
    EXPECT_EQ(read.Entries, (Entries{{0, "two  lines"}, {0, "\xEF\xBF\xBD lone"}}));
}

TEST(SwatchExchange, AFaultyFileGivesNoEntriesAndSaysWhy) {
    const std::string orange = Color(u"Orange", "RGB ", {1, 0.5, 0}, 2);
    const std::vector<TFaultCase> cases = {
        {"cut inside the header", "ASEF" + U16(1), "the swatch exchange header is missing"},
        {"version 2", "ASEF" + U16(2) + U16(0) + U32(0), "version 2 is unknown"},
        {"fewer blocks than counted", Header(2) + orange, "block 2 of 2 is missing"},
        {"a huge block count", Header(0xFFFFFFFF) + orange, "block 2 of 4294967295 is missing"},
        {"cut inside a block", Header(1) + orange.substr(0, orange.size() - 3),
         "block 1 of 1 declares 34 bytes, more than the file holds"},
        {"a huge declared length", Header(1) + U16(1) + U32(0xFFFFFFF0) + "x",
         "block 1 of 1 declares 4294967280 bytes"},
        {"a name longer than its block", Header(1) + Block(1, U16(0xFFFF) + "abcd"),
         "block 1 of 1: the name runs past the block"},
        {"values cut short", Header(1) + Block(1, Name(u"a") + "CMYK" + F32(0) + F32(0) + U16(2)),
         "block 1 of 1: the colour values run past the block"},
        {"an unknown model", Header(1) + Color(u"a", "HSV ", {0, 0, 0}, 2),
         "block 1 of 1: the colour model \"HSV \" is unknown"},
        {"not a number",
         Header(1) + Color(u"a", "RGB ", {0, std::bit_cast<float>(0x7FC00000u), 0}, 2),
         "block 1 of 1: a colour value is not a number"},
    };
    ExpectFaults(ParseSwatchExchange, cases);
}

TEST(SwatchExchange, WritesOneRgbProcessColourPerEntry) {
    const THistory history({{RGB(255, 128, 0), "\xF0\x9F\x8E\xA8"}, {0, ""}});
    EXPECT_EQ(history.Write(TPaletteFormat::pfAse),
              Header(2) + Color(u"\U0001F3A8", "RGB ", {1.0f, float(128 / 255.0), 0.0f}, 2) +
                  Color(u"", "RGB ", {0, 0, 0}, 2));
}

TEST(Palettes, RoundTripsKeepColoursOrderAndNamesInSeveralScripts) {
    const Entries entries = {
        {RGB(255, 128, 0), "Orange"},
        {RGB(1, 2, 3), "\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9"},                     // Cyrillic
        {RGB(4, 5, 6), "\xE0\xB8\xAA\xE0\xB8\xB5\xE0\xB9\x81\xE0\xB8\x94\xE0\xB8\x87"}, // Thai
        {RGB(7, 8, 9), "\xED\x8C\x8C\xEB\x9E\x91"},                                     // Hangul
        {RGB(10, 11, 12), "\xD7\x9B\xD7\x97\xD7\x95\xD7\x9C \xF0\x9F\x8E\xA8"}, // Hebrew, emoji
        {RGB(0, 0, 0), ""},
        {RGB(255, 128, 0), "Orange"}, // a colour twice
    };
    const THistory history(entries);
    for (const TPaletteFormat format :
         {TPaletteFormat::pfColorList, TPaletteFormat::pfGimp, TPaletteFormat::pfAse}) {
        SCOPED_TRACE(int(format));
        const TPaletteRead read = ReadPalette(history.Write(format));
        EXPECT_EQ(read.Format, format);
        EXPECT_EQ(read.Fault, "");
        EXPECT_EQ(read.Entries, entries);
    }
}

TEST(Palettes, TheFormatOfAFileName) {
    const struct {
        const char* Name;
        std::optional<TPaletteFormat> Format;
    } cases[] = {
        {"a.txt", TPaletteFormat::pfColorList},
        {"a.HTM", TPaletteFormat::pfHtml},
        {"a.html", TPaletteFormat::pfHtml},
        {"dir.gpl/a.Gpl", TPaletteFormat::pfGimp},
        {"a.ase", TPaletteFormat::pfAse},
        {"a.css", TPaletteFormat::pfCss},
        {"a.aco", std::nullopt},
        {"gpl", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteFormatOfFileName(c.Name), c.Format) << c.Name;
}

TEST(Palettes, ContentNotNameTellsTheFormat) {
    EXPECT_EQ(ReadPalette("GIMP Palette\n1 2 3\n").Format, TPaletteFormat::pfGimp);
    EXPECT_EQ(ReadPalette(Header(0)).Format, TPaletteFormat::pfAse);
    EXPECT_EQ(ReadPalette("01 02 03\r\n").Format, TPaletteFormat::pfColorList);
    const TPaletteRead bad = ReadPalette("01 02 03\r\nxx yy zz\r\n");
    EXPECT_EQ(bad.Format, TPaletteFormat::pfColorList);
    EXPECT_EQ(bad.Fault, "line 2 is not a colour line");
    EXPECT_TRUE(bad.Entries.empty()) << "a faulty list gives nothing, not its first lines";
}

// The entries of a file as the palette command writes them: each with its own name.
std::string WriteEntries(TPaletteFormat format, const Entries& entries,
                         const TPaletteHeader& header = {}) {
    return PaletteFileBytes(format, NamedColors(entries), header,
                            [](TGraphicsColor c) { return "#" + std::to_string(c); });
}

TEST(Palettes, EveryEntryKeepsItsOwnNameThroughEveryReadableFormat) {
    const Entries entries = {
        {RGB(128, 0, 0), "Maroon"},   {RGB(255, 0, 0), "Red"},
        {RGB(128, 0, 0), "Dark red"}, // the same colour under another name
        {RGB(128, 0, 0), ""},         // and without one
        {RGB(255, 0, 0), "Red"},
    };
    for (const TPaletteFormat format :
         {TPaletteFormat::pfColorList, TPaletteFormat::pfGimp, TPaletteFormat::pfAse}) {
        SCOPED_TRACE(int(format));
        const TPaletteRead read = ReadPalette(WriteEntries(format, entries));
        EXPECT_EQ(read.Fault, "");
        EXPECT_EQ(read.Entries, entries);
    }
    const std::string page = WriteEntries(TPaletteFormat::pfHtml, entries);
    std::size_t at = 0;
    for (const char* name : {"Maroon", "Red", "Dark red", "", "Red"}) {
        at = page.find("</td>\r\n<td>" + std::string(name) + "</td>\r\n</tr>", at);
        ASSERT_NE(at, std::string::npos) << name << " in its row, in order";
        ++at;
    }
}

// Laid out as Adobe's programs export swatches: two named groups, global, spot and process
// colours in every model, and a colour repeated under other names across the groups.
TEST(SwatchExchange, AnAdobeStyleFileGoesThroughEveryFormatWithEveryName) {
    const std::string file = Header(10) + Block(0xC001, Name(u"Brand")) +
                             Color(u"PANTONE 186 C", "RGB ", {0.78f, 0.063f, 0.18f}, 1) +
                             Color(u"Brand red", "CMYK", {0.0f, 0.92f, 0.77f, 0.22f}, 0) +
                             Color(u"Paper", "Gray", {1.0f}, 2) + Block(0xC002, "") +
                             Block(0xC001, Name(u"Web")) +
                             Color(u"Rot", "CMYK", {0.0f, 0.92f, 0.77f, 0.22f}, 2) +
                             Color(u"", "LAB ", {0.5f, 20.0f, -30.0f}, 2) +
                             Color(u"White", "Gray", {1.0f}, 2) + Block(0xC002, "");
    const TPaletteRead read = ReadPalette(file);
    ASSERT_EQ(read.Fault, "");
    ASSERT_EQ(read.Entries.size(), 6u);
    EXPECT_EQ(read.Entries[1].Color, read.Entries[3].Color) << "the same ink twice";
    EXPECT_EQ(read.Entries[2].Color, read.Entries[5].Color) << "paper white twice";
    for (const TPaletteFormat format :
         {TPaletteFormat::pfAse, TPaletteFormat::pfGimp, TPaletteFormat::pfColorList}) {
        SCOPED_TRACE(int(format));
        EXPECT_EQ(ReadPalette(WriteEntries(format, read.Entries)).Entries, read.Entries);
    }
}

TEST(CssCustomProperties, EveryNameOfAColourIsAPropertyButAnExactRepeatIsNot) {
    EXPECT_EQ(WriteEntries(TPaletteFormat::pfCss, {{RGB(128, 0, 0), "Maroon"},
                                                   {RGB(128, 0, 0), "Dark red"},
                                                   {RGB(128, 0, 0), ""},
                                                   {RGB(128, 0, 0), "Maroon"}}),
              "@charset \"UTF-8\";\n:root {\n"
              "  --maroon: #800000;\n"
              "  --dark-red: #800000;\n"
              "  --color-800000: #800000;\n"
              "}\n");
}

TEST(GimpPalette, NameColumnsAndCommentLinesGoOnIntoAGimpPalette) {
    const struct {
        const char* Name;
        std::string File;
        TPaletteHeader Header;
    } cases[] = {
        {"as GIMP writes it",
         "GIMP Palette\nName: Tango Icons\nColumns: 3\n#\n252 233  79\tButter 1\n",
         {"Tango Icons", "3", {{0, ""}}}},
        {"author and licence lines, a heading between the colours, a comment at the end",
         "GIMP Palette\nName: Mine\n# author: someone\n#license: cc0\n"
         "  0   0   0\tBlack\n# Greys\n128 128 128\tGrey\n#end\n",
         {"Mine",
          std::nullopt,
          {{0, " author: someone"}, {0, "license: cc0"}, {1, " Greys"}, {2, "end"}}}},
        {"no name, no columns", "GIMP Palette\n  1   2   3\tx\n", {}},
        {"a name with blanks in it and none around",
         "GIMP Palette\nName: a  b\n",
         {"a  b", {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPaletteRead read = ReadPalette(c.File);
        ASSERT_EQ(read.Fault, "");
        EXPECT_EQ(read.Header, c.Header);
        EXPECT_EQ(WriteEntries(TPaletteFormat::pfGimp, read.Entries, read.Header), c.File)
            << "the palette written again is the file it came from";
    }
}

TEST(GimpPalette, TheHeaderMayFollowCommentLinesButNoColour) {
    const TPaletteRead read = ReadPalette("GIMP Palette\n# made by hand\nName: late\n1 2 3\n");
    EXPECT_EQ(read.Fault, "");
    EXPECT_EQ(read.Header, (TPaletteHeader{"late", std::nullopt, {{0, " made by hand"}}}));
}

TEST(CssCustomProperties, APalettesNameAndCommentLinesBecomeCssComments) {
    const TPaletteHeader header{
        "Tango */ icons", "3", {{0, ""}, {0, "license: cc0"}, {1, "Greys"}}};
    EXPECT_EQ(
        WriteEntries(TPaletteFormat::pfCss, {{0, "Black"}, {RGB(128, 128, 128), "Grey"}}, header),
        "@charset \"UTF-8\";\n/* Tango * / icons */\n:root {\n"
        "  /* license: cc0 */\n"
        "  --black: #000000;\n"
        "  /* Greys */\n"
        "  --grey: #808080;\n"
        "}\n");
}

TEST(CssCustomProperties, OnePropertyPerColourWithValidUniqueNames) {
    const THistory history({
        {RGB(135, 206, 235), "Sky Blue"},
        {RGB(0, 0, 255), " sky--blue! "},
        {RGB(255, 128, 0), ""},
        {RGB(135, 206, 235), "Sky Blue"}, // the same colour again: written once
        {RGB(1, 2, 3), "50% grey_2"},
        {RGB(4, 5, 6), "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xE9\x9D\x92"},
        {RGB(7, 8, 9), "\xC3\x97\xE2\x80\x94\xFF"}, // a sign, a dash, a broken byte: no letters
        {RGB(10, 11, 12), "sky-blue-2"},
    });
    EXPECT_EQ(history.Write(TPaletteFormat::pfCss),
              "@charset \"UTF-8\";\n:root {\n"
              "  --sky-blue: #87CEEB;\n"
              "  --sky-blue-2: #0000FF;\n"
              "  --color-ff8000: #FF8000;\n"
              "  --50-grey_2: #010203;\n"
              "  --\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1-\xE9\x9D\x92: #040506;\n"
              "  --color-070809: #070809;\n"
              "  --sky-blue-2-2: #0A0B0C;\n"
              "}\n");
}

} // namespace
