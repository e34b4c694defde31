// SPDX-License-Identifier: MIT
#include "ColorList.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t ColorFieldLength = 8; // "RR GG BB"

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint8_t> HexPair(std::string_view pair) {
    const int high = HexDigit(pair[0]), low = HexDigit(pair[1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

// One line of 8 bytes or more: the colour from bytes 1-2, 4-5, 7-8, the rest is the comment.
std::optional<TColorListEntry> ParseLine(std::string_view line) {
    const auto red = HexPair(line.substr(0, 2)), green = HexPair(line.substr(3, 2)),
               blue = HexPair(line.substr(6, 2));
    if (!red || !green || !blue) return std::nullopt;
    return TColorListEntry{JoinColor({*red, *green, *blue}),
                           std::string(TrimControls(line.substr(ColorFieldLength)))};
}

void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    out += digits[value >> 4];
    out += digits[value & 0xF];
}

} // namespace

std::string_view TrimControls(std::string_view text) {
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
}

void AppendHexColor(std::string& out, TGraphicsColor color, std::string_view separator) {
    const TRGBBytes rgb = SplitColor(color);
    AppendHexByte(out, rgb.R);
    out += separator;
    AppendHexByte(out, rgb.G);
    out += separator;
    AppendHexByte(out, rgb.B);
}

TColorListParse ParseColorList(std::string_view text) {
    TColorListParse result;
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::string_view line = NextLine(text);
        if (line.size() < ColorFieldLength) continue;
        std::optional<TColorListEntry> entry = ParseLine(line);
        if (!entry) {
            result.BadLine = number;
            break;
        }
        result.Entries.push_back(std::move(*entry));
    }
    return result;
}

TNamedColors NamedColors(const THistoryColors& colors, const TCommentLookup& comment) {
    return {colors.size(), [&colors](std::size_t i) { return colors[i]; },
            [&colors, comment](std::size_t i) -> const std::string& { return comment(colors[i]); }};
}

TNamedColors NamedColors(const std::vector<TColorListEntry>& entries) {
    return {entries.size(), [&entries](std::size_t i) { return entries[i].Color; },
            [&entries](std::size_t i) -> const std::string& { return entries[i].Comment; }};
}

std::string ColorListText(const TNamedColors& colors) {
    std::string text;
    text.reserve(colors.Count * 10);
    for (std::size_t i = 0; i < colors.Count; ++i) {
        AppendHexColor(text, colors.ColorAt(i), " ");
        if (const std::string& note = colors.NameAt(i); !note.empty()) {
            text += ' ';
            // A line break inside the comment would end the entry and start another.
            std::ranges::replace_copy_if(
                note, std::back_inserter(text), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        }
        text += LineEnd;
    }
    return text;
}

std::string ColorListText(const THistoryColors& colors, const TCommentLookup& comment) {
    return ColorListText(NamedColors(colors, comment));
}

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string ColorListHtml(const TNamedColors& colors, const TValueText& valueText) {
    std::string page;
    const auto line = [&page](std::string_view text) {
        page += text;
        page += LineEnd;
    };
    for (const std::string_view head :
         {"<!DOCTYPE html>", "<html lang=\"en\">", "<head>", "<meta charset=\"UTF-8\">",
          "<title>Huespotter - Colour List</title>", "</head>", "<body>",
          "<table style=\"text-align:left; font-family:Verdana, Courier, monospace; "
          "border-collapse:separate; border-spacing:2ex 0.5ex;\">",
          "<tr>", "<th>Colour Sample</th>", "<th>Colour Code</th>", "<th>Comment</th>", "</tr>"})
        line(head);
    for (std::size_t i = 0; i < colors.Count; ++i) {
        const TGraphicsColor color = colors.ColorAt(i);
        line("<tr>");
        page += "<td style=\"background-color:#";
        AppendHexColor(page, color, "");
        line("\"></td>");
        line("<td>" + EscapeHtml(valueText(color)) + "</td>");
        line("<td>" + EscapeHtml(colors.NameAt(i)) + "</td>");
        line("</tr>");
    }
    for (const std::string_view tail : {"</table>", "</body>", "</html>"})
        line(tail);
    return page;
}
