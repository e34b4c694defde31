// SPDX-License-Identifier: MIT
#include "ColorList.h"

#include "TestColor.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(ColorList, ReaderRules) {
    using Entries = std::vector<TColorListEntry>;
    const TGraphicsColor orange = RGB(255, 128, 0);
    const struct {
        const char* Name;
        std::string Text;
        Entries Expected;
        std::optional<std::size_t> BadLine;
    } cases[] = {
        {"CR LF, lone LF and lone CR",
         "FF 80 00\r\n00 00 00\n01 02 03\r0A 0B 0C",
         {{orange, ""}, {0, ""}, {RGB(1, 2, 3), ""}, {RGB(10, 11, 12), ""}},
         {}},
        {"a break at the end adds no line", "FF 80 00\r\n", {{orange, ""}}, {}},
        {"short lines are skipped", "\r\nFF8000\r\n\r\nFF 80 00 x\r\n", {{orange, "x"}}, {}},
        {"lower-case digits", "ff 80 0a", {{RGB(255, 128, 10), ""}}, {}},
        {"any separators", "FF-80-00 sky", {{orange, "sky"}}, {}},
        {"no separator before the comment", "FF 80 00sky", {{orange, "sky"}}, {}},
        {"comment trimmed of blanks and controls",
         "FF 80 00 \t  two words \x01\r\n",
         {{orange, "two words"}},
         {}},
        {"a comment of blanks only is empty", "FF 80 00      ", {{orange, ""}}, {}},
        {"UTF-8 comments stay bytes", "FF 80 00 caf\xC3\xA9", {{orange, "caf\xC3\xA9"}}, {}},
        {"duplicates each give an entry",
         "FF 80 00 a\r\nFF 80 00 b",
         {{orange, "a"}, {orange, "b"}},
         {}},
        {"a bad pair stops at its line", "FF 80 00\r\nFF 80 0G\r\n00 00 00", {{orange, ""}}, 2},
        {"a byte-order mark fails the first line",
         "\xEF\xBB\xBF"
         "FF 80 00",
         {},
         1},
        {"line numbers count skipped lines", "\r\n\r\nzz 00 00", {}, 3},
        {"an empty file", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TColorListParse parsed = ParseColorList(c.Text);
        EXPECT_EQ(parsed.Entries, c.Expected) << c.Name;
        EXPECT_EQ(parsed.BadLine, c.BadLine) << c.Name;
    }
}

class ColorListWriters : public testing::Test {
protected:
    const THistoryColors Colors{RGB(255, 128, 0), RGB(0, 0, 0), RGB(10, 11, 12)};
    std::map<TGraphicsColor, std::string> Notes{{RGB(255, 128, 0), "logo"},
                                                {RGB(10, 11, 12), "a <b> & \"c\""}};
    const TCommentLookup Comment = [this](TGraphicsColor c) -> const std::string& {
        static const std::string none;
        const auto found = Notes.find(c);
        return found == Notes.end() ? none : found->second;
    };
};

TEST_F(ColorListWriters, TextBytes) {
    EXPECT_EQ(ColorListText(Colors, Comment),
              "FF 80 00 logo\r\n00 00 00\r\n0A 0B 0C a <b> & \"c\"\r\n");
    EXPECT_EQ(ColorListText({}, Comment), "");
}

TEST_F(ColorListWriters, HtmlBytesWithEscapedTexts) {
    const std::string page = ColorListHtml(NamedColors(Colors, Comment), [](TGraphicsColor c) {
        return c == 0 ? std::string("<black>") : std::string("#") + std::to_string(c);
    });
    const std::string head =
        "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n"
        "<title>Huespotter - Colour List</title>\r\n</head>\r\n<body>\r\n"
        "<table style=\"text-align:left; font-family:Verdana, Courier, monospace; "
        "border-collapse:separate; border-spacing:2ex 0.5ex;\">\r\n"
        "<tr>\r\n<th>Colour Sample</th>\r\n<th>Colour Code</th>\r\n<th>Comment</th>\r\n</tr>\r\n";
    const std::string rows =
        "<tr>\r\n<td style=\"background-color:#FF8000\"></td>\r\n<td>#33023</td>\r\n"
        "<td>logo</td>\r\n</tr>\r\n"
        "<tr>\r\n<td style=\"background-color:#000000\"></td>\r\n<td>&lt;black&gt;</td>\r\n"
        "<td></td>\r\n</tr>\r\n"
        "<tr>\r\n<td style=\"background-color:#0A0B0C\"></td>\r\n<td>#789258</td>\r\n"
        "<td>a &lt;b&gt; &amp; &quot;c&quot;</td>\r\n</tr>\r\n";
    EXPECT_EQ(page, head + rows + "</table>\r\n</body>\r\n</html>\r\n");
}

TEST_F(ColorListWriters, WhatIsWrittenReadsBack) {
    const TColorListParse parsed = ParseColorList(ColorListText(Colors, Comment));
    ASSERT_FALSE(parsed.BadLine);
    ASSERT_EQ(parsed.Entries.size(), Colors.size());
    for (std::size_t i = 0; i < Colors.size(); ++i) {
        EXPECT_EQ(parsed.Entries[i].Color, Colors[i]);
        EXPECT_EQ(parsed.Entries[i].Comment, Comment(Colors[i]));
    }
}

} // namespace
